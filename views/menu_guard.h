#pragma once
#include "patch/patch.h"
#include "views/interfaces.h"

#include <array>

// What an asynchronous menu was built from: the patch being edited and its 960 module bytes.
// Every menu that can write the patch records one when it is built and acts on a choice only
// while it still holds: a change on the synthesizer's panel while the menu was open (another
// module type in a slot, a mapping made or cleared) would otherwise let a choice write what the
// menu would never have offered.
class MVEMenuGuard {
public:
    MVEMenuGuard() = default;
    explicit MVEMenuGuard(MVEEditor& editor) { record(editor); }

    // Remembers the editor's patch as it is now.
    void record(MVEEditor& editor);
    // True while the editor edits the recorded patch and its module bytes are unchanged; false
    // before anything was recorded.
    bool holds(MVEEditor& editor) const;

private:
    int patchNumber = -1;
    std::array<unsigned char, synth_patch_module_size> bytes {};
};
