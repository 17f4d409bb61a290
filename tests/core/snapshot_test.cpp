/*
 * Pins the 185-byte wire form of a patch snapshot and its conversion to and from the structure.
 * Bytes 0 to 95 hold 32 parameter entries of three bytes, followed by levels from 96, unipolar
 * levels from 143, trigger ages from 147, gates from 173 and the load at 184. Trigger ages are
 * relative on the wire, so read and write both need the current time. The last test covers looking
 * up a parameter value by offset.
 */
#include "link/core/snapshot.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Larger than the ages used below, so expected times such as now - 5000 do not wrap below zero.
constexpr uint32_t now = 100000;

struct wire
{
    uint8_t bytes[synth_patch_snapshot_size] = {};
};

} // namespace

// Positions are 14 bits, low seven first. A signed level is (byte - 64) / 64, so 126 gives 62/64 =
// 0.96875, but 127 is a special case that reads as exactly 1. An age step is 16 ms, so 127 means
// 2032 ms ago.
TEST(Snapshot, ReadsTheWireForm)
{
    wire w;
    w.bytes[0] = 0x05; // parameter 0 at 5 + 7 * 128
    w.bytes[1] = 0x07;
    w.bytes[2] = 0x42;
    w.bytes[3] = 0xFF; // bit 7 of each position byte is ignored
    w.bytes[4] = 0xFF;
    w.bytes[96] = 0;
    w.bytes[97] = 64;
    w.bytes[98] = 126;
    w.bytes[99] = 127;
    w.bytes[143] = 64;
    w.bytes[144] = 127;
    w.bytes[147] = 127; // oldest trigger
    w.bytes[148] = 1;
    w.bytes[173] = 0;
    w.bytes[174] = 2;
    w.bytes[184] = 37;

    synth_patch_snapshot_t s{};
    EXPECT_EQ(synth_patch_snapshot_read(s, w.bytes, now), 185u);
    EXPECT_EQ(s.param_positions[0], 901);
    EXPECT_EQ(s.param_values[0], 0x42);
    EXPECT_EQ(s.param_positions[1], 16383);
    EXPECT_FLOAT_EQ(s.source_levels[0], -1.0f);
    EXPECT_FLOAT_EQ(s.source_levels[1], 0.0f);
    EXPECT_FLOAT_EQ(s.source_levels[2], 0.96875f);
    EXPECT_FLOAT_EQ(s.source_levels[3], 1.0f);
    EXPECT_FLOAT_EQ(s.unipolar_levels[0], 0.5f);
    EXPECT_FLOAT_EQ(s.unipolar_levels[1], 1.0f);
    EXPECT_EQ(s.trigger_times[0], now - 2032);
    EXPECT_EQ(s.trigger_times[1], now - 16);
    EXPECT_EQ(s.trigger_times[2], now);
    EXPECT_FALSE(s.gates[0]);
    EXPECT_TRUE(s.gates[1]);
    EXPECT_EQ(s.load, 37);
}

TEST(Snapshot, WriteLimitsAgesAndLevels)
{
    synth_patch_snapshot_t s{};
    // 5000 / 16 is 312 steps, which is limited to 127.
    s.trigger_times[0] = now - 5000; // older than 127 steps
    // A plain unsigned age would wrap to a huge number and be written as 127; the expected byte is
    // 0.
    s.trigger_times[1] = now + 100;  // in the future
    // Ages round down: 47 / 16 gives 2 steps.
    s.trigger_times[2] = now - 47;
    s.source_levels[0] = 0.99f;
    s.unipolar_levels[0] = 0.5f;
    s.param_positions[0] = 959;
    wire w;
    EXPECT_EQ(synth_patch_snapshot_write(s, w.bytes, now), 185u);
    EXPECT_EQ(w.bytes[147], 127);
    EXPECT_EQ(w.bytes[148], 0);
    EXPECT_EQ(w.bytes[149], 2);
    EXPECT_EQ(w.bytes[96], 127);
    EXPECT_EQ(w.bytes[143], 64);
    EXPECT_EQ(w.bytes[0], 959 & 0x7F);
    EXPECT_EQ(w.bytes[1], 959 >> 7);
}

TEST(Snapshot, RandomWireImagesRoundTrip)
{
    std::mt19937 rng(13);
    for (int round = 0; round < 100; ++round) {
        wire in;
        // Seven bits suffice here, because the top bit of a position byte is dropped on reading
        // and could not come back.
        for (uint8_t& b : in.bytes)
            b = static_cast<uint8_t>(rng() % 128);
        // Gates become bools, so a byte above 1 would return as 1 and break the comparison.
        for (size_t i = 0; i < synth_patch_snapshot_gate_count; ++i)
            in.bytes[173 + i] %= 2;
        in.bytes[184] = static_cast<uint8_t>(rng()); // the load byte is taken as is
        for (size_t i = 0; i < 32; ++i)
            in.bytes[3 * i + 2] = static_cast<uint8_t>(rng());

        const uint32_t time = static_cast<uint32_t>(rng()); // also across the counter's wrap
        // Left without an initializer, so the round trip depends on read filling the fields that
        // write uses.
        synth_patch_snapshot_t s;
        synth_patch_snapshot_read(s, in.bytes, time);
        wire out;
        synth_patch_snapshot_write(s, out.bytes, time);
        for (size_t i = 0; i < synth_patch_snapshot_size; ++i)
            ASSERT_EQ(out.bytes[i], in.bytes[i]) << "round " << round << " byte " << i;
    }
}

TEST(Snapshot, ReportedParamValueTakesTheLastEntryForTheOffset)
{
    synth_patch_snapshot_t s{};
    // Fills the unused entries with a known offset and value, so that a miss cannot match a
    // leftover zero offset.
    for (size_t i = 0; i < synth_patch_snapshot_param_count; ++i) {
        s.param_positions[i] = 0x3FFF;
        s.param_values[i] = 1;
    }
    s.param_positions[0] = 12;
    s.param_values[0] = 40;
    s.param_positions[5] = 12;
    s.param_values[5] = 90;
    s.param_positions[31] = 0;
    s.param_values[31] = 200;
    const struct {
        uint16_t offset;
        bool found;
        uint8_t value;
    } cases[] = { { 12, true, 90 }, { 0, true, 200 }, { 13, false, 7 }, { 959, false, 7 }, { 0x3FFF, true, 1 } };
    for (const auto& c : cases) {
        uint8_t value = 7;
        EXPECT_EQ(synth_patch_snapshot_param_value(s, c.offset, value), c.found) << c.offset;
        EXPECT_EQ(value, c.value) << c.offset;
    }
}
