// The editor's patch-wide changes: the patch on the system clipboard, and the utilities that
// reset, randomize, compact the patch or fill and clear its macro matrix. Each change is one
// undo step and goes to the synthesizer at once.
#include "editor/editor_component.h"

#include "patch/init.h"
#include "patch/operation.h"
#include "patch/strings.h"
#include "views/patchname.h"

namespace {

// "1 mapping", "3 mappings".
juce::String countOf(unsigned count, const char* thing)
{
    return juce::String(count) + " " + thing + (count == 1 ? "" : "s");
}

} // namespace

bool MVEEditorComponent::beginLocalChange(const char* label)
{
    if (!isReady())
        return false;
    undoSteps.checkpoint(label);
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
        showMessage("The clipboard holds no patch");
        return;
    }
    beginLocalChange("Paste Patch");
    patch = pasted;
    patchDidChangeWhole();
    showMessage("Pasted the patch \"" + MVEPatchNameToString(patch.name) + "\"");
}

// Utilities ----------------------------------------------------------------------------------

void MVEEditorComponent::resetCurrentPatch()
{
    if (!beginLocalChange("Reset Patch"))
        return;
    patch = synth_patch_default();
    bankEntries[static_cast<size_t>(patchNumber)] = synth_patch_metadata(patch);
    patchDidChangeWhole();
    showMessage("Reset the patch to its initial state");
}

void MVEEditorComponent::randomizeCurrentPatch()
{
    if (!beginLocalChange("Randomize"))
        return;
    // The name stays, so it is not sent again.
    synth_metapatch_init_random(patch.modules);
    bankEntries[static_cast<size_t>(patchNumber)] = synth_patch_metadata(patch);
    patchDidChangeWhole(false);
    showMessage("Randomized the patch");
}

std::optional<unsigned> MVEEditorComponent::applyPatchOperation(const char* label, const PatchOperation& operation)
{
    if (!beginLocalChange(label))
        return std::nullopt;
    // Each transaction is applied as it comes, so that later decisions see earlier edits.
    synth_patch_update_t changes;
    const unsigned count = operation([&](synth_patch_transaction_t transaction) {
        synth_patch_update_t one;
        synth_patch_transaction_process(patch.modules, &transaction, 1, one);
        changes.merge(one);
        return true;
    });
    propagateUpdate(changes, true);
    commandStatusChanged();
    return count;
}

void MVEEditorComponent::compactCurrentPatch()
{
    const auto moved = applyPatchOperation("Compactify", [this](const TransactionSink& apply) {
        return synth_patch_operation_compact(patch.modules, apply);
    });
    if (moved)
        showMessage(*moved == 0 ? juce::String("Compactify found nothing to move")
                                : "Compactify moved " + countOf(*moved, "module"));
}

void MVEEditorComponent::autofillMatrix()
{
    const auto added = applyPatchOperation("Autofill", [this](const TransactionSink& apply) {
        return unsigned(synth_patch_operation_autofill_matrix(patch.modules, apply));
    });
    if (added)
        showMessage(*added == 0 ? juce::String("Autofill found nothing to add")
                                : "Autofill added " + countOf(*added, "mapping"));
}

void MVEEditorComponent::unmapMatrix()
{
    const auto removed = applyPatchOperation("Unmap", [this](const TransactionSink& apply) {
        return unsigned(synth_patch_operation_remove_matrix_mappings(patch.modules, apply));
    });
    if (removed)
        showMessage(*removed == 0 ? juce::String("Unmap found no mapping to remove")
                                  : "Unmap removed " + countOf(*removed, "mapping"));
}
