#pragma once
// What a holder of the bank (the editor, or a synthesizer) says the bank holds, as text that two
// holders can be compared by, line by line.
#include "patch/patch.h"

#include <cstddef>

// Room for any text synth_bank_state_write writes.
inline constexpr size_t synth_bank_state_capacity = 8192;

// Writes one line "NNN C name" for each stored place (NNN the place from 1, C the colour order),
// then "current NNN C name" for the playing patch, followed by " modified" while it differs from
// its place. Returns the length written (terminated), 0 when it does not fit in `capacity`.
size_t synth_bank_state_write(const synth_patch_metadata_t (&stored)[synth_patch_bank_count],
                              const synth_patch_metadata_t& current, size_t place, bool modified, char* out,
                              size_t capacity);
