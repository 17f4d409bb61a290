#pragma once
// The editor's undo history of the edited patch. Each edit from the views opens a step named
// after what it changes; a gesture that holds its edits together (a drag, a new mapping) is one
// step, named by its slot when it changes several parameters, and an undo in the middle of it
// ends that step, so that redo keeps both halves. The history itself lives in
// link/core/undo_history.h. Owned by the editor, whose patch it restores.
#include "link/core/undo_history.h"
#include "patch/patch.h"
#include "patch/transaction.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>

class MVEEditorComponent;

class MVEEditorUndo {
public:
    static constexpr size_t places = 512;
    using History = synth_undo_history<synth_patch_t, places>;
    static constexpr size_t labelSize = History::label_size;

    explicit MVEEditorUndo(MVEEditorComponent& editor) : editor(editor) {}

    // Opens an undo step named `label` (the Undo and Redo commands show it).
    void checkpoint(const char* label = "");
    void undo();
    void redo();
    bool canUndo() const { return history->can_undo(); }
    bool canRedo() const { return history->can_redo(); }
    // The Undo or Redo command's text, naming the step: "Undo OSC1 Pitch", "Redo Randomize".
    juce::String commandText(bool redo) const;

    // An edit from the views is about to be applied to the patch: it opens its step, or joins
    // the step of the gesture it belongs to.
    void editWillApply(const synth_patch_transaction_t& transaction);
    // A gesture's edits from here on are one step (the views' transaction coalescence).
    void setCoalescing(bool coalesce);
    bool isCoalescing() const { return coalescing; }
    void renameLast(const char* label) { history->rename_last(label); }

    // Forgets every step (a bank import replaced the patch).
    void clear() { history->reset(); }
    // Forgets every step and any gesture in progress (a new link, a patch from the synthesizer).
    void restart();

private:
    // An undo, or a redo: the patch as it was before or after the step.
    void step(bool redo);

    MVEEditorComponent& editor;
    std::unique_ptr<History> history = std::make_unique<History>();
    bool coalescing = false;
    bool undoneWhileCoalescing = false; // an undo or redo came during a coalesced gesture
    synth_patch_transaction_t stepOpener {}; // the edit that opened the undo step, which names it
};
