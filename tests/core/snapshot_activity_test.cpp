/*
 * Checks how a patch snapshot becomes one activity figure for display. A metapatch type first
 * selects a kind; the kind and an index then pick a level, gate or trigger time from the snapshot,
 * and a trigger fades with its age. Where there is nothing to read, the caller's previous figure
 * comes back unchanged.
 */
#include "link/core/snapshot_activity.h"
#include "schema/metapatch.h"
#include "schema/types.h"

#include <gtest/gtest.h>

namespace {

TEST(SnapshotActivity, TheValueTypeRoleDecidesTheKind)
{
    const struct {
        const synth_metapatch_type_t* type;
        synth_patch_activity_kind_t kind;
    } cases[] = {
        {nullptr, synth_patch_activity_none},
        {&synth_metapatch_type_value_source, synth_patch_activity_value},
        {&synth_metapatch_type_gate_source, synth_patch_activity_gate},
        {&synth_metapatch_type_trigger_source, synth_patch_activity_trigger},
        {&synth_metapatch_type_color, synth_patch_activity_none},
    };
    // The null row has no id to print, so the failure message must test the pointer before using
    // it.
    for (const auto& c : cases)
        EXPECT_EQ(synth_patch_activity_kind_of(c.type), c.kind) << (c.type != nullptr ? c.type->id : "null");
}

TEST(SnapshotActivity, LevelsGatesAndTriggerFades)
{
    synth_patch_snapshot_t s {};
    s.source_levels[14] = 0.5f;
    s.source_levels[46] = -1.0f;
    s.gates[3] = true;
    s.gates[10] = true;
    for (auto& t : s.trigger_times)
        t = 10000;
    struct Case {
        synth_patch_activity_kind_t kind;
        int value;
        uint32_t now;
        float expected;
    };
    // Differs from the computed results in the table, so a row that expects it proves the fallback
    // was taken and not a default of 0.
    const float previous = 0.25f;
    // The rows straddle the end of each array: levels stop at index 46, gates at 10 and triggers
    // at 25. A trigger fades linearly over 500 ms: at 10100 its age is 100, giving 1 - 100/500 =
    // 0.8, and at 499 it is 0.002.
    const Case cases[] = {
        { synth_patch_activity_value, 14, 0, 0.5f },
        { synth_patch_activity_value, 46, 0, -1.0f },
        { synth_patch_activity_value, 47, 0, previous },
        { synth_patch_activity_value, -1, 0, previous },
        { synth_patch_activity_gate, 3, 0, 1.0f },
        { synth_patch_activity_gate, 4, 0, 0.0f },
        { synth_patch_activity_gate, 10, 0, 1.0f },
        { synth_patch_activity_gate, 11, 0, previous },
        { synth_patch_activity_trigger, 2, 10000, 0.0f }, // just now counts as none
        { synth_patch_activity_trigger, 2, 10100, 0.8f },
        { synth_patch_activity_trigger, 2, 10499, 0.002f },
        { synth_patch_activity_trigger, 2, 10500, 0.0f },
        { synth_patch_activity_trigger, 2, 9000, 0.0f },  // an event "after" now is long past
        { synth_patch_activity_trigger, 25, 10100, 0.8f },
        { synth_patch_activity_trigger, 26, 10100, previous },
        { synth_patch_activity_none, 3, 10100, previous },
    };
    // The tolerance of 1e-4 is well below 0.002, so the last step of the fade is still told apart
    // from zero.
    for (const auto& c : cases)
        EXPECT_NEAR(synth_patch_snapshot_activity(c.kind, c.value, s, c.now, previous), c.expected, 1e-4)
            << int(c.kind) << " " << c.value << " " << c.now;
}

} // namespace
