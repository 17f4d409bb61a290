#pragma once
// Modified patches left without saving (switching away, or the synthesizer switching), newest
// first: the library's drafts, or the ones kept in memory while the library cannot be used.
// Recovering one loads it into the edited place as one undo step, without saving it. Owned by
// the editor, whose in-memory list of left patches it reads and fills.
#include "patch/left_patches.h"
#include "patch/patch.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class MVEEditorComponent;

class MVEEditorDrafts {
public:
    explicit MVEEditorDrafts(MVEEditorComponent& editor) : editor(editor) {}

    struct Draft {
        int64_t id = 0; // the library's draft id, or the in-memory serial
        synth_patch_t patch {};
        int place = 0;
        int64_t time_ms = 0;
    };
    static constexpr size_t listed = 20;
    std::vector<Draft> recoverable();
    bool recover(int64_t id);
    // Keeps the edited patch when it is modified.
    void keepEditedPatch();
    // The in-memory list, kept whether or not the library takes the drafts too.
    const synth_left_patches& leftPatches() const;

private:
    MVEEditorComponent& editor;
};
