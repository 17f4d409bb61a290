// The editor's saves: naming an unnamed patch, the save itself, its repeats and giving it up.
#include "editor/editor_saving.h"
#include "editor/editor_parts.h"
#include "editor/editor_store.h"

#include "patch/name_rules.h"
#include "patch/strings.h"

namespace {

constexpr int saveDelayMs = 500;
const char* const saveNotConfirmed = "The Morvane did not confirm the save";

} // namespace

MVEEditorSaving::MVEEditorSaving(MVEEditorComponent& e) : editor(e)
{
    afterNaming.setCallback([this] { saveNow(); });
}

void MVEEditorSaving::save()
{
    if (!editor.isReady())
        return;
    // The edits of the last few milliseconds leave before the name and the save.
    editor.editing().flush();
    // From here on the editor waits: no edit or switch may come between the name and the save.
    state.begin();
    editor.setEnabled(false);
    editor.showHelp("Saving...", {});
    auto& patch = editor.patch;
    if (!synth_patch_name_is_unnamed(patch.name)) {
        saveNow();
        return;
    }
    synth_patch_name_for_place(static_cast<size_t>(editor.patchNumber), patch.name);
    str_copy(patch.name, editor.bankEntries[static_cast<size_t>(editor.patchNumber)].name, synth_remote_name_bytes);
    editor.sendRemotePatchNameUpdate();
    editor.repaintBankList();
    editor.commandStatusChanged();
    afterNaming.startTimer(saveDelayMs);
}

void MVEEditorSaving::saveNow()
{
    stopTimers();
    editor.editing().flush();
    if (!editor.linkOpen || !editor.bankReceived || !editor.patchReceived || editor.parts->bankTransfers.running())
        return;
    state.send(juce::Time::getMillisecondCounter());
    const uint8_t code = synth_remote_code_save;
    editor.parts->sending.sendInOrder(&code, 1);
    editor.setEnabled(false);
    editor.showHelp("Saving...", {});
    editor.commandStatusChanged();
}

void MVEEditorSaving::saveLoadedPatchNow()
{
    begin();
    editor.sendRemotePatchNameUpdate();
    editor.editing().updatePatchColor();
    saveNow();
    editor.repaintBankList();
    editor.commandStatusChanged();
}

void MVEEditorSaving::repeatIfDue(uint32_t now)
{
    switch (state.due(now)) {
    case synth_save_due::repeat: {
        const uint8_t code = synth_remote_code_save;
        editor.parts->sending.sendInOrder(&code, 1);
        break;
    }
    case synth_save_due::give_up:
        giveUp();
        break;
    case synth_save_due::nothing:
        break;
    }
}

void MVEEditorSaving::giveUp()
{
    state.end();
    // Whether the place holds what the editor shows is unknown: the patch stays modified, so
    // that the user saves again and no switch discards it unasked.
    editor.modified = true;
    editor.showHelp(saveNotConfirmed, {});
    editor.setEnabled(true);
    editor.repaint();
    editor.repaintBankList();
    editor.commandStatusChanged();
    editor.parts->liveFeedback.restartSnapshotTimer();
    editor.parts->store->saveGivenUp();
    followSwitch();
}

void MVEEditorSaving::followSwitch()
{
    if (state.take_switch())
        editor.parts->receivingWork.patchSwitched();
}

void MVEEditorSaving::forget()
{
    stopTimers();
    state.clear();
}

void MVEEditorSaving::dropForPatchChange()
{
    // A save waiting for its naming delay would land on the next patch: it is dropped, and the
    // status bar no longer says "Saving...".
    if (state.pending())
        editor.showHelp(saveNotConfirmed, {});
    forget();
}
