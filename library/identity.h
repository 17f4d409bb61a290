#pragma once
// The identity of a sound: a 128-bit hash of its 960 module bytes, in the stable byte-image form
// (value uids, not orders), with the patch colour byte left out. A colour is a label, not a sound,
// and so is the name: a renamed or recoloured copy is the same sound.
#include "patch/patch.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace morvane_library {

struct sound_hash_t
{
    uint8_t bytes[16];

    friend bool operator==(const sound_hash_t& a, const sound_hash_t& b);
    friend bool operator!=(const sound_hash_t& a, const sound_hash_t& b) { return !(a == b); }
};

// XXH3 128-bit of the module bytes without the colour byte.
sound_hash_t sound_hash(const synth_patch_t& patch);

// 32 lower-case hex digits, most significant byte first.
std::string hash_text(const sound_hash_t& hash);
// Reads 32 hex digits (either case); false on anything else.
bool hash_from_text(std::string_view text, sound_hash_t& hash);

// Where the colour sits in the 960 module bytes (the general module's colour parameter).
size_t colour_byte_offset();
// The patch colour as an order 0..8, and a copy of a patch with another colour and name.
uint8_t patch_colour(const synth_patch_t& patch);
void set_patch_colour(synth_patch_t& patch, uint8_t colour);

} // namespace morvane_library
