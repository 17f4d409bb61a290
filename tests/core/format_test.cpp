/*
 * Checks the functions that turn a 7-bit parameter value into display text. A table pins exact
 * texts, a sweep over formats and buffer sizes checks truncation, and the remaining tests cover
 * texts that depend on other bytes of the patch. Those last tests write module type and parameter
 * bytes straight into a slot of a zeroed 960-byte patch and then ask for the text, so an
 * expectation can depend on bytes left in the slot by earlier steps.
 */
#include "schema/format.h"
#include "schema/access.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// One expected text: type is used only in failure messages, while format is the function called
// with value. The fields are filled in order, the first two by F.
struct format_case
{
    const char* type;
    synth_metapatch_format_fn format;
    unsigned char value;
    const char* text;
};

// Expands to two initialisers, the id as a string and the function named after the same id, so a
// row such as {F(pan), 64, "Center"} fills all four fields.
#define F(id) #id, synth_metapatch_type_##id##_format

// Texts of every rule at its ends and where it changes pieces or precision.
const format_case cases[] = {
    {F(default), 0, "0%"}, {F(default), 64, "50%"}, {F(default), 126, "98%"}, {F(default), 127, "100%"},
    {F(volume), 127, "100%"}, {F(macro), 32, "25%"},
    {F(25percent), 127, "25%"}, {F(arpeggiator_gate), 64, "100%"}, {F(arpeggiator_gate), 127, "200%"},
    {F(gain), 127, "400%"},
    {F(bidirectional), 0, "-100%"}, {F(bidirectional), 64, "0%"}, {F(bidirectional), 126, "97%"},
    {F(bidirectional), 127, "100%"}, {F(mapping_amount), 96, "50%"},
    {F(pan), 0, "L 100%"}, {F(pan), 63, "L 2%"}, {F(pan), 64, "Center"}, {F(pan), 65, "R 2%"}, {F(pan), 127, "R 100%"},
    {F(bus_balance), 0, "Main 100 / 0 Aux"}, {F(bus_balance), 64, "Main 100 / 100 Aux"},
    {F(bus_balance), 127, "Main 0 / 100 Aux"},
    {F(pitch_semitone), 0, "-64 st"}, {F(pitch_semitone), 64, "0 st"}, {F(pitch_semitone), 127, "63 st"},
    {F(pitch_fine), 0, "-100 cents"}, {F(pitch_fine), 127, "100 cents"},
    {F(pitch_octave), 0, "-12.0 st"}, {F(pitch_octave), 64, "0.0 st"}, {F(pitch_octave), 127, "12.0 st"},
    {F(counter_steps), 0, "2"}, {F(counter_steps), 1, "2"}, {F(counter_steps), 2, "2"}, {F(counter_steps), 3, "3"},
    {F(filter_cutoff), 0, "12.26 Hz"}, {F(filter_cutoff), 64, "494.44 Hz"}, {F(filter_cutoff), 76, "988.88 Hz"},
    {F(filter_cutoff), 77, "1.05 kHz"}, {F(filter_cutoff), 127, "18.82 kHz"},
    {F(lfo_rate), 0, "0.07 Hz"}, {F(lfo_rate), 127, "149.98 Hz"}, {F(chorus_rate), 0, "0.07 Hz"},
    {F(envelope_time), 0, "0 ms"}, {F(envelope_time), 1, "2 ms"}, {F(envelope_time), 64, "522 ms"},
    {F(envelope_time), 127, "8.000 s"},
    {F(lfo_fade), 0, "Fade-out 8.000 s"}, {F(lfo_fade), 64, "Fade-in 0 ms"}, {F(lfo_fade), 127, "Fade-in 8.000 s"},
    {F(delay_time), 0, "0.00 ms"}, {F(delay_time), 1, "7.87 ms"}, {F(delay_time), 2, "15.7 ms"},
    {F(delay_time), 12, "94.5 ms"}, {F(delay_time), 13, "102 ms"}, {F(delay_time), 64, "504 ms"},
    {F(delay_time), 126, "992 ms"}, {F(delay_time), 127, "1.000 s"},
    {F(chorus_time), 0, "0.00 ms"}, {F(chorus_time), 127, "26.5 ms"},
    {F(pitch_shifter_time), 0, "20 ms"}, {F(pitch_shifter_time), 127, "1.000 s"},
    {F(glide_time), 0, "0 ms"}, {F(glide_time), 127, "5.000 s"},
    {F(compressor_attack_time), 0, "0.00 ms"}, {F(compressor_attack_time), 127, "1.0 s"},
    {F(compressor_release_time), 0, "1.00 ms"}, {F(compressor_release_time), 127, "3.0 s"},
    {F(noise_gate_attack_time), 0, "0.10 ms"}, {F(noise_gate_attack_time), 127, "150 ms"},
    {F(noise_gate_hold_time), 0, "1.00 ms"}, {F(noise_gate_hold_time), 127, "1.0 s"},
    {F(noise_gate_release_time), 127, "1.0 s"},
    {F(slow_lfo_period), 0, "Every second"}, {F(slow_lfo_period), 1, "Every 1.09s"},
    {F(slow_lfo_period), 51, "Every 1m36s"}, {F(slow_lfo_period), 64, "Every 5m7s"},
    {F(slow_lfo_period), 96, "Every 1h29m"}, {F(slow_lfo_period), 127, "Every day"},
    {F(compressor_ratio), 0, "1:1"}, {F(compressor_ratio), 64, "2.00:1"}, {F(compressor_ratio), 101, "14:1"},
    {F(compressor_ratio), 127, "inf:1"},
    {F(compressor_threshold), 0, "-inf dB"}, {F(compressor_threshold), 75, "-10 dB"},
    {F(compressor_threshold), 76, "-9.90 dB"}, {F(compressor_threshold), 127, "0 dB"},
    {F(compressor_knee_width), 127, "18.0 dB"}, {F(noise_gate_hysteresis), 127, "24.0 dB"},
    {F(fm_operator_scale), 0, "1"}, {F(fm_operator_scale), 127, "100"},
    {F(tonewheel_organ_drawbar), 64, "4.0"}, {F(tonewheel_organ_drawbar), 127, "8.0"},
    {F(arpeggiator_offset), 0, "-8"}, {F(arpeggiator_offset), 56, "-1"}, {F(arpeggiator_offset), 57, "0"},
    {F(arpeggiator_offset), 127, "8"},
    {F(mirel_wtbl_wavetable), 0, "01. Male"}, {F(mirel_wtbl_wavetable), 7, "02. Female"},
    {F(mirel_wtbl_wavetable), 127, "20. Bell"},
    {F(va_waveform), 0, "Sine"}, {F(va_waveform), 1, "Sine/Tri. 97/03"}, {F(va_waveform), 32, "Tri."},
    {F(va_waveform), 64, "Saw"}, {F(va_waveform), 96, "Sqr."}, {F(va_waveform), 126, "Sqr./Pulse 06/94"},
    {F(va_waveform), 127, "Pulse"},
    {F(chaotic_map_equation), 0, "Duffing (b=0.00)"}, {F(chaotic_map_equation), 25, "Duffing (b=0.20)"},
    {F(chaotic_map_equation), 26, "Duff./Ggbr. 98/02"}, {F(chaotic_map_equation), 51, "Gingerbreadman"},
    {F(chaotic_map_equation), 76, "Bernoulli"}, {F(chaotic_map_equation), 101, "Bern./Henon 05/95"},
    {F(chaotic_map_equation), 102, "Henon (a=1.01)"}, {F(chaotic_map_equation), 127, "Henon (a=1.40)"},
    {F(logistic_map_r), 0, "2.00000"}, {F(logistic_map_r), 127, "3.99990"},
    {F(tent_map_mu), 0, "1.000"}, {F(tent_map_mu), 127, "1.999"},
    {F(cellular_automaton_rule), 0, "0"}, {F(cellular_automaton_rule), 127, "232"},
    {F(cellular_automaton_initial_state), 31, "Cell 31 only"}, {F(cellular_automaton_initial_state), 32, "Random (seed 0)"},
    {F(cellular_automaton_initial_state), 127, "Random (seed 95)"},
    {F(cellular_automaton_cell), 127, "31"},
    {F(euclidean_sequencer_steps), 0, "2"}, {F(euclidean_sequencer_steps), 127, "64"},
    {F(hexadecimal_sequencer_digit), 0, "0x0"}, {F(hexadecimal_sequencer_digit), 80, "0xA"},
    {F(hexadecimal_sequencer_digit), 127, "0xF"},
    {F(bouncing_ball_initial_height), 0, "Current"}, {F(bouncing_ball_initial_height), 64, "50%"},
    {F(bitcrusher_depth), 0, "16.00 bits"}, {F(bitcrusher_depth), 127, "1.00 bit"},
    {F(bitcrusher_reduction), 0, "1.00x"}, {F(bitcrusher_reduction), 127, "48.00x"},
};

#undef F

// Zero-filled because it has static storage. The table and the sweep pass this same patch and the
// same coordinates to every format, so a text that depends on other parameters is seen there only
// with zeros in them.
unsigned char no_patch[960];
const synth_metapatch_param_coords_t no_coords{};

TEST(DisplayFormat, WritesTheExactTextOfEachRule)
{
    for (const format_case& c : cases)
    {
        char out[256];
        const int length = c.format(out, sizeof out, c.value, no_coords, no_patch);
        EXPECT_STREQ(out, c.text) << c.type << " at " << int(c.value);
        EXPECT_EQ(length, int(std::strlen(c.text))) << c.type << " at " << int(c.value);
    }
}

// Every format, every value, every buffer size up to the text's own: a terminated prefix, nothing
// written past the buffer, and the full length returned.
TEST(DisplayFormat, SmallBuffersGetATerminatedPrefixAndTheFullLength)
{
    // The type list is a macro that takes three macros. Only entries handed to the first become
    // functions here; NONE swallows the others, so a type added to that first group is swept
    // without a change to the test.
    const synth_metapatch_format_fn formats[] = {
#define FORMAT_OF(id, ...) synth_metapatch_type_##id##_format,
#define NONE(...)
        SYNTH_METAPATCH_TYPES(FORMAT_OF, NONE, NONE)
#undef FORMAT_OF
#undef NONE
    };
    for (const synth_metapatch_format_fn format : formats)
        for (int v = 0; v < 128; ++v)
        {
            char full[256];
            const int length = format(full, sizeof full, static_cast<unsigned char>(v), no_coords, no_patch);
            ASSERT_EQ(length, int(std::strlen(full)));
            ASSERT_GT(length, 0);
            // Runs from no buffer at all to one with exact room for text and terminator. For "50%"
            // the sizes are 0 to 4: size 3 must give "50" and size 4 the whole text.
            for (size_t size = 0; size <= size_t(length) + 1; ++size)
            {
                // The text has at most 255 characters, so size reaches 256 at most and out[size]
                // below stays inside the array.
                char out[258];
                std::memset(out, '#', sizeof out);
                ASSERT_EQ(format(out, size, static_cast<unsigned char>(v), no_coords, no_patch), length);
                // Size 0 is split off because size - 1 would wrap to the largest size_t and claim
                // that the full text was kept.
                const size_t kept = size == 0 ? 0 : std::min(size - 1, size_t(length));
                if (size > 0)
                {
                    ASSERT_EQ(std::string(out), std::string(full, kept)) << full << " in " << size;
                }
                // The first byte past the buffer must keep its fill; for size 0 that is out[0], so
                // even a lone terminator would be caught.
                ASSERT_EQ(out[size], '#') << full << " in " << size;
            }
        }
}

} // namespace

namespace {

// The proportion counts hits among the steps of its own slot.
TEST(DisplayFormat, EuclideanProportionReadsTheStepsOfItsSlot)
{
    unsigned char patch[960] = {};
    const synth_metapatch_param_coords_t coords{mod, 5, 3};
    // The steps value is byte 2 of the slot named by the same coords, so the formatter has to find
    // it through them.
    unsigned char* steps = synth_metapatch_slot_bytes(patch, coords.module_coords()) + 2;
    char out[32];
    *steps = 127;
    // Steps value 127 means 64 steps, so the full proportion gives 64 and the value 64, about
    // half, gives 32.
    synth_metapatch_type_euclidean_sequencer_proportion_format(out, sizeof out, 127, coords, patch);
    EXPECT_STREQ(out, "64");
    synth_metapatch_type_euclidean_sequencer_proportion_format(out, sizeof out, 64, coords, patch);
    EXPECT_STREQ(out, "32");
    *steps = 0;
    // Steps value 0 still means 2 steps, the lower limit, so the full proportion gives 2 rather
    // than 0.
    synth_metapatch_type_euclidean_sequencer_proportion_format(out, sizeof out, 127, coords, patch);
    EXPECT_STREQ(out, "2");
}

synth_metapatch_type_ordinal_value_format_data_t value_source_text(unsigned char order, unsigned char* patch)
{
    synth_metapatch_type_ordinal_value_format_data_t out{};
    // Both flags start out true, so an entry the formatter leaves alone reads as offered with its
    // default text, and a false flag must come from the formatter.
    out.use_defaults = out.available = true;
    synth_metapatch_type_value_source.ordinal_value_format(out, order, &synth_metapatch_type_value_source, patch);
    return out;
}

// Orders 12 to 27 stand for the 16 modulator slots, order minus 12 being the slot; 11 and 28 are
// the neighbours just outside. Order 14 is thus slot 2, shown as MOD3 because the text counts from
// one.
TEST(ValueSourceMenu, ModulatorOutputsFollowTheirSlots)
{
    unsigned char patch[960] = {};
    // Sources other than the modulator outputs keep their own texts.
    for (const unsigned char order : {0, 11, 28, 46})
    {
        const auto out = value_source_text(order, patch);
        EXPECT_TRUE(out.available && out.use_defaults) << int(order);
    }
    // An empty modulator slot is not offered.
    EXPECT_FALSE(value_source_text(12, patch).available);
    EXPECT_FALSE(value_source_text(27, patch).available);

    unsigned char* slot = synth_metapatch_slot_bytes(patch, {mod, 2});
    slot[0] = synth_metapatch_module_mod_xform;
    slot[1] = 2;  // Control A
    auto out = value_source_text(14, patch);
    EXPECT_TRUE(out.available);
    EXPECT_FALSE(out.use_defaults);
    EXPECT_STREQ(out.text, "MOD3 (Xform)");
    EXPECT_STREQ(out.detail, "Using Control A");
    slot[1] = 0;
    EXPECT_STREQ(value_source_text(14, patch).detail, "");

    slot[0] = synth_metapatch_module_mod_lerp;
    // One source set is enough for a detail, and the unset side reads 0; with both at 0 the detail
    // is empty.
    slot[1] = 0;
    slot[2] = 3;  // Control B
    EXPECT_STREQ(value_source_text(14, patch).detail, "0 <> Control B");
    slot[2] = 0;
    EXPECT_STREQ(value_source_text(14, patch).detail, "");

    // An LFO names its trigger only for the note triggers; counters name theirs.
    slot[0] = synth_metapatch_module_mod_lfo;
    // For the LFO the trigger is byte 2: 3 is a note trigger and is named, 5 is not and leaves the
    // detail empty.
    slot[2] = 3;
    out = value_source_text(14, patch);
    EXPECT_STREQ(out.text, "MOD3 (Advanced LFO)");
    EXPECT_STREQ(out.detail, "Note played");
    slot[2] = 5;
    EXPECT_STREQ(value_source_text(14, patch).detail, "");
    slot[0] = synth_metapatch_module_mod_count;
    // The counter takes its trigger from byte 1, so the 5 still in byte 2 from the LFO must not
    // matter.
    slot[1] = 3;
    EXPECT_STREQ(value_source_text(14, patch).detail, "On Note played");
    slot[1] = 26;  // no such trigger source
    EXPECT_STREQ(value_source_text(14, patch).detail, "");
}

} // namespace
