#pragma once
// Values as text, both ways: the text a control shows for a value of any value type, and the
// value a typed text names. Both work in caller buffers, allocate nothing and throw nothing.

#include "schema/records.h"

#include <cstddef>

// The text of `value` under `type`: the display format of a continuous type, the decimal number
// of an integer type, the name of a named value (its short name when `short_names` is set).
// Writes a NUL-terminated text cut to `size` and returns the length of the complete text; 0 when
// the value has no text (a named value out of the list, a continuous type without a format).
int synth_metapatch_value_text(char* out, size_t size, const synth_metapatch_type_t& type, unsigned char value,
                               const synth_metapatch_param_coords_t& coords, unsigned char* patch,
                               bool short_names = false);

// The value a typed text names, as the controls show values: "70%", "-12 st", "1.5 s", "1050 Hz",
// "L 30%", "Center", a name or short name. Letter case and spaces do not matter.
//  1. A text equal to the text of some values names the one of them nearest to `current`.
//  2. Otherwise the numbers in the text are compared with those of each value's text having the
//     same words and units (milliseconds count as seconds, kilohertz as hertz), or, for a bare
//     number, with the first number of every value's text; the nearest value wins, and of equally
//     near ones the one nearest to `current`.
//  3. A text without numbers names the value nearest to `current` whose text contains it.
// False when the text names no value (`out` is then left alone).
bool synth_metapatch_value_parse(const synth_metapatch_type_t& type, const char* text, unsigned char current,
                                 const synth_metapatch_param_coords_t& coords, unsigned char* patch,
                                 unsigned char& out);
