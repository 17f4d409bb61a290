#pragma once
// The editor's patch-wide changes: the patch on the system clipboard, and the utilities that
// reset, randomize, compact the patch or fill and clear its macro matrix. Each change is one
// undo step and goes to the synthesizer at once. Owned by the editor, whose patch it changes.
#include "patch/patch.h"
#include "patch/transaction.h"

#include <functional>
#include <optional>

class MVEEditorComponent;

class MVEEditorUtilities {
public:
    explicit MVEEditorUtilities(MVEEditorComponent& editor) : editor(editor) {}

    // The patch as Base64 text of its patch block on the system clipboard, and back.
    void copyCurrentPatch();
    void pasteToCurrentPatch();
    void resetCurrentPatch();
    void randomizeCurrentPatch();
    void compactCurrentPatch();
    void autofillMatrix();
    void unmapMatrix();

private:
    // One undo step named `label` of a patch operation: each transaction it hands to the sink is
    // applied at once, and the changes go to the views and the synthesizer together at the end.
    // The operation returns what it counted (modules moved, mappings added...), which is
    // returned; nothing while the editor is not ready.
    using TransactionSink = std::function<bool(synth_patch_transaction_t)>;
    using PatchOperation = std::function<unsigned(const TransactionSink&)>;
    std::optional<unsigned> applyPatchOperation(const char* label, const PatchOperation& operation);

    MVEEditorComponent& editor;
};

// The patch the system clipboard holds as Base64 text of its patch block; false for any other text.
bool MVEPatchFromClipboard(synth_patch_t& patch);
