// The editor's patches on the synthesizer: switching with the "Discard changes?" question,
// saving with the naming of unnamed patches, and the bank entries.
#include "editor/editor_component.h"
#include "editor/editor_store.h"

#include "editor/settings.h"
#include "editor/shared.h"
#include "link/core/save_repeat.h"
#include "patch/name_rules.h"
#include "patch/strings.h"
#include "schema/metapatch.h"

namespace {

constexpr int saveDelayMs = 500;
const char* const saveNotConfirmed = "The Morvane did not confirm the save";

} // namespace

void MVEEditorComponent::bankSelectPatch(int index)
{
    // A menu action waiting for another switch is dropped by this one.
    placeActions.forgetAwaitedAction();
    if (!isIdle() || index == patchNumber || index < 0 || index >= bankSize || askingToDiscard)
        return;
    // Edits of the last few milliseconds count as changes too.
    flushPendingUpdate();
    if (!(modified && askBeforeDiscard)) {
        // Nobody was asked, so nothing is discarded: a modified patch is kept for recovery.
        leftDrafts.keepEditedPatch();
        switchToPatch(index);
        return;
    }
    juce::Component::SafePointer<MVEEditorComponent> safe(this);
    const int askedOn = patchNumber;
    auto options = juce::MessageBoxOptions()
                       .withIconType(juce::MessageBoxIconType::QuestionIcon)
                       .withTitle("Discard changes?")
                       .withMessage("Do you want to discard the changes made to the current patch?")
                       .withButton("Yes")
                       .withButton("No");
    // "Yes" answers 1 (Return), "No" 0 (Escape).
    askingToDiscard = true;
    juce::AlertWindow::showAsync(options, [safe, index, askedOn](int result) {
        if (safe == nullptr)
            return;
        safe->askingToDiscard = false;
        if (result != 1) {
            safe->repaintBankList();
            return;
        }
        // The answer may come after the link changed: act only on the patch it was asked for.
        if (!safe->isReady() || safe->patchNumber != askedOn)
            return;
        safe->switchToPatch(index);
    });
}

void MVEEditorComponent::switchToPatch(int index)
{
    // Whatever is pending reaches the synthesizer before it leaves the patch.
    flushPendingUpdate();
    bankEntries[static_cast<size_t>(patchNumber)] = bankEntries[savedEntry];
    repaintBankList();
    patchNumber = index;
    awaitedPlace = index;
    prepareForPatchChange();
    const uint8_t payload[] = { synth_remote_code_select_patch, static_cast<uint8_t>(index) };
    sending.send(payload, sizeof payload);
}

void MVEEditorComponent::bankMovePatch(int, int)
{
}

const synth_patch_metadata_t& MVEEditorComponent::bankMetadataForPatch(int index) const
{
    return bankEntries[static_cast<size_t>(juce::jlimit(0, bankSize, index))];
}

void MVEEditorComponent::prepareForPatchChange()
{
    ++patchGeneration;
    // The place switched to plays its own patch: no audition is left to end.
    variationsWork.forgetAudition();
    patchReceived = false;
    modified = false;
    libraryHosting.forgetAudition();
    transactionTimer.stopTimer();
    sending.stopChunkTransfer();
    // A save waiting for its naming delay would land on the next patch: it is dropped, and the
    // status bar no longer says "Saving...".
    if (saveState.pending())
        showHelp(saveNotConfirmed, {});
    stopSaveTimers();
    saveState.clear();
    pendingUpdate = synth_patch_update_t {};
    readBackCheck.cancel();
    liveFeedback.stop();
    commandStatusChanged();
    setEnabled(false);
    repaint();
}

void MVEEditorComponent::save()
{
    if (!isReady())
        return;
    // The edits of the last few milliseconds leave before the name and the save.
    flushPendingUpdate();
    // From here on the editor waits: no edit or switch may come between the name and the save.
    saveState.begin();
    setEnabled(false);
    showHelp("Saving...", {});
    if (!synth_patch_name_is_unnamed(patch.name)) {
        saveNow();
        return;
    }
    synth_patch_name_for_place(static_cast<size_t>(patchNumber), patch.name);
    str_copy(patch.name, bankEntries[static_cast<size_t>(patchNumber)].name, synth_remote_name_bytes);
    sendRemotePatchNameUpdate();
    repaintBankList();
    commandStatusChanged();
    saveAfterNamingTimer.startTimer(saveDelayMs);
}

void MVEEditorComponent::saveNow()
{
    stopSaveTimers();
    flushPendingUpdate();
    if (!linkOpen || !bankReceived || !patchReceived || bankTransfers.running())
        return;
    saveState.send(juce::Time::getMillisecondCounter());
    const uint8_t save = synth_remote_code_save;
    sending.sendInOrder(&save, 1);
    setEnabled(false);
    showHelp("Saving...", {});
    commandStatusChanged();
}

void MVEEditorComponent::stopSaveTimers()
{
    saveAfterNamingTimer.stopTimer();
}

void MVEEditorComponent::repeatSaveIfDue(uint32_t now)
{
    switch (saveState.due(now)) {
    case synth_save_due::repeat: {
        const uint8_t save = synth_remote_code_save;
        sending.sendInOrder(&save, 1);
        break;
    }
    case synth_save_due::give_up:
        giveUpSave();
        break;
    case synth_save_due::nothing:
        break;
    }
}

void MVEEditorComponent::giveUpSave()
{
    saveState.end();
    // Whether the place holds what the editor shows is unknown: the patch stays modified, so
    // that the user saves again and no switch discards it unasked.
    modified = true;
    showHelp(saveNotConfirmed, {});
    setEnabled(true);
    repaint();
    repaintBankList();
    commandStatusChanged();
    liveFeedback.restartSnapshotTimer();
    store->saveGivenUp();
    followSwitchAfterSave();
}

void MVEEditorComponent::followSwitchAfterSave()
{
    if (saveState.take_switch())
        receivePatchSwitched();
}

// Helpers ------------------------------------------------------------------------------------

void MVEEditorComponent::commandStatusChanged()
{
    shared.applicationCommandManager().commandStatusChanged();
    updateModifiedMark();
}

juce::PropertiesFile* MVEEditorComponent::settings() const
{
    return shared.settings();
}
void MVEEditorComponent::propagateLoadedPatch()
{
    // Every module changed, sent as one whole patch that the synthesizer takes as clean.
    synth_patch_update_t all;
    all.update_all();
    loading = true;
    propagateUpdate(all, true);
    loading = false;
}
