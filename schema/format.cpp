/*
 * Turns raw parameter bytes into the text shown for them. A rule in the unnamed namespace converts
 * the byte, often through a dsp conversion, and appends the result to a bounded text. The FORMAT
 * macro wraps a rule in an exported function that places the text on the caller's buffer and
 * returns its complete length, even if the buffer was too short. The euclidean proportion is
 * written out by hand because it also needs the step count from the patch.
 */
#include "schema/format.h"

#include "schema/convert.h"
#include "schema/dsp.h"
#include "schema/format_text.h"
#include "schema/metapatch.h"

#include <cmath>
#include <cstdint>

using text_t = synth_format_text_t;

void synth_format_hz(text_t& t, float hz)
{
    if (hz < 1000.0f)
        t.print("%.2f Hz", hz);
    else
        t.print("%.2f kHz", 0.001f * hz);
}

// Drops decimals as the time grows, so the text keeps about three digits: 0.005 gives "5.00 ms",
// 0.05 gives "50.0 ms" and 0.5 gives "500 ms".
void synth_format_short_time(text_t& t, float s)
{
    if (s < 0.01f)
        t.print("%.2f ms", 1000.0f * s);
    else if (s < 0.1f)
        t.print("%.1f ms", 1000.0f * s);
    else if (s < 1.0f)
        t.print("%.0f ms", 1000.0f * s);
    else
        t.print("%.3f s", s);
}

void synth_format_plain_time(text_t& t, float s)
{
    if (s < 1.0f)
        t.print("%.0f ms", 1000.0f * s);
    else
        t.print("%.3f s", s);
}

void synth_format_dynamics_time(text_t& t, float s)
{
    if (s >= 1.0f)
        return t.print("%.1f s", s);
    const float m = 1000.0f * s;
    if (m < 10.0f)
        t.print("%.2f ms", m);
    else if (m < 100.0f)
        t.print("%.1f ms", m);
    else
        t.print("%.0f ms", m);
}

namespace {

float over127(unsigned char v) { return static_cast<float>(v) / 127.0f; }

void percent(text_t& t, float p) { t.print("%.0f%%", p); }
void percent_100(text_t& t, unsigned char v) { percent(t, 100.0f * u7tof01e(v)); }
void percent_25(text_t& t, unsigned char v) { percent(t, 25.0f * u7tof01e(v)); }
void percent_200(text_t& t, unsigned char v) { percent(t, 200.0f * u7tof01e(v)); }
void percent_400(text_t& t, unsigned char v) { percent(t, 400.0f * u7tof01e(v)); }
void percent_bipolar(text_t& t, unsigned char v) { percent(t, 100.0f * u7tof11(v)); }

void pan(text_t& t, unsigned char v)
{
    const float p = 100.0f * u7tof11(v);
    // The letter carries the side, so the left value is negated to print without a minus sign.
    // Only an exact zero reads as Center.
    if (p < 0.0f)
        t.print("L %.0f%%", -p);
    else if (p > 0.0f)
        t.print("R %.0f%%", p);
    else
        t.print("Center");
}

void bus_balance(text_t& t, unsigned char v)
{
    const float b = u7tof11(v);
    // Each side stays at 100 until the balance moves away from it: b = 0 gives 100 / 100, 0.5
    // gives Main 50 / 100 Aux, and -0.5 gives Main 100 / 50 Aux.
    t.print("Main %.0f / %.0f Aux", 100.0f * (1.0f - dsp_clamp01(b)), 100.0f * dsp_clamp01(1.0f + b));
}

// The byte is promoted to int before the subtraction, so values below 64 come out negative: 52
// gives "-12 st".
void pitch_semitone(text_t& t, unsigned char v) { t.print("%d st", v - 64); }
void pitch_fine(text_t& t, unsigned char v) { t.print("%.0f cents", 100.0f * u7tof11(v)); }
void pitch_octave(text_t& t, unsigned char v) { t.print("%.1f st", 12.0f * u7tof11(v)); }
void counter_steps(text_t& t, unsigned char v) { t.print("%d", v < 2 ? 2 : v); }

void filter_cutoff(text_t& t, unsigned char v) { synth_format_hz(t, 48000.0f * dsp_filter_frequency(over127(v))); }
void lfo_rate(text_t& t, unsigned char v) { synth_format_hz(t, dsp_lfo_hz_for_rate(over127(v))); }
void chorus_rate(text_t& t, unsigned char v) { synth_format_hz(t, dsp_lfo_hz_for_rate(0.7f * static_cast<float>(v) / 127.0f)); }

void envelope_time(text_t& t, unsigned char v)
{
    const float s = dsp_envelope_seconds_for_time(over127(v));
    if (s < 1.0f)
        t.print("%.0f ms", s <= 0.002f ? 0.0f : 1000.0f * s); // the 2 ms floor reads as 0
    else
        t.print("%.3f s", s);
}

void lfo_fade(text_t& t, unsigned char v)
{
    const float b = u7tof11(v);
    t.print(b < 0.0f ? "Fade-out " : "Fade-in ");
    // Converts the magnitude back to a byte so that envelope_time can format it; its text is
    // appended after the word printed above.
    envelope_time(t, u7fromf01e(b < 0.0f ? -b : b));
}

void delay_time(text_t& t, unsigned char v) { synth_format_short_time(t, over127(v)); }
void chorus_time(text_t& t, unsigned char v) { synth_format_short_time(t, 0.0265f * static_cast<float>(v) / 127.0f); }
void pitch_shifter_time(text_t& t, unsigned char v)
{
    synth_format_plain_time(t, 0.02f + 0.98f * static_cast<float>(v) / 127.0f);
}
void glide_time(text_t& t, unsigned char v) { synth_format_plain_time(t, dsp_smoother_seconds_for_amount(over127(v))); }

template <float (*seconds)(float)>
void dynamics_time(text_t& t, unsigned char v)
{
    synth_format_dynamics_time(t, seconds(u7tof01e(v)));
}

void slow_lfo_period(text_t& t, unsigned char v)
{
    // The value is reversed, so higher bytes give slower rates and longer periods.
    const float h = dsp_lfo_slow_hz_for_rate(static_cast<float>(127 - v) / 127.0f);
    if (h <= 0.0f)
        return t.print("(disabled)");
    // Periods up to about 1.008 s are shown as one second.
    if (h >= 0.992126f)
        return t.print("Every second");
    const float period = 1.0f / h;
    // A period of 5025 s splits into 1 hour, 83 % 60 = 23 minutes and 45 seconds, and reads "Every
    // 1h23m".
    const int hours = static_cast<int>(period / 3600.0f);
    const int minutes = static_cast<int>(period / 60.0f) % 60;
    const float seconds = period - 3600.0f * static_cast<float>(hours) - 60.0f * static_cast<float>(minutes);
    t.print("Every ");
    if (hours == 24)
        return t.print("day");
    if (hours != 0)
        t.print("%dh", hours);
    if (hours != 0 || minutes != 0)
        t.print("%dm", minutes);
    // Seconds appear only below one hour: 95 s reads "Every 1m35s", while 2.5 s, under a minute,
    // keeps two decimals as "Every 2.50s".
    if (hours == 0 && minutes == 0)
        t.print("%.2fs", seconds);
    else if (hours == 0)
        t.print("%ds", static_cast<int>(seconds));
}

void compressor_ratio(text_t& t, unsigned char v)
{
    const float r = dsp_compressor_ratio(u7tof01e(v));
    // The lookup returns 0 for an infinite ratio, so this test has to come before the one for 1:1,
    // which 0 would also pass.
    if (r == 0.0f)
        t.print("inf:1");
    else if (r < 1.01f)
        t.print("1:1");
    else if (r < 10.0f)
        t.print("%.2f:1", r);
    else
        t.print("%.0f:1", r);
}

void compressor_threshold(text_t& t, unsigned char v)
{
    const float db = dsp_compressor_threshold(u7tof01e(v));
    // The threshold is a positive distance below full scale, and the minus sign sits in the format
    // strings. Zero is handled apart to avoid "-0.00 dB".
    if (db == 0.0f)
        t.print("0 dB");
    else if (db >= 60.0f)
        t.print("-inf dB");
    else if (db < 10.0f)
        t.print("-%.2f dB", db);
    else
        t.print("-%.0f dB", db);
}

void compressor_knee_width(text_t& t, unsigned char v) { t.print("%.1f dB", dsp_compressor_knee_width(u7tof01e(v))); }
void noise_gate_hysteresis(text_t& t, unsigned char v) { t.print("%.1f dB", dsp_noise_gate_return(u7tof01e(v))); }
void fm_operator_scale(text_t& t, unsigned char v) { t.print("%.0f", 1.0f + 99.0f * u7tof01e(v)); }
void tonewheel_organ_drawbar(text_t& t, unsigned char v) { t.print("%.1f", 8.0f * u7tof01e(v)); }

void arpeggiator_offset(text_t& t, unsigned char v)
{
    const float o = 8.0f * u7tof11(v);
    // Offsets between -1 and 1 read as 0, where rounding alone would turn 0.75 into 1.
    if (std::fabs(o) < 1.0f)
        t.print("0");
    else
        t.print("%.0f", o);
}

constexpr const char* wavetable_names[20] = {
    "01. Male", "02. Female", "03. Choir", "04. Space voice", "05. Tampura", "06. Shamus", "07. Swept string",
    "08. Bowed", "09. Cello", "10. Vibes", "11. Slap", "12. Piano", "13. Organ!", "14. Waves!", "15. Digital",
    "16. Drone 1", "17. Drone 2", "18. Metallic", "19. Fantasy", "20. Bell"};

void mirel_wtbl_wavetable(text_t& t, unsigned char v)
{
    // The small offset puts an exact boundary in the lower wavetable: 20 * amount = 5 becomes 4.99
    // and picks index 4. It can also make x negative, hence the clamp to 0; the cap at 19 guards
    // the array's other end.
    const float x = 20.0f * u7tof01e(v) - 1.0f / 127.0f;
    const int n = x < 0.0f ? 0 : static_cast<int>(x);
    t.print("%s", wavetable_names[n > 19 ? 19 : n]);
}

// "A/B nn/nn": a crossfade between two named shapes.
void blend(text_t& t, const char* from, const char* to, float fraction)
{
    t.print("%s/%s %02.0f/%02.0f", from, to, (1.0f - fraction) * 100.0f, fraction * 100.0f);
}

void va_waveform(text_t& t, unsigned char v)
{
    static constexpr const char* shapes[5] = {"Sine", "Tri.", "Saw", "Sqr.", "Pulse"};
    // Values 0, 32, 64 and 96 name one shape, as does 127. The last needs its own index, since 127
    // / 32 is 3 and would give Sqr.
    if (v % 32 == 0 || v == 127)
        return t.print("%s", shapes[v == 127 ? 4 : v / 32]);
    const float b = 4.0f * u7tof01e(v);
    const int i = static_cast<int>(b);
    blend(t, shapes[i], shapes[i + 1], b - static_cast<float>(i));
}

void chaotic_map_equation(text_t& t, unsigned char v)
{
    static constexpr const char* pairs[5][2] = {{"", ""}, {"Duff.", "Ggbr."}, {"Ggbr.", "Bern."}, {"Bern.", "Henon"}, {"", ""}};
    // Splits the range into five sections; i is the section and f the position in it. The two end
    // sections show a map with its own parameter, the three between blend neighbours.
    const float a = 5.0f * u7tof01e(v);
    const int i = static_cast<int>(a);
    const float f = a - static_cast<float>(i);
    // Between the end sections, values 51 and 76 name a single map and the others blend two: a =
    // 2.25 reads "Ggbr./Bern. 75/25".
    if (v <= u7fromf01e(0.2f))
        t.print("Duffing (b=%.2f)", dsp_chaos_map_duffing_b(f));
    else if (v >= u7fromf01e(0.8f))
        t.print("Henon (a=%.2f)", dsp_chaos_map_henon_a(f));
    else if (v == 51)
        t.print("Gingerbreadman");
    else if (v == 76)
        t.print("Bernoulli");
    else
        blend(t, pairs[i][0], pairs[i][1], f);
}

void logistic_map_r(text_t& t, unsigned char v) { t.print("%.5f", dsp_chaos_map_logistic_r(u7tof01e(v))); }
void tent_map_mu(text_t& t, unsigned char v) { t.print("%.3f", dsp_chaos_map_tent_mu(u7tof01e(v))); }
void cellular_automaton_rule(text_t& t, unsigned char v)
{
    t.print("%u", static_cast<unsigned>(dsp_chaos_cellular_automaton_rule(u7tof01e(v))));
}
void cellular_automaton_initial_state(text_t& t, unsigned char v)
{
    // Values 0 to 31 pick the single starting cell; from 32 up the remainder is a seed, so 40
    // reads "Random (seed 8)".
    if (v >= 32)
        t.print("Random (seed %u)", static_cast<unsigned>(v - 32));
    else
        t.print("Cell %u only", static_cast<unsigned>(v));
}
void cellular_automaton_cell(text_t& t, unsigned char v) { t.print("%.0f", 31.0f * u7tof01e(v)); }

// Maps the amount to 2..64 steps. The step count and the proportion formatters both use it, so
// their texts share the same scale.
float euclidean_steps(unsigned char steps) { return 62.0f * u7tof01e(steps) + 2.0f; }
void euclidean_sequencer_steps(text_t& t, unsigned char v) { t.print("%u", static_cast<unsigned>(euclidean_steps(v))); }

// Eight neighbouring values share a digit, so 0..127 covers 0x0 to 0xF.
void hexadecimal_sequencer_digit(text_t& t, unsigned char v) { t.print("0x%X", static_cast<unsigned>(v / 8)); }

void bouncing_ball_initial_height(text_t& t, unsigned char v)
{
    if (v == 0)
        t.print("Current");
    else
        percent_100(t, v);
}

void bitcrusher_depth(text_t& t, unsigned char v)
{
    const float d = dsp_bitcrusher_depth_bits(u7tof01e(v));
    t.print("%.2f bit%s", d, d >= 2.0f ? "s" : "");
}
void bitcrusher_reduction(text_t& t, unsigned char v) { t.print("%.2fx", dsp_bitcrusher_reduction_samples(u7tof01e(v))); }

} // namespace

// Defines the exported formatter for one type id. Pasting the id behind a prefix lets even
// 25percent form a valid name. The coordinates and the patch stay unnamed because these rules
// depend on the value alone.
#define FORMAT(id, rule)                                                                                  \
    int synth_metapatch_type_##id##_format(char* out, size_t size, unsigned char value,                   \
                                           const synth_metapatch_param_coords_t&, unsigned char*)         \
    {                                                                                                     \
        text_t t(out, size);                                                                              \
        rule(t, value);                                                                                   \
        return t.length();                                                                                \
    }

// Ids with the same display share a rule. Each id has to match a continuous row of the type list,
// from which format.h declares these functions.
FORMAT(default, percent_100)
FORMAT(volume, percent_100)
FORMAT(fx_dry_wet, percent_100)
FORMAT(macro, percent_100)
FORMAT(arpeggiator_swing, percent_100)
FORMAT(compressor_makeup_gain, percent_100)
FORMAT(25percent, percent_25)
FORMAT(arpeggiator_gate, percent_200)
FORMAT(gain, percent_400)
FORMAT(bidirectional, percent_bipolar)
FORMAT(keyfollow, percent_bipolar)
FORMAT(mapping_amount, percent_bipolar)
FORMAT(envelope_shape, percent_bipolar)
FORMAT(curve_amount, percent_bipolar)
FORMAT(booster_amount, percent_bipolar)
FORMAT(pan, pan)
FORMAT(bus_balance, bus_balance)
FORMAT(pitch_semitone, pitch_semitone)
FORMAT(pitch_fine, pitch_fine)
FORMAT(pitch_octave, pitch_octave)
FORMAT(counter_steps, counter_steps)
FORMAT(filter_cutoff, filter_cutoff)
FORMAT(lfo_rate, lfo_rate)
FORMAT(chorus_rate, chorus_rate)
FORMAT(envelope_time, envelope_time)
FORMAT(lfo_fade, lfo_fade)
FORMAT(delay_time, delay_time)
FORMAT(chorus_time, chorus_time)
FORMAT(pitch_shifter_time, pitch_shifter_time)
FORMAT(glide_time, glide_time)
FORMAT(compressor_attack_time, dynamics_time<dsp_compressor_seconds_for_attack>)
FORMAT(compressor_release_time, dynamics_time<dsp_compressor_seconds_for_release>)
FORMAT(noise_gate_attack_time, dynamics_time<dsp_noise_gate_seconds_for_attack>)
FORMAT(noise_gate_hold_time, dynamics_time<dsp_noise_gate_seconds_for_hold>)
FORMAT(noise_gate_release_time, dynamics_time<dsp_noise_gate_seconds_for_release>)
FORMAT(slow_lfo_period, slow_lfo_period)
FORMAT(compressor_ratio, compressor_ratio)
FORMAT(compressor_threshold, compressor_threshold)
FORMAT(compressor_knee_width, compressor_knee_width)
FORMAT(noise_gate_hysteresis, noise_gate_hysteresis)
FORMAT(fm_operator_scale, fm_operator_scale)
FORMAT(tonewheel_organ_drawbar, tonewheel_organ_drawbar)
FORMAT(arpeggiator_offset, arpeggiator_offset)
FORMAT(mirel_wtbl_wavetable, mirel_wtbl_wavetable)
FORMAT(va_waveform, va_waveform)
FORMAT(chaotic_map_equation, chaotic_map_equation)
FORMAT(logistic_map_r, logistic_map_r)
FORMAT(tent_map_mu, tent_map_mu)
FORMAT(cellular_automaton_rule, cellular_automaton_rule)
FORMAT(cellular_automaton_initial_state, cellular_automaton_initial_state)
FORMAT(cellular_automaton_cell, cellular_automaton_cell)
FORMAT(euclidean_sequencer_steps, euclidean_sequencer_steps)
FORMAT(hexadecimal_sequencer_digit, hexadecimal_sequencer_digit)
FORMAT(bouncing_ball_initial_height, bouncing_ball_initial_height)
FORMAT(bitcrusher_depth, bitcrusher_depth)
FORMAT(bitcrusher_reduction, bitcrusher_reduction)
#undef FORMAT

// The proportion of hits among the steps of its own slot (byte 2 of the slot holds the steps).
int synth_metapatch_type_euclidean_sequencer_proportion_format(char* out, size_t size, unsigned char value,
                                                               const synth_metapatch_param_coords_t& coords,
                                                               unsigned char* patch)
{
    constexpr size_t steps_param = 2;
    unsigned char steps = 0;
    // Each check protects a later access: the section index before its table entry is read, then
    // the slot number and the byte position. On failure, or without a patch, steps stays 0, the
    // lowest setting euclidean_steps accepts.
    if (patch && coords.section < synth_metapatch_section_count &&
        coords.module < synth_metapatch_section[coords.section].slot_count &&
        steps_param < synth_metapatch_section[coords.section].slot_size)
        steps = synth_metapatch_slot_bytes(patch, coords.module_coords())[steps_param];
    text_t t(out, size);
    // The cast truncates, so half of 9 steps shows 4.
    t.print("%u", static_cast<unsigned>(u7tof01e(value) * euclidean_steps(steps)));
    return t.length();
}
