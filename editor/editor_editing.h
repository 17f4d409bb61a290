#pragma once
// The editor's edits on their way: transactions from the views collect into one change set that a
// 30 ms timer announces (to the views, and to the synthesizer unless it came from there), the
// module in focus, and the patch colour that follows the edited patch. Owned by the editor, whose
// patch, bank entries, views and ports it uses.
#include "patch/transaction.h"
#include "schema/metapatch.h"
#include "views/timer.h"

#include <cstdint>

class MVEEditorComponent;

class MVEEditorEditing {
public:
    explicit MVEEditorEditing(MVEEditorComponent& editor);

    // A transaction from the views, applied to the edited patch at once; nothing unless ready.
    void push(synth_patch_transaction_t transaction);
    // Announces the pending change set now instead of when the timer fires: called before a
    // save, a patch switch or a bank operation, so no edit made just before is lost or arrives
    // after it.
    void flush();
    // Shows a change set in the views and the load box; sends it when `send`.
    void propagate(const synth_patch_update_t& update, bool send);
    // Every module changed, as a load: it does not mark the patch modified, and when sent it goes
    // as one whole patch that the synthesizer takes as clean.
    void propagateLoaded(bool send = true);
    // The patch changed whole here (an undo, a reset, an audition): shown, sent, and its name.
    void patchDidChangeWhole(bool sendName = true);
    // Pushes the undo checkpoint of a local patch-wide change; false while not ready.
    bool beginLocalChange(const char* label);

    // The change set waiting for the timer.
    void setModuleUpdate(uint8_t moduleIndex, uint8_t change);
    bool hasPending() const { return !pending.empty(); }
    // Announces the pending change set once the timer fires, unless it runs already.
    void scheduleFlush();
    // Drops the pending change set and stops the timer: another patch takes the edited one's place.
    void dropPending();
    void stopTimer() { timer.stopTimer(); }

    // A run of edits from the synthesizer is one undo step; a local edit or a new patch ends it.
    bool inRemoteRun() const { return remoteRun; }
    void openRemoteRun() { remoteRun = true; }
    void endRemoteRun() { remoteRun = false; }

    // The module in focus, shown by the views and followed by the synthesizer when asked.
    void focusOn(synth_metapatch_module_coords_t coords);
    void propagateFocus();
    synth_metapatch_module_coords_t focus() const { return focused; }
    bool remoteFollowsFocus() const;
    void setRemoteFollowsFocus(bool follows);
    void updateRemoteFollowsFocus();

    // The edited place's colour, from its patch, in the bank list and the colour scheme.
    void updatePatchColor();
    // The load estimate of the edited patch, in percent.
    float load() const { return patchLoad; }

private:
    void timerDidTick();

    MVEEditorComponent& editor;
    MVETimer timer;
    synth_patch_update_t pending {};
    synth_metapatch_module_coords_t focused { 0, 0 };
    bool remoteRun = false;
    bool loading = false; // the change set propagated is a load
    float patchLoad = 0.0f;
};
