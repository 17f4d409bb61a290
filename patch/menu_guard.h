#pragma once
// Whether a choice made in a menu still applies to the patch being edited.
//
// A menu that can write the patch is shown asynchronously, and the patch may change while it is
// open: another patch may be chosen, or the synthesizer's panel may put another module type in a
// slot or make or clear a mapping. A choice then could write what the menu would never have
// offered, so it counts only while the same patch is edited with the same 960 module bytes.

#include "patch/patch.h"

struct synth_patch_menu_guard_t {
    int patch_number = -1;  // bank place; -1 until recorded
    unsigned char modules[synth_patch_module_size] = {};

    // Remembers the edited patch as it is now.
    void record(int number, const unsigned char* patch);
    // True while bank place `number` is edited with the recorded module bytes; false before
    // anything was recorded.
    bool holds(int number, const unsigned char* patch) const;
};
