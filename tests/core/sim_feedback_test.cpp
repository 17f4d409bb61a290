/*
 * Checks the made-up playing state that the simulator reports: parameter positions and values,
 * source levels, trigger times, gates and load. read_back() writes a snapshot in wire form and
 * parses it with the editor's reader, so most tests cover both ends at once. Time is an argument,
 * which lets the tests compare chosen moments and expect the same bytes for the same time.
 */
#include "sim/core/sim_feedback.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace
{
// The snapshot as the editor reads it from the wire form.
synth_patch_snapshot_t read_back(const sim_feedback_param_t* params, size_t count, uint32_t now)
{
    uint8_t wire[synth_patch_snapshot_size];
    EXPECT_EQ(sim_feedback_write(params, count, now, wire), synth_patch_snapshot_size);
    for (uint8_t b : wire)
        EXPECT_LE(b, 127); // every byte is a 7-bit value
    synth_patch_snapshot_t s;
    // The reader needs the same time the writer was given, because trigger times come back as
    // absolute times while the wire bytes hold no more than 7 bits.
    synth_patch_snapshot_read(s, wire, now);
    return s;
}
} // namespace

TEST(SimFeedback, ReportsGivenParametersAndKeepsFixedSourcesStill)
{
    const sim_feedback_param_t params[] = {{300, 0}, {959, 127}, {129, 64}};
    for (uint32_t now : {0u, 123u, 777u, 4096u, 100000u})
    {
        const synth_patch_snapshot_t s = read_back(params, 3, now);
        for (size_t k = 0; k < synth_patch_snapshot_param_count; ++k)
        {
            // Three parameters are given, so the entries from the fourth on must carry the unused
            // position rather than leftovers.
            if (k < 3)
            {
                EXPECT_EQ(s.param_positions[k], params[k].position);
                // Reported values may move around the set value, by at most 16 steps.
                EXPECT_LE(std::abs(s.param_values[k] - params[k].value), 16) << k;
            }
            else
                EXPECT_EQ(s.param_positions[k], sim_feedback_unused_position);
        }
        EXPECT_EQ(s.source_levels[0], 0.0f);  // none
        EXPECT_EQ(s.source_levels[45], 1.0f); // constant
        // 127 is the largest age a 7-bit byte can hold, so this source reads as triggered as long
        // ago as can be expressed. For small times the subtraction goes below zero and wraps.
        EXPECT_EQ(s.trigger_times[0], now - 127 * synth_patch_snapshot_age_unit);
        EXPECT_FALSE(s.gates[0]);
        EXPECT_GE(s.load, 20);
        EXPECT_LE(s.load, 30);
    }
}

TEST(SimFeedback, WireFormCarriesTheSnapshotExactly)
{
    const sim_feedback_param_t p{10, 64};
    for (uint32_t now = 3000; now < 6000; now += 97)
    {
        synth_patch_snapshot_t made;
        sim_feedback_snapshot(&p, 1, now, made);
        const synth_patch_snapshot_t read = read_back(&p, 1, now);
        // The arrays are compared bit for bit, so the snapshot must already be rounded to what the
        // wire can carry before it is written. Comparing member by member keeps any padding in the
        // structure out of the result.
        EXPECT_EQ(0, std::memcmp(made.param_positions, read.param_positions, sizeof made.param_positions));
        EXPECT_EQ(0, std::memcmp(made.param_values, read.param_values, sizeof made.param_values));
        EXPECT_EQ(0, std::memcmp(made.source_levels, read.source_levels, sizeof made.source_levels));
        EXPECT_EQ(0, std::memcmp(made.trigger_times, read.trigger_times, sizeof made.trigger_times));
        EXPECT_EQ(0, std::memcmp(made.gates, read.gates, sizeof made.gates));
        EXPECT_EQ(made.load, read.load);
    }
}

TEST(SimFeedback, SameTimeSameSnapshotAndThingsMove)
{
    const sim_feedback_param_t p{10, 64};
    uint8_t a[synth_patch_snapshot_size], b[synth_patch_snapshot_size];
    sim_feedback_write(&p, 1, 5000, a);
    sim_feedback_write(&p, 1, 5000, b);
    EXPECT_EQ(0, std::memcmp(a, b, sizeof a));
    const synth_patch_snapshot_t s = read_back(&p, 1, 5000), t = read_back(&p, 1, 5300);
    EXPECT_NE(s.source_levels[7], t.source_levels[7]); // the pitch-bend meter
    EXPECT_NE(s.param_values[0], t.param_values[0]);
    EXPECT_NE(0, std::memcmp(s.gates, t.gates, sizeof s.gates));
}

TEST(SimFeedback, TriangleSpansTheSevenBitRange)
{
    EXPECT_EQ(sim_feedback_triangle(0, 1000), 0);
    // With a period of 1000 the peak is at half of it, and the value is back to 0 at 1000, where
    // the next period starts.
    EXPECT_EQ(sim_feedback_triangle(500, 1000), 127);
    EXPECT_EQ(sim_feedback_triangle(1000, 1000), 0);
    for (uint32_t t = 0; t < 3000; t += 7)
        EXPECT_LE(sim_feedback_triangle(t, 1000), 127);
}
