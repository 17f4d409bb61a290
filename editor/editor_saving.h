#pragma once
// The editor's saves into the edited place. An unnamed patch is named after its place first and
// saved once the name had time to land; a sent save that is not confirmed is repeated on the
// schedule of save_repeat.h and then given up, the patch left modified. While a save is on its
// way the editor waits: a switch made on the synthesizer meanwhile is held and followed once the
// save ends. The rules live in link/core/save_state.h; this object is their glue. Owned by the
// editor, whose link, patch and bank entries it reads and fills.
#include "link/core/save_state.h"
#include "views/timer.h"

#include <cstdint>

class MVEEditorComponent;

class MVEEditorSaving {
public:
    explicit MVEEditorSaving(MVEEditorComponent& editor);

    // The Save command: names an unnamed patch, then saves it.
    void save();
    // The editor waits from here for a save that follows (an import, a store into a place).
    void begin() { state.begin(); }
    // Sends the save now; nothing unless the link holds the bank list and the patch.
    void saveNow();
    // A patch just loaded whole (an imported file, a patch stored into a place) is saved at once,
    // after its name and colour: the editor waits for the confirmation, which also clears the
    // modified state, and a switch on the synthesizer in a delay before the save cannot leave the
    // place without it.
    void saveLoadedPatchNow();
    // A save is on its way: named, sent or repeated, and not yet confirmed or given up.
    bool pending() const { return state.pending(); }

    // Every tick of the link timer: repeats an unconfirmed save, or gives it up.
    void repeatIfDue(uint32_t now);
    // A switch on the synthesizer arrived: true when it waits for the save's end.
    bool holdSwitch() { return state.hold_switch(); }
    // The save's confirmation arrived: false for an answer to no sent save.
    bool confirm() { return state.end(); }
    // The synthesizer switched while the save was on its way.
    bool switchHeld() const { return state.switch_held(); }
    // Follows the switch held during the save, once the save ended.
    void followSwitch();

    // Forgets the save and its naming delay (a link opened or closed).
    void forget();
    // Another patch is coming: a save not yet confirmed is dropped, and the status bar says so.
    void dropForPatchChange();
    // Stops the naming delay, so that no save leaves on its own.
    void stopTimers() { afterNaming.stopTimer(); }

private:
    void giveUp();

    MVEEditorComponent& editor;
    synth_save_state state; // on the framework's millisecond counter
    MVETimer afterNaming;
};
