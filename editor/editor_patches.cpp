// The editor's patches on the synthesizer: switching with the "Discard changes?" question,
// saving with the naming of unnamed patches, and the bank entries.
#include "editor/editor_component.h"

#include "app/settings.h"
#include "app/shared.h"
#include "patch/strings.h"
#include "schema/metapatch.h"

#include <cstdio>

namespace {

constexpr int saveDelayMs = 500;

bool isUnnamed(const char* name)
{
    return str_compare(name, "(empty)", synth_remote_name_bytes) || str_compare(name, "(random)", synth_remote_name_bytes);
}

} // namespace

void MVEEditorComponent::bankSelectPatch(int index)
{
    if (!isIdle() || index == patchNumber || index < 0 || index >= bankSize || askingToDiscard)
        return;
    // Edits of the last few milliseconds count as changes too.
    flushPendingUpdate();
    if (!(modified && askBeforeDiscard)) {
        // Nobody was asked, so nothing is discarded: a modified patch is kept for recovery.
        keepLeftPatch();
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
    prepareForPatchChange();
    const uint8_t payload[] = { synth_remote_code_select_patch, static_cast<uint8_t>(index) };
    sendRemoteCommand(payload, sizeof payload);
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
    patchReceived = false;
    modified = false;
    transactionTimer.stopTimer();
    stopChunkTransfer();
    // A save waiting for its naming or import delay would land on the next patch.
    stopSaveTimers();
    savePending = false;
    saveSent = false;
    pendingUpdate = synth_patch_update_t {};
    cancelPatchCheck();
    stopFeedback();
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
    savePending = true;
    setEnabled(false);
    if (!isUnnamed(patch.name)) {
        saveNow();
        return;
    }
    std::snprintf(patch.name, sizeof patch.name, "User%d", patchNumber + 1);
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
    if (!linkOpen || !bankReceived || !patchReceived || bankOperation != 0)
        return;
    savePending = true;
    saveSent = true;
    requestTime = juce::Time::getMillisecondCounter();
    const uint8_t save = synth_remote_code_save;
    sendRemoteCommandInOrder(&save, 1);
    setEnabled(false);
    commandStatusChanged();
}

void MVEEditorComponent::stopSaveTimers()
{
    saveAfterImportTimer.stopTimer();
    saveAfterNamingTimer.stopTimer();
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
