// The editor's undo history: opening, naming and joining steps, undo and redo.
#include "editor/editor_undo.h"
#include "editor/editor_parts.h"

#include "patch/step_label.h"

void MVEEditorUndo::checkpoint(const char* label)
{
    // Any other step ends a run of library auditions.
    editor.parts->libraryHosting.forgetAudition();
    history->checkpoint(editor.patch, label);
}

void MVEEditorUndo::undo()
{
    step(false);
}

void MVEEditorUndo::redo()
{
    step(true);
}

void MVEEditorUndo::step(bool redo)
{
    // Ctrl+Z during a held drag: the drag's edits so far are the step undone, and what it edits
    // afterwards is a step of its own, so redo keeps both.
    undoneWhileCoalescing = undoneWhileCoalescing || coalescing;
    editor.parts->libraryHosting.forgetAudition();
    if (!editor.isReady() || !(redo ? history->redo(editor.patch) : history->undo(editor.patch)))
        return;
    editor.editing().patchDidChangeWhole();
}

juce::String MVEEditorUndo::commandText(bool redo) const
{
    char text[8 + labelSize];
    synth_undo_command_text(redo, redo ? history->redo_label() : history->undo_label(), text, sizeof text);
    return juce::String::fromUTF8(text);
}

void MVEEditorUndo::editWillApply(const synth_patch_transaction_t& transaction)
{
    // An undo in the middle of a gesture ended its step: the gesture's next edit starts another.
    char label[labelSize];
    if (!coalescing || undoneWhileCoalescing) {
        synth_patch_step_label(editor.patch.modules, transaction, label, sizeof label);
        checkpoint(label);
        stepOpener = transaction;
    } else if (synth_patch_step_label_joined(stepOpener, transaction, label, sizeof label)) {
        // A step of several parameters (a new mapping, a module reset) is named by its slot.
        history->rename_last(label);
        stepOpener = transaction;
    }
    undoneWhileCoalescing = false;
}

void MVEEditorUndo::setCoalescing(bool coalesce)
{
    coalescing = coalesce;
    undoneWhileCoalescing = false;
}

void MVEEditorUndo::restart()
{
    coalescing = false;
    undoneWhileCoalescing = false;
    history->reset();
}
