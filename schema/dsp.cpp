/*
 * Turns normalised 0..1 amounts into the units of a synthesizer, such as frequencies, seconds,
 * decibels and ratios. Float tables are read through dsp_table_interpolate, which holds the end
 * entries outside the range, while the LFO tables take an integer path that suits 32-bit phase
 * increments. The lerp-based curves do not clamp, so their callers must keep the amount in range.
 * No state is kept between calls.
 */
#include "schema/dsp.h"

#include <iterator>

namespace {

// Takes the table length from the array type. The guard drops the repeated end entry from the
// count, so six ratios give x = 4 * amount and amount 1 lands on the fifth.
template <size_t N>
float interpolate(float amount, const float (&table)[N], size_t guard = 1)
{
    return dsp_table_interpolate(amount, table, N - guard);
}

// Increment look-up of the LFO tables: 16-bit position, 8-bit index, 8-bit fraction. Unsigned
// throughout: half a step times the fraction needs more than 31 bits near the top of the table.
uint32_t lfo_lookup(const uint32_t (&table)[257], float amount)
{
    const uint32_t b = static_cast<uint32_t>(dsp_clamp01(amount) * 65535.0f) & 0xFFFFu;
    const uint32_t i = b >> 8;
    // Halving the step before the product leaves one more bit of room, and the shift by 7
    // completes the division by 256. A step of 512 at fraction 128 adds (256 * 128) >> 7 = 256,
    // half the step. Entries must not fall, because the difference is unsigned.
    return table[i] + ((((table[i + 1] - table[i]) >> 1) * (b & 255u)) >> 7);
}

float hz_for_increment(uint32_t increment)
{
    return static_cast<float>(increment) / 4294967295.0f * 1000.0f;
}

// Tables that end with a repeated last entry; the hold table has none.
constexpr float compressor_ratios[] = {1.0f, 1.5f, 2.0f, 5.0f, 64.0f, 64.0f};
constexpr float compressor_attack[] = {0.00001f, 0.001f, 0.01f, 1.0f, 1.0f};
constexpr float compressor_release[] = {0.001f, 0.1f, 1.0f, 3.0f, 3.0f};
constexpr float noise_gate_attack[] = {0.0001f, 0.05f, 0.1f, 0.15f, 0.15f};
constexpr float noise_gate_hold[] = {0.001f, 0.01f, 0.1f, 1.0f};
constexpr float noise_gate_release[] = {0.0001f, 0.005f, 0.1f, 1.0f, 1.0f};
constexpr float logistic_r[] = {2.0f, 2.5f, 3.0f, 3.44949f, 3.54409f, 3.54409f, 3.56995f, 3.82843f, 3.9999f, 3.9999f};
constexpr float tent_mu[] = {1.0f, 1.4142135f, 1.999f, 1.999f};
constexpr float duffing_b[] = {0.0f, 0.2f, 0.2f};
constexpr float henon_a[] = {1.4f, 1.0f, 1.0f};

// The elementary cellular automaton rules that are not mirror or complement images of a lower one.
constexpr uint8_t cellular_automaton_rules[] = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 18, 19, 22, 23, 24, 25, 26, 27, 28, 29, 30, 32,
    33, 34, 35, 36, 37, 38, 40, 41, 42, 43, 44, 45, 46, 50, 51, 54, 56, 57, 58, 60, 62, 72, 73, 74, 76,
    77, 78, 90, 94, 102, 104, 105, 106, 108, 110, 122, 126, 128, 130, 132, 134, 136, 138, 140, 142, 146,
    150, 152, 154, 156, 158, 160, 162, 164, 168, 170, 172, 178, 184, 188, 190, 200, 204, 220, 222, 232};
static_assert(std::size(cellular_automaton_rules) == 94);

} // namespace

float dsp_table_interpolate(float amount, const float* table, size_t count)
{
    const float x = static_cast<float>(count - 1) * amount;
    // Written as a negated comparison so that NaN, which is not greater than zero, also leaves
    // here before the cast.
    if (!(x > 0.0f))
        return table[0];
    const size_t i = static_cast<size_t>(x);
    if (i >= count - 1)
        return table[count - 1];
    // With the entries 1, 1.5, 2, 5, 64 and amount 0.6, x is 2.4 and the result is 2 + 3 * 0.4 =
    // 3.2.
    return table[i] + (table[i + 1] - table[i]) * (x - static_cast<float>(i));
}

float dsp_fmtof01(float note)
{
    if (!(note > 0.0f))
        note = 0.0f;
    if (note > 128.0f)
        note = 128.0f;
    // Splits note 69.5 into entry 69 and subsemitone step 128; the fraction is truncated, so pitch
    // moves in steps of 1/256 semitone.
    const int whole = static_cast<int>(note);
    int fraction = static_cast<int>(256.0f * (note - static_cast<float>(whole)));
    fraction = fraction > 255 ? 255 : fraction;
    return dsp_pitch_frequency[whole] * dsp_multiplier_subsemitone[fraction];
}

float dsp_filter_frequency(float amount) { return 1.5f * dsp_fmtof01(127.0f * amount); }

float dsp_envelope_lookup(const float* table, float amount) { return dsp_table_interpolate(amount, table, 257); }
float dsp_envelope_increment_lookup(float amount) { return dsp_envelope_lookup(dsp_envelope_increment, amount); }
float dsp_envelope_seconds_for_time(float amount)
{
    return 1.0f / (1000.0f * dsp_envelope_increment_lookup(amount));
}

uint32_t dsp_lfo_increment_lookup(float amount) { return lfo_lookup(dsp_lfo_increments, amount); }
uint32_t dsp_lfo_slow_increment_lookup(float amount) { return lfo_lookup(dsp_lfo_slow_increments, amount); }
float dsp_lfo_hz_for_rate(float amount) { return hz_for_increment(dsp_lfo_increment_lookup(amount)); }
float dsp_lfo_slow_hz_for_rate(float amount) { return hz_for_increment(dsp_lfo_slow_increment_lookup(amount)); }

float dsp_smoother_seconds_for_amount(float amount)
{
    // Uses 128 of the 129 entries, which puts amount v / 127 on entry v.
    return dsp_smoother_table_interpolate(amount, dsp_smoother_table_seconds, 128);
}

float dsp_compressor_ratio(float amount)
{
    const float r = interpolate(amount, compressor_ratios);
    // The exact comparison works because the top of the range returns the entry itself. Amount
    // 0.99 still gives a finite ratio of about 61.6.
    return r == 64.0f ? 0.0f : r;
}
float dsp_compressor_threshold(float amount) { return dsp_lerp(0.0f, 60.0f, (1.0f - amount) * (1.0f - amount)); }
float dsp_compressor_knee_width(float amount) { return dsp_lerp(0.0f, 18.0f, amount * amount); }
float dsp_compressor_seconds_for_attack(float amount)
{
    return amount == 0.0f ? 0.0f : interpolate(amount, compressor_attack);
}
float dsp_compressor_seconds_for_release(float amount) { return interpolate(amount, compressor_release); }

float dsp_noise_gate_seconds_for_attack(float amount) { return interpolate(amount, noise_gate_attack); }
// Guard 0 because all four hold entries are in use; dropping one would end the range at 0.1 s.
float dsp_noise_gate_seconds_for_hold(float amount) { return interpolate(amount, noise_gate_hold, 0); }
float dsp_noise_gate_seconds_for_release(float amount) { return interpolate(amount, noise_gate_release); }
float dsp_noise_gate_return(float amount) { return dsp_lerp(0.0f, 24.0f, amount * amount); }

float dsp_chaos_map_logistic_r(float amount) { return interpolate(amount, logistic_r); }
float dsp_chaos_map_tent_mu(float amount) { return interpolate(amount, tent_mu); }
float dsp_chaos_map_duffing_b(float amount) { return interpolate(amount, duffing_b); }
float dsp_chaos_map_henon_a(float amount) { return interpolate(amount, henon_a); }
uint8_t dsp_chaos_cellular_automaton_rule(float amount)
{
    // The factor must stay one less than the rule count. Truncation means that only amount 1
    // reaches the last rule, 232.
    const float x = 93.0f * dsp_clamp01(amount);
    return cellular_automaton_rules[static_cast<size_t>(x)];
}

float dsp_bitcrusher_depth_bits(float amount) { return dsp_lerp(16.0f, 1.0f, amount); }
float dsp_bitcrusher_reduction_samples(float amount) { return 47.0f * amount + 1.0f; }
