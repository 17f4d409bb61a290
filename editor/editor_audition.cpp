// The Library panel's sounds in the edited place: an audition sends the chosen sound as the edited
// patch, not saved, and a run of auditions is one undo step, so that undo (or Escape in the panel)
// returns to what was edited before it; a load keeps the chosen sound.
#include "editor/editor_library_host.h"
#include "editor/editor_component.h"
#include "editor/editor_editing.h"
#include "editor/editor_undo.h"
#include "editor/editor_variations.h"

#include <cstring>

void MVEEditorLibraryHost::libraryAudition(const synth_patch_t& chosen)
{
    if (!editor.isReady())
        return;
    // Edits made just before belong to the patch the run returns to.
    editor.editing().flush();
    if (!auditioning)
        editor.editing().beginLocalChange("Audition");
    editor.patch = chosen;
    editor.editing().patchDidChangeWhole();
    // Set last: the undo checkpoint above ends any earlier run.
    auditioning = true;
}

void MVEEditorLibraryHost::libraryEndAudition()
{
    if (auditioning)
        editor.undoHistory().undo();
    auditioning = false;
}

void MVEEditorLibraryHost::librarySelectionChanged()
{
    editor.variations().followLibrarySelection();
}

void MVEEditorLibraryHost::libraryLoad(const synth_patch_t& chosen)
{
    if (!editor.isReady())
        return;
    editor.editing().flush();
    const bool alreadyThere = auditioning && std::memcmp(&editor.patch, &chosen, sizeof editor.patch) == 0;
    if (!alreadyThere) {
        // Within a run the load takes the run's step; otherwise it is a step of its own.
        if (!auditioning)
            editor.editing().beginLocalChange("Load from Library");
        editor.patch = chosen;
        editor.editing().patchDidChangeWhole();
    }
    auditioning = false;
}
