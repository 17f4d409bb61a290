#pragma once
#include <cstddef>
#include <cstdint>

// Conversions from normalised amounts (0..1) to the physical units the synthesizer uses, and the
// tables behind them. All single precision, all pure.

extern const float dsp_pitch_frequency[129];         // note number -> fraction of 48 kHz
extern const float dsp_multiplier_subsemitone[256];  // 1/256 semitone steps
extern const float dsp_envelope_increment[258];      // per-millisecond increments, x = 256 * amount
extern const uint32_t dsp_lfo_increments[257];       // phase increments per millisecond, 1/15 Hz .. 150 Hz
extern const uint32_t dsp_lfo_slow_increments[257];  // one cycle a day .. 1 Hz
extern const float dsp_smoother_table_seconds[129];  // glide seconds, x = 127 * amount

constexpr float dsp_lerp(float a, float b, float t) { return a + (b - a) * t; }
constexpr float dsp_clamp(float x, float low, float high) { return x < low ? low : (x > high ? high : x); }
constexpr float dsp_clamp01(float x) { return dsp_clamp(x, 0.0f, 1.0f); }

// Linear interpolation over the first `count` entries of `table` at x = (count - 1) * amount.
// The top of the range returns the last entry without reading beyond it; amounts below 0 (or NaN)
// return the first entry.
float dsp_table_interpolate(float amount, const float* table, size_t count);

inline float dsp_smoother_table_interpolate(float amount, const float* table, size_t count)
{
    return dsp_table_interpolate(amount, table, count);
}
inline float dsp_compressor_table_interpolate(float amount, const float* table, size_t count)
{
    return dsp_table_interpolate(amount, table, count);
}
inline float dsp_noise_gate_table_interpolate(float amount, const float* table, size_t count)
{
    return dsp_table_interpolate(amount, table, count);
}
inline float dsp_chaos_table_interpolate(float amount, const float* table, size_t count)
{
    return dsp_table_interpolate(amount, table, count);
}

// Note number 0..128 (fractional) -> frequency as a fraction of the 48 kHz sample rate.
float dsp_fmtof01(float note);
// Filter cutoff as a fraction of 48 kHz.
float dsp_filter_frequency(float amount);

float dsp_envelope_lookup(const float* table, float amount);
float dsp_envelope_increment_lookup(float amount);
float dsp_envelope_seconds_for_time(float amount);

uint32_t dsp_lfo_increment_lookup(float amount);
uint32_t dsp_lfo_slow_increment_lookup(float amount);
float dsp_lfo_hz_for_rate(float amount);
float dsp_lfo_slow_hz_for_rate(float amount);

float dsp_smoother_seconds_for_amount(float amount);

float dsp_compressor_ratio(float amount);  // 0 stands for infinity
float dsp_compressor_threshold(float amount);  // dB below full scale
float dsp_compressor_knee_width(float amount);  // dB
float dsp_compressor_seconds_for_attack(float amount);
float dsp_compressor_seconds_for_release(float amount);

float dsp_noise_gate_seconds_for_attack(float amount);
float dsp_noise_gate_seconds_for_hold(float amount);
float dsp_noise_gate_seconds_for_release(float amount);
float dsp_noise_gate_return(float amount);  // hysteresis in dB

float dsp_chaos_map_logistic_r(float amount);
float dsp_chaos_map_tent_mu(float amount);
float dsp_chaos_map_duffing_b(float amount);
float dsp_chaos_map_henon_a(float amount);
uint8_t dsp_chaos_cellular_automaton_rule(float amount);

float dsp_bitcrusher_depth_bits(float amount);
float dsp_bitcrusher_reduction_samples(float amount);
