// Typed values: every value's own text names it again, and texts typed as a user would name the
// nearest value of their type.
#include "schema/value_text.h"
#include "schema/types.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const synth_metapatch_param_coords_t noCoords {};

std::string textOf(const synth_metapatch_type_t& type, unsigned char v, bool shortNames = false)
{
    char out[256];
    synth_metapatch_value_text(out, sizeof out, type, v, noCoords, nullptr, shortNames);
    return out;
}

unsigned lastOf(const synth_metapatch_type_t& type)
{
    return type.kind == synth_metapatch_kind_ordinal ? static_cast<unsigned>(type.ordinal_value_count - 1) : type.max;
}

// Parses `text` for `type` with `current` as the value shown before; -1 when refused.
int parse(const synth_metapatch_type_t& type, const char* text, unsigned char current = 0)
{
    unsigned char out = 0xEE;
    if (!synth_metapatch_value_parse(type, text, current, noCoords, nullptr, out))
        return out == 0xEE ? -1 : -2; // -2: refused but wrote its output
    return out;
}

} // namespace

// For every value type and every value: its text names it back when it is the current value,
// and from anywhere else names a value showing the same text (several bytes may show one text).
// Named values are also found by their short names.
TEST(ValueText, EveryValuesTextNamesItBack)
{
    for (const synth_metapatch_type_t* type : synth_metapatch_types) {
        for (unsigned v = type->min; v <= lastOf(*type); ++v) {
            const auto b = static_cast<unsigned char>(v);
            for (bool shortNames : { false, true }) {
                if (shortNames && type->kind != synth_metapatch_kind_ordinal)
                    continue;
                const std::string shown = textOf(*type, b, shortNames);
                ASSERT_FALSE(shown.empty()) << type->id << " " << v;
                if (!shortNames) {
                    ASSERT_EQ(parse(*type, shown.c_str(), b), int(v)) << type->id << " \"" << shown << "\"";
                }
                const int found = parse(*type, shown.c_str(), static_cast<unsigned char>(v > 0 ? 0 : lastOf(*type)));
                ASSERT_GE(found, 0) << type->id << " \"" << shown << "\"";
                ASSERT_EQ(textOf(*type, static_cast<unsigned char>(found), shortNames), shown) << type->id;
            }
        }
    }
}

// Texts as typed: other spellings, other units, numbers between two values' texts, and texts
// naming nothing.
TEST(ValueText, TypedTextsNameTheNearestValue)
{
    struct Case {
        const synth_metapatch_type_t& type;
        const char* text;
        unsigned char current;
        int expected; // -1: refused
    };
    const Case cases[] = {
        // Percentages: with or without the sign, spaces and beyond the range.
        { synth_metapatch_type_default, "70%", 0, 89 },
        { synth_metapatch_type_default, " 70 % ", 0, 89 },
        { synth_metapatch_type_default, "70", 0, 89 },
        { synth_metapatch_type_default, "100%", 0, 127 },
        { synth_metapatch_type_default, "500%", 0, 127 },
        { synth_metapatch_type_default, "-5%", 64, 0 },
        { synth_metapatch_type_bidirectional, "-100%", 64, 0 },
        { synth_metapatch_type_bidirectional, "+50%", 0, 96 },
        // Semitones and the balance's sides.
        { synth_metapatch_type_pitch_semitone, "-12 st", 64, 52 },
        { synth_metapatch_type_pitch_semitone, "-12st", 64, 52 },
        { synth_metapatch_type_pitch_semitone, "7", 64, 71 },
        { synth_metapatch_type_pan, "Center", 0, 64 },
        { synth_metapatch_type_pan, "centre", 0, 64 },
        { synth_metapatch_type_pan, "0", 0, 64 },
        { synth_metapatch_type_pan, "L 100%", 64, 0 },
        { synth_metapatch_type_pan, "l100", 64, 0 },
        { synth_metapatch_type_pan, "-100%", 64, 0 },
        { synth_metapatch_type_pan, "R 100%", 64, 127 },
        // Times: seconds and milliseconds interchangeably; several bytes read "0 ms".
        { synth_metapatch_type_envelope_time, "8 s", 0, 127 },
        { synth_metapatch_type_envelope_time, "8000 ms", 0, 127 },
        { synth_metapatch_type_envelope_time, "522ms", 0, 64 },
        { synth_metapatch_type_envelope_time, "0.522 s", 0, 64 },
        { synth_metapatch_type_delay_time, "1 s", 0, 127 },
        { synth_metapatch_type_delay_time, "1000 ms", 0, 127 },
        { synth_metapatch_type_lfo_fade, "Fade-in 8 s", 64, 127 },
        { synth_metapatch_type_lfo_fade, "fade-out 8000ms", 64, 0 },
        // Frequencies: hertz and kilohertz alike.
        { synth_metapatch_type_filter_cutoff, "1.05 kHz", 0, 77 },
        { synth_metapatch_type_filter_cutoff, "1050 Hz", 0, 77 },
        { synth_metapatch_type_filter_cutoff, "18.82khz", 0, 127 },
        // Ratios and levels with words around the numbers.
        { synth_metapatch_type_compressor_ratio, "inf:1", 0, 127 },
        { synth_metapatch_type_compressor_ratio, "2:1", 0, 64 },
        { synth_metapatch_type_compressor_threshold, "-inf dB", 64, 0 },
        { synth_metapatch_type_compressor_threshold, "-10 dB", 0, 75 },
        { synth_metapatch_type_bus_balance, "main 100 / 100 aux", 0, 64 },
        // Named values of continuous types, by a part of their text.
        { synth_metapatch_type_mirel_wtbl_wavetable, "20. Bell", 0, 122 }, // the first byte showing it
        { synth_metapatch_type_mirel_wtbl_wavetable, "bell", 127, 127 },
        { synth_metapatch_type_slow_lfo_period, "every day", 0, 127 },
        { synth_metapatch_type_chaotic_map_equation, "gingerbreadman", 0, 51 },
        { synth_metapatch_type_va_waveform, "pulse", 0, 127 },
        // Integer and named types.
        { synth_metapatch_type_sequencer_steps, "16", 1, 16 },
        { synth_metapatch_type_sequencer_steps, "40", 1, 16 },
        { synth_metapatch_type_sequencer_steps, "0", 5, 1 },
        { synth_metapatch_type_lfo_shape, "Square", 0, 2 },
        { synth_metapatch_type_lfo_shape, "tri/saw", 0, 1 },
        { synth_metapatch_type_filter_ladder_mode, "hp2", 0, 5 },
        // Nothing named: refused, the output untouched.
        { synth_metapatch_type_default, "", 0, -1 },
        { synth_metapatch_type_default, "   ", 0, -1 },
        { synth_metapatch_type_default, "abc", 0, -1 },
        { synth_metapatch_type_default, "12 parsecs", 0, -1 },
        { synth_metapatch_type_envelope_time, "5 Hz", 0, -1 },
        { synth_metapatch_type_pitch_semitone, "x", 0, -1 },
        { synth_metapatch_type_lfo_shape, "Trapezoid", 0, -1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(parse(c.type, c.text, c.current), c.expected) << c.type.id << " \"" << c.text << "\"";
}
