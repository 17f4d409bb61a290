// The editor's patch-wide changes (editor_utilities.h).
#include "editor/editor_utilities.h"

#include "editor/editor_component.h"
#include "editor/editor_editing.h"

#include "patch/init.h"
#include "patch/operation.h"
#include "patch/strings.h"
#include "views/patchname.h"

namespace {

// "1 mapping", "3 mappings".
juce::String countOf(unsigned count, const char* thing)
{
    // Just a count of 1 drops the plural: 1 gives "1 module", 2 gives "2 modules". A 0 would read
    // "0 modules", but the callers word that case themselves.
    return juce::String(count) + " " + thing + (count == 1 ? "" : "s");
}

} // namespace

// Patch clipboard ----------------------------------------------------------------------------

void MVEEditorUtilities::copyCurrentPatch()
{
    unsigned char block[synth_patch_block_size];
    const size_t size = synth_patch_write(editor.patch, block);
    // Encodes just the size bytes that synth_patch_write reported, so an unfilled tail of the
    // block never reaches the clipboard.
    juce::SystemClipboard::copyTextToClipboard(juce::Base64::toBase64(block, size));
}

bool MVEPatchFromClipboard(synth_patch_t& pasted)
{
    // Base64 allows no whitespace, but copied text often ends with a line break.
    const auto text = juce::SystemClipboard::getTextFromClipboard().trim();
    juce::MemoryOutputStream bytes;
    // The order of the tests matters: text that is not Base64, or that decodes to fewer than
    // synth_patch_block_read_size bytes, is refused before synth_patch_read looks at the bytes.
    return juce::Base64::convertFromBase64(bytes, text) && bytes.getDataSize() >= synth_patch_block_read_size
           && synth_patch_read(pasted, static_cast<const unsigned char*>(bytes.getData()), bytes.getDataSize());
}

void MVEEditorUtilities::pasteToCurrentPatch()
{
    auto& e = editor;
    if (!e.isReady())
        return;
    // Decoded into a local first, so that clipboard text without a patch leaves the edited patch
    // as it was and begins no change.
    synth_patch_t pasted {};
    if (!MVEPatchFromClipboard(pasted)) {
        e.getLookAndFeel().playAlertSound();
        e.showMessage("The clipboard holds no patch");
        return;
    }
    e.editing().beginLocalChange("Paste Patch");
    // Replaced only after the change has begun, because the undo step has to hold the patch from
    // before the paste.
    e.patch = pasted;
    e.editing().patchDidChangeWhole();
    e.showMessage("Pasted the patch \"" + MVEPatchNameToString(e.patch.name) + "\"");
}

// Utilities ----------------------------------------------------------------------------------

void MVEEditorUtilities::resetCurrentPatch()
{
    auto& e = editor;
    if (!e.editing().beginLocalChange("Reset Patch"))
        return;
    e.patch = synth_patch_default();
    // The window title takes the patch name from bankEntries, not from the patch, so the entry of
    // the edited place is refreshed before the change is announced.
    e.bankEntries[static_cast<size_t>(e.patchNumber)] = synth_patch_metadata(e.patch);
    e.editing().patchDidChangeWhole();
    e.showMessage("Reset the patch to its initial state");
}

void MVEEditorUtilities::randomizeCurrentPatch()
{
    auto& e = editor;
    if (!e.editing().beginLocalChange("Randomize"))
        return;
    // The name stays, so it is not sent again.
    synth_metapatch_init_random(e.patch.modules);
    e.bankEntries[static_cast<size_t>(e.patchNumber)] = synth_patch_metadata(e.patch);
    e.editing().patchDidChangeWhole(false);
    e.showMessage("Randomized the patch");
}

// An empty result means that the change could not begin and the operation never ran; 0 means that
// it ran and counted nothing. The callers stay silent on the first and report the second.
std::optional<unsigned> MVEEditorUtilities::applyPatchOperation(const char* label, const PatchOperation& operation)
{
    auto& e = editor;
    if (!e.editing().beginLocalChange(label))
        return std::nullopt;
    // Each transaction is applied as it comes, so that later decisions see earlier edits.
    synth_patch_update_t changes;
    // The count is the operation's own return value, not the number of transactions that passed
    // through the sink.
    const unsigned count = operation([&](synth_patch_transaction_t transaction) {
        synth_patch_update_t one;
        synth_patch_transaction_process(e.patch.modules, &transaction, 1, one);
        changes.merge(one);
        return true;
    });
    // Called once with the merged updates: three transactions give three merges but a single
    // propagation.
    e.editing().propagate(changes, true);
    e.commandStatusChanged();
    return count;
}

void MVEEditorUtilities::compactCurrentPatch()
{
    // A reference, not a copy: the operation must read the same modules that the sink changes
    // while it runs.
    auto& modules = editor.patch.modules;
    const auto moved = applyPatchOperation("Compactify", [&modules](const TransactionSink& apply) {
        return synth_patch_operation_compact(modules, apply);
    });
    if (moved)
        editor.showMessage(*moved == 0 ? juce::String("Compactify found nothing to move")
                                       : "Compactify moved " + countOf(*moved, "module"));
}

void MVEEditorUtilities::autofillMatrix()
{
    auto& modules = editor.patch.modules;
    const auto added = applyPatchOperation("Autofill", [&modules](const TransactionSink& apply) {
        return unsigned(synth_patch_operation_autofill_matrix(modules, apply));
    });
    // Tests whether there is a result, not its value, so a count of 0 still gets its message.
    if (added)
        editor.showMessage(*added == 0 ? juce::String("Autofill found nothing to add")
                                       : "Autofill added " + countOf(*added, "mapping"));
}

void MVEEditorUtilities::unmapMatrix()
{
    auto& modules = editor.patch.modules;
    const auto removed = applyPatchOperation("Unmap", [&modules](const TransactionSink& apply) {
        return unsigned(synth_patch_operation_remove_matrix_mappings(modules, apply));
    });
    // With a count of 3 this shows "Unmap removed 3 mappings".
    if (removed)
        editor.showMessage(*removed == 0 ? juce::String("Unmap found no mapping to remove")
                                         : "Unmap removed " + countOf(*removed, "mapping"));
}
