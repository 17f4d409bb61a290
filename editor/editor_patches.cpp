// The editor's patches on the synthesizer: switching with the "Discard changes?" question,
// and the bank entries.
#include "editor/editor_parts.h"

#include "editor/settings.h"
#include "editor/shared.h"
#include "schema/metapatch.h"

void MVEEditorComponent::bankSelectPatch(int index)
{
    // A menu action waiting for another switch is dropped by this one.
    parts->placeActions.forgetAwaitedAction();
    if (!isIdle() || index == patchNumber || index < 0 || index >= bankSize || askingToDiscard)
        return;
    // Edits of the last few milliseconds count as changes too.
    parts->editingWork.flush();
    if (!(modified && askBeforeDiscard)) {
        // Nobody was asked, so nothing is discarded: a modified patch is kept for recovery.
        parts->leftDrafts.keepEditedPatch();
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
    parts->editingWork.flush();
    bankEntries[static_cast<size_t>(patchNumber)] = bankEntries[savedEntry];
    repaintBankList();
    patchNumber = index;
    awaitedPlace = index;
    prepareForPatchChange();
    const uint8_t payload[] = { synth_remote_code_select_patch, static_cast<uint8_t>(index) };
    parts->sending.send(payload, sizeof payload);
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
    parts->variationsWork.forgetAudition();
    patchReceived = false;
    modified = false;
    parts->libraryHosting.forgetAudition();
    parts->editingWork.dropPending();
    parts->sending.stopChunkTransfer();
    parts->savingWork.dropForPatchChange();
    parts->readBackCheck.cancel();
    parts->liveFeedback.stop();
    commandStatusChanged();
    setEnabled(false);
    repaint();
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
