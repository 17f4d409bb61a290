#pragma once
// The variation locks as one line of text for the settings file: "1:" then the lock bits in
// hexadecimal, ":", "t" or "-" for the module types and "n" or "-" for the name.

#include "patch/locks.h"

#include <cstddef>

inline constexpr size_t synth_patch_locks_text_size = 2 + 2 * sizeof(synth_patch_locks_t::bits) + 3 + 1;

// Writes the text, terminated, into `out`.
void synth_patch_locks_to_text(const synth_patch_locks_t& locks, char (&out)[synth_patch_locks_text_size]);
// Reads text written by synth_patch_locks_to_text; false, `locks` untouched, for anything else.
bool synth_patch_locks_from_text(const char* text, synth_patch_locks_t& locks);
