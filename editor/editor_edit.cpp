// The module clipboard behind the views' façade: copying a module and pasting it as one undo step.
#include "editor/editor_parts.h"

#include "patch/edit_step.h"

bool MVEEditorComponent::canCopyModule(synth_metapatch_module_coords_t coords)
{
    return synth_module_clipboard::can_copy(coords);
}

void MVEEditorComponent::copyModule(synth_metapatch_module_coords_t coords)
{
    if (clipboard.copy(patch.modules, coords))
        commandStatusChanged();
}

bool MVEEditorComponent::canPasteToModule(synth_metapatch_module_coords_t coords)
{
    // Transactions are ignored while the editor is not ready, so a paste would do nothing.
    return isReady() && clipboard.can_paste(coords);
}

bool MVEEditorComponent::pasteToModule(synth_metapatch_module_coords_t coords)
{
    synth_patch_transaction_t edits[synth_module_clipboard::capacity];
    size_t count = 0;
    if (!isReady() || !clipboard.paste(patch.modules, coords, edits, count))
        return false;
    // One undo step, after which the caller's coalescence is as it was.
    const bool opensStep = !parts->undoSteps.isCoalescing();
    synth_patch_push_as_one_step(*this, edits, count, parts->undoSteps.isCoalescing());
    if (opensStep)
        parts->undoSteps.renameLast("Paste module");
    return true;
}
