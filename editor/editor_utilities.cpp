// The editor's patch-wide changes: the patch on the system clipboard, and the utilities that
// reset, randomize, compact the patch or fill and clear its macro matrix. Each change is one
// undo step and goes to the synthesizer at once.
#include "editor/editor_component.h"

#include "patch/init.h"
#include "patch/operation.h"
#include "patch/strings.h"

bool MVEEditorComponent::beginLocalChange()
{
    if (!isReady())
        return false;
    pushUndoCheckpoint();
    // Panel edits after this change start a step of their own.
    remoteEditPending = false;
    return true;
}

// Patch clipboard ----------------------------------------------------------------------------

void MVEEditorComponent::copyCurrentPatch()
{
    unsigned char block[synth_patch_block_size];
    const size_t size = synth_patch_write(patch, block);
    juce::SystemClipboard::copyTextToClipboard(juce::Base64::toBase64(block, size));
}

bool MVEPatchFromClipboard(synth_patch_t& pasted)
{
    // Base64 allows no whitespace, but copied text often ends with a line break.
    const auto text = juce::SystemClipboard::getTextFromClipboard().trim();
    juce::MemoryOutputStream bytes;
    return juce::Base64::convertFromBase64(bytes, text) && bytes.getDataSize() >= synth_patch_block_read_size
           && synth_patch_read(pasted, static_cast<const unsigned char*>(bytes.getData()), bytes.getDataSize());
}

void MVEEditorComponent::pasteToCurrentPatch()
{
    if (!isReady())
        return;
    synth_patch_t pasted {};
    if (!MVEPatchFromClipboard(pasted)) {
        getLookAndFeel().playAlertSound();
        return;
    }
    beginLocalChange();
    patch = pasted;
    patchDidChangeWhole();
}

// Utilities ----------------------------------------------------------------------------------

void MVEEditorComponent::resetCurrentPatch()
{
    if (!beginLocalChange())
        return;
    patch = synth_patch_default();
    bankEntries[static_cast<size_t>(patchNumber)] = synth_patch_metadata(patch);
    patchDidChangeWhole();
}

void MVEEditorComponent::randomizeCurrentPatch()
{
    if (!beginLocalChange())
        return;
    // The name stays, so it is not sent again.
    synth_metapatch_init_random(patch.modules);
    bankEntries[static_cast<size_t>(patchNumber)] = synth_patch_metadata(patch);
    patchDidChangeWhole(false);
}

void MVEEditorComponent::applyPatchOperation(const PatchOperation& operation)
{
    if (!beginLocalChange())
        return;
    // Each transaction is applied as it comes, so that later decisions see earlier edits.
    synth_patch_update_t changes;
    operation([&](synth_patch_transaction_t transaction) {
        synth_patch_update_t one;
        synth_patch_transaction_process(patch.modules, &transaction, 1, one);
        changes.merge(one);
        return true;
    });
    propagateUpdate(changes, true);
    commandStatusChanged();
}

void MVEEditorComponent::compactCurrentPatch()
{
    applyPatchOperation([this](const TransactionSink& apply) {
        for (uint8_t section : { fx, mod, mappings })
            synth_patch_operation_compact_section(patch.modules, section, apply);
    });
}

void MVEEditorComponent::autofillMatrix()
{
    applyPatchOperation([this](const TransactionSink& apply) { synth_patch_operation_autofill_matrix(patch.modules, apply); });
}

void MVEEditorComponent::unmapMatrix()
{
    applyPatchOperation(
        [this](const TransactionSink& apply) { synth_patch_operation_remove_matrix_mappings(patch.modules, apply); });
}
