// The editor's read-back check: the synthesizer acknowledges no whole patch, so once one has gone
// out completely, and after a confirmed save, the editor asks for the patch (0x82) and compares
// its module bytes with its own. The answer is a check, never a new patch: undo, feedback and
// focus stay as they are. A first difference sends the whole patch again; a second one is never
// kept silent: the status bar says so, and a box offers to send the patch again or to take the
// synthesizer's.
#include "editor/editor_component.h"

#include "link/core/remote_fields.h"

#include <cstring>

namespace {

const char* const patchDifferenceText = "The Morvane holds a different patch than the editor shows";

} // namespace

void MVEEditorComponent::wholePatchDidGoOut()
{
    // An audition is no patch of the editor's: nothing to compare it with.
    if (bankTransfer->running() || auditionOnWire)
        return;
    patchCheck.begin(outbox.whole_patch_is_resend());
    outbox.clear_resend();
    requestPatchCheckIfDue();
}

void MVEEditorComponent::requestPatchCheckIfDue()
{
    if (!isReady() || chunkTransferRunning())
        return;
    const uint32_t now = juce::Time::getMillisecondCounter();
    if (!patchCheck.request_due(now))
        return;
    // Edits made so far leave before the request, so that the answer holds them too.
    flushPendingUpdate();
    if (chunkTransferRunning())
        return; // the flush sent a whole patch: the check follows it
    patchCheck.requested(patch.modules, now);
    const uint8_t code = synth_remote_code_patch;
    sendRemoteCommand(&code, 1);
}

void MVEEditorComponent::receivePatchCheck(const uint8_t* payload)
{
    const auto fields = synth_remote_patch_fields(payload);
    if (fields.place != patchNumber || bankTransfer->running())
        return;
    switch (patchCheck.answer(fields.modules)) {
    case synth_patch_check_action::none:
        break;
    case synth_patch_check_action::matched:
        clearPatchDifference();
        break;
    case synth_patch_check_action::resend:
        sendWholePatch(!modified, true);
        break;
    case synth_patch_check_action::report:
        showPatchDifference();
        break;
    }
}

void MVEEditorComponent::showPatchDifference()
{
    statusBar.setNotice(patchDifferenceText);
    if (differenceWindow != nullptr)
        return;
    differenceWindow = std::make_unique<juce::AlertWindow>(patchDifferenceText, "",
                                                           juce::MessageBoxIconType::WarningIcon, this);
    differenceWindow->addButton("Send again", 1, juce::KeyPress(juce::KeyPress::returnKey));
    differenceWindow->addButton("Take the Morvane's", 2);
    // Escape closes the box and decides nothing: the status bar still tells of the difference.
    juce::Component::SafePointer<MVEEditorComponent> safe(this);
    const int number = patchNumber;
    const juce::AlertWindow* shown = differenceWindow.get();
    differenceWindow->enterModalState(true, juce::ModalCallbackFunction::create([safe, number, shown](int result) {
        // A box closed because the difference went away is gone already.
        if (safe == nullptr || safe->differenceWindow.get() != shown)
            return;
        const std::unique_ptr<juce::AlertWindow> window = std::move(safe->differenceWindow);
        // The answer counts only for the difference it was asked about.
        if (result == 0 || !safe->isReady() || safe->patchNumber != number || !safe->patchCheck.reported())
            return;
        if (result == 1)
            safe->sendWholePatch(!safe->modified, true);
        else
            safe->takeSynthesizerPatch();
    }), false);
}

void MVEEditorComponent::takeSynthesizerPatch()
{
    // One undo step, like any other change of the whole patch; nothing is sent, since the
    // synthesizer holds it already.
    pushUndoCheckpoint("Take the Morvane's patch");
    remoteEditPending = false;
    std::memcpy(patch.modules, patchCheck.held(), synth_remote_module_bytes);
    clearPatchDifference();
    synth_patch_update_t all;
    all.update_all();
    const bool wasModified = modified;
    propagateUpdate(all, false);
    modified = wasModified;
    commandStatusChanged();
    // Edits sent while the box was open reach the synthesizer after the answer it showed: a new
    // check makes sure both sides agree.
    patchCheck.begin();
    requestPatchCheckIfDue();
}

void MVEEditorComponent::cancelPatchCheck()
{
    patchCheck.cancel();
    outbox.clear_resend();
    clearPatchDifference();
}

void MVEEditorComponent::clearPatchDifference()
{
    statusBar.setNotice(linkNotice());
    differenceWindow.reset();
}
