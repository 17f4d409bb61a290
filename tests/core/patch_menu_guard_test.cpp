/*
 * Records a default patch under a place number, then asks the guard again with that number or the
 * module bytes altered one at a time. It must hold only while both match the last record.
 */
#include "patch/menu_guard.h"
#include "patch_model_fixture.h"

#include <gtest/gtest.h>

namespace {

TEST(PatchMenuGuard, HoldsForTheSamePatchWithTheSameModuleBytes)
{
    patch_model_fixture recorded;
    synth_patch_menu_guard_t guard;
    EXPECT_FALSE(guard.holds(-1, recorded.p));  // nothing recorded yet
    EXPECT_FALSE(guard.holds(0, recorded.p));
    guard.record(7, recorded.p);

    const struct {
        const char* what;
        int number;
        // An index equal to the byte count lies past the end, so the loop leaves that row's copy
        // unflipped.
        size_t changed_byte;  // synth_metapatch_module_bytes: none
        bool holds;
    } cases[] = {
        {"as recorded", 7, synth_metapatch_module_bytes, true},
        {"another place", 8, synth_metapatch_module_bytes, false},
        {"the first byte changed", 7, 0, false},
        {"the last byte changed", 7, synth_metapatch_module_bytes - 1, false},
    };
    for (const auto& c : cases) {
        patch_model_fixture now = recorded;
        if (c.changed_byte < synth_metapatch_module_bytes)
            now.p[c.changed_byte] ^= 1;
        EXPECT_EQ(guard.holds(c.number, now.p), c.holds) << c.what;
    }
    // The guard keeps its own copy: a change to the recorded bytes after the fact is seen.
    recorded.p[100] ^= 1;
    EXPECT_FALSE(guard.holds(7, recorded.p));
    // Recording again replaces the earlier bytes, so the patch refused one line above now holds.
    guard.record(7, recorded.p);
    EXPECT_TRUE(guard.holds(7, recorded.p));
}

} // namespace
