#pragma once
#include "patch/menu_guard.h"
#include "patch/patch.h"
#include "views/interfaces.h"

// The menu guard of a view: what an asynchronous menu was built from, recorded from the editor.
// Every menu that can write the patch records one when it is built and acts on a choice only
// while it still holds.
class MVEMenuGuard {
public:
    MVEMenuGuard() = default;
    explicit MVEMenuGuard(MVEEditor& editor) { record(editor); }

    void record(MVEEditor& editor) { guard.record(editor.currentPatchNumber(), editor.currentPatch().modules); }
    bool holds(MVEEditor& editor) const { return guard.holds(editor.currentPatchNumber(), editor.currentPatch().modules); }

private:
    synth_patch_menu_guard_t guard;
};
