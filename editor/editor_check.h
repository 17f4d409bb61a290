#pragma once
// The editor's read-back check. The synthesizer acknowledges no whole patch: once one has gone
// out completely, and after a confirmed save, the editor asks for the patch and compares it with
// its own. A difference sends the whole patch again once; a second one is shown in the status bar
// and in a box. Owned by the editor, which it calls back for the link's state and for sending.
#include "link/core/patch_check.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstddef>
#include <cstdint>
#include <memory>

class MVEEditorComponent;

class MVEEditorPatchCheck {
public:
    explicit MVEEditorPatchCheck(MVEEditorComponent& editor) : editor(editor) {}

    // A check is due or its answer awaited.
    bool pending() const { return check.pending(); }
    // A difference after a resend is shown.
    bool showsDifference() const { return check.reported(); }

    // A whole patch has gone out completely.
    void wholePatchDidGoOut();
    // The patch as the synthesizer holds it is to be read back again (after a save, or after
    // taking the synthesizer's patch).
    void restart();
    // Asks for the patch when a check is due: the editor is ready and no chunked transfer runs.
    void requestIfDue();
    // An 0x82 answer: compared, never taken as a new patch.
    void receive(const uint8_t* payload);
    // An edit from the synthesizer sent before the answer to a check: the answer holds it too.
    void remoteEdit(size_t offset, const uint8_t* values, size_t count) { check.remote_edit(offset, values, count); }
    // Forgets the check and what it showed (another patch, a closed link, a bank transfer).
    void cancel();

private:
    // The synthesizer's patch differs after a resend: the status bar and a box say so.
    void showDifference();
    void takeSynthesizerPatch();
    void clearDifference();

    MVEEditorComponent& editor;
    synth_patch_check check;
    std::unique_ptr<juce::AlertWindow> differenceWindow;
};
