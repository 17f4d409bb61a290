#include "schema/dsp.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The increment look-up over its whole 16-bit position against a 64-bit reference: half a step
// times the fraction overflows 31 bits near the top of the table.
TEST(Dsp, LfoIncrementsFollowTheTableWithoutOverflow)
{
    for (const uint32_t* table : {dsp_lfo_increments, dsp_lfo_slow_increments})
        for (uint32_t b = 0; b <= 0xFFFF; ++b)
        {
            const uint32_t i = b >> 8;
            const uint64_t expected = table[i] + ((uint64_t(table[i + 1] - table[i]) >> 1) * (b & 255) >> 7);
            const float amount = float(b) / 65535.0f;
            const uint32_t got = table == dsp_lfo_increments ? dsp_lfo_increment_lookup(amount)
                                                             : dsp_lfo_slow_increment_lookup(amount);
            // The float amount may land one position lower; both sides stay within one step.
            ASSERT_LE(got, expected) << b;
            ASSERT_GE(got, table[i > 0 && (b & 255) == 0 ? i - 1 : i]) << b;
        }
    EXPECT_NEAR(dsp_lfo_hz_for_rate(1.0f), 149.98f, 0.01f);
    EXPECT_NEAR(dsp_lfo_hz_for_rate(0.5f), std::sqrt(10.0f), 0.01f);
    EXPECT_NEAR(dsp_lfo_slow_hz_for_rate(0.0f), 1.0f / 86400.0f, 1e-6f);
}

TEST(Dsp, EnvelopeTimesRiseThroughTheirRows)
{
    float previous = 0.0f;
    for (int x = 0; x <= 256; ++x)
    {
        const float s = dsp_envelope_seconds_for_time(float(x) / 256.0f);
        EXPECT_GT(s, previous) << x;
        previous = s;
    }
    EXPECT_EQ(dsp_envelope_increment[256], dsp_envelope_increment[257]);
    const struct { int x; float seconds; } rows[] = {{0, 0.002f},  {8, 0.00349f}, {32, 0.0142f},  {64, 0.0608f},
                                                   {128, 0.507f}, {192, 2.375f}, {224, 4.502f}, {255, 7.864f}, {256, 8.0f}};
    for (const auto& row : rows)
        EXPECT_NEAR(dsp_envelope_seconds_for_time(float(row.x) / 256.0f), row.seconds, row.seconds * 1e-3f) << row.x;
}

// Every table, at the top of its range, gives its last entry, also the hold table that ends
// without a repeated entry.
TEST(Dsp, TablesEndOnTheirLastEntry)
{
    EXPECT_FLOAT_EQ(dsp_noise_gate_seconds_for_hold(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(dsp_noise_gate_seconds_for_attack(1.0f), 0.15f);
    EXPECT_FLOAT_EQ(dsp_noise_gate_seconds_for_release(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(dsp_compressor_seconds_for_release(1.0f), 3.0f);
    EXPECT_FLOAT_EQ(dsp_smoother_seconds_for_amount(1.0f), 5.0f);
    EXPECT_FLOAT_EQ(dsp_chaos_map_logistic_r(1.0f), 3.9999f);
    EXPECT_FLOAT_EQ(dsp_chaos_map_henon_a(1.0f), 1.0f);
    EXPECT_EQ(dsp_compressor_ratio(1.0f), 0.0f);  // infinite
    EXPECT_EQ(dsp_chaos_cellular_automaton_rule(1.0f), 232);
    // Out of range amounts stay inside the tables.
    EXPECT_FLOAT_EQ(dsp_noise_gate_seconds_for_hold(2.0f), 1.0f);
    EXPECT_FLOAT_EQ(dsp_noise_gate_seconds_for_hold(-1.0f), 0.001f);
    EXPECT_FLOAT_EQ(dsp_noise_gate_seconds_for_hold(NAN), 0.001f);
}

TEST(Dsp, InterpolationIsLinearBetweenEntries)
{
    EXPECT_NEAR(dsp_smoother_seconds_for_amount(0.25f), 0.1f, 0.001f);
    EXPECT_NEAR(dsp_smoother_seconds_for_amount(0.875f), 2.75f, 0.05f);
    EXPECT_FLOAT_EQ(dsp_compressor_ratio(0.375f), 1.75f);
    EXPECT_FLOAT_EQ(dsp_chaos_map_duffing_b(0.5f), 0.1f);
    EXPECT_NEAR(dsp_fmtof01(69.0f) * 48000.0f, 440.0f, 0.01f);
    EXPECT_NEAR(dsp_fmtof01(69.5f) * 48000.0f, 440.0f * std::pow(2.0f, 128.0f / 3060.0f), 0.01f);
}

} // namespace
