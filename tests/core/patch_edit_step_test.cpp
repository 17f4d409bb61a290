#include "patch/edit_step.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Records pushes (by value) and coalescence switches as one line, e.g. "1 on 2 3 off".
struct recording_editor {
    std::string calls;
    void pushTransaction(synth_patch_transaction_t t)
    {
        calls += (calls.empty() ? "" : " ") + std::to_string(t.payload.param.value);
    }
    void setTransactionCoalescence(bool on) { calls += on ? " on" : " off"; }
};

TEST(PatchEditStep, SeveralEditsMakeOneUndoStep)
{
    synth_patch_transaction_t edits[4];
    for (uint8_t i = 0; i < 4; ++i)
        edits[i] = synth_patch_transaction_set_param({general, 0, i}, uint8_t(i + 1));
    const struct {
        size_t count;
        bool after;
        const char* calls;
    } cases[] = {
        {0, false, ""},
        {1, false, "1"},  // alone: the caller's coalescence is left untouched
        {1, true, "1"},
        {2, false, "1 on 2 off"},
        {4, false, "1 on 2 3 4 off"},
        {4, true, "1 on 2 3 4 on"},  // a caller that was coalescing goes on doing so
    };
    for (const auto& c : cases) {
        recording_editor editor;
        synth_patch_push_as_one_step(editor, edits, c.count, c.after);
        EXPECT_EQ(editor.calls, c.calls) << c.count << " " << c.after;
    }
}

} // namespace
