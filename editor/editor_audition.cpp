// The Library panel's sounds in the edited place: an audition sends the chosen sound as the edited
// patch, not saved, and a run of auditions is one undo step, so that undo (or Escape in the panel)
// returns to what was edited before it; a load keeps the chosen sound.
#include "editor/editor_component.h"

#include <cstring>

void MVEEditorComponent::libraryAudition(const synth_patch_t& chosen)
{
    if (!isReady())
        return;
    // Edits made just before belong to the patch the run returns to.
    flushPendingUpdate();
    if (!auditioning)
        beginLocalChange("Audition");
    patch = chosen;
    patchDidChangeWhole();
    // Set last: the undo checkpoint above ends any earlier run.
    auditioning = true;
}

void MVEEditorComponent::libraryEndAudition()
{
    if (auditioning)
        undo();
    auditioning = false;
}

void MVEEditorComponent::libraryLoad(const synth_patch_t& chosen)
{
    if (!isReady())
        return;
    flushPendingUpdate();
    const bool alreadyThere = auditioning && std::memcmp(&patch, &chosen, sizeof patch) == 0;
    if (!alreadyThere) {
        // Within a run the load takes the run's step; otherwise it is a step of its own.
        if (!auditioning)
            beginLocalChange("Load from Library");
        patch = chosen;
        patchDidChangeWhole();
    }
    auditioning = false;
}
