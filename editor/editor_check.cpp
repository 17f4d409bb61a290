// The editor's read-back check: the synthesizer acknowledges no whole patch, so once one has gone
// out completely, and after a confirmed save, the editor asks for the patch (0x82) and compares
// its module bytes with its own. The answer is a check, never a new patch: undo, feedback and
// focus stay as they are. A first difference sends the whole patch again; a second one is never
// kept silent: the status bar says so, and a box offers to send the patch again or to take the
// synthesizer's.
#include "editor/editor_check.h"

#include "editor/editor_parts.h"

#include "link/core/remote_fields.h"

#include <cstring>

namespace {

const char* const patchDifferenceText = "The Morvane holds a different patch than the editor shows";

} // namespace

void MVEEditorPatchCheck::wholePatchDidGoOut()
{
    // An audition is no patch of the editor's: nothing to compare it with.
    if (editor.parts->bankTransfers.running() || editor.parts->variationsWork.auditionOnWire())
        return;
    check.begin(editor.parts->sending.outbox().whole_patch_is_resend());
    editor.parts->sending.outbox().clear_resend();
    requestIfDue();
}

void MVEEditorPatchCheck::restart()
{
    check.begin();
    requestIfDue();
}

void MVEEditorPatchCheck::requestIfDue()
{
    if (!editor.isReady() || editor.parts->sending.chunkTransferRunning())
        return;
    const uint32_t now = juce::Time::getMillisecondCounter();
    if (!check.request_due(now))
        return;
    // Edits made so far leave before the request, so that the answer holds them too.
    editor.editing().flush();
    if (editor.parts->sending.chunkTransferRunning())
        return; // the flush sent a whole patch: the check follows it
    check.requested(editor.patch.modules, now);
    const uint8_t code = synth_remote_code_patch;
    editor.parts->sending.send(&code, 1);
}

void MVEEditorPatchCheck::receive(const uint8_t* payload)
{
    const auto fields = synth_remote_patch_fields(payload);
    if (fields.place != editor.patchNumber || editor.parts->bankTransfers.running())
        return;
    switch (check.answer(fields.modules)) {
    case synth_patch_check_action::none:
        break;
    case synth_patch_check_action::matched:
        clearDifference();
        break;
    case synth_patch_check_action::resend:
        editor.parts->sending.sendWholePatch(!editor.modified, true);
        break;
    case synth_patch_check_action::report:
        showDifference();
        break;
    }
}

void MVEEditorPatchCheck::showDifference()
{
    editor.parts->statusBar.setNotice(patchDifferenceText);
    if (differenceWindow != nullptr)
        return;
    differenceWindow = std::make_unique<juce::AlertWindow>(patchDifferenceText, "",
                                                           juce::MessageBoxIconType::WarningIcon, &editor);
    differenceWindow->addButton("Send again", 1, juce::KeyPress(juce::KeyPress::returnKey));
    differenceWindow->addButton("Take the Morvane's", 2);
    // Escape closes the box and decides nothing: the status bar still tells of the difference.
    juce::Component::SafePointer<MVEEditorComponent> safe(&editor);
    const int number = editor.patchNumber;
    const juce::AlertWindow* shown = differenceWindow.get();
    differenceWindow->enterModalState(true, juce::ModalCallbackFunction::create([safe, number, shown](int result) {
        // A box closed because the difference went away is gone already.
        if (safe == nullptr || safe->parts->readBackCheck.differenceWindow.get() != shown)
            return;
        auto& self = safe->parts->readBackCheck;
        const std::unique_ptr<juce::AlertWindow> window = std::move(self.differenceWindow);
        // The answer counts only for the difference it was asked about.
        if (result == 0 || !safe->isReady() || safe->patchNumber != number || !self.check.reported())
            return;
        if (result == 1)
            safe->parts->sending.sendWholePatch(!safe->modified, true);
        else
            self.takeSynthesizerPatch();
    }), false);
}

void MVEEditorPatchCheck::takeSynthesizerPatch()
{
    // One undo step, like any other change of the whole patch; nothing is sent, since the
    // synthesizer holds it already.
    editor.undoHistory().checkpoint("Take the Morvane's patch");
    editor.parts->editingWork.endRemoteRun();
    std::memcpy(editor.patch.modules, check.held(), synth_remote_module_bytes);
    clearDifference();
    synth_patch_update_t all;
    all.update_all();
    const bool wasModified = editor.modified;
    editor.editing().propagate(all, false);
    editor.modified = wasModified;
    editor.commandStatusChanged();
    // Edits sent while the box was open reach the synthesizer after the answer it showed: a new
    // check makes sure both sides agree.
    restart();
}

void MVEEditorPatchCheck::cancel()
{
    check.cancel();
    editor.parts->sending.outbox().clear_resend();
    clearDifference();
}

void MVEEditorPatchCheck::clearDifference()
{
    editor.parts->statusBar.setNotice(editor.linkNotice());
    differenceWindow.reset();
}
