/*
 * Packs a patch, cuts the colour byte out of its module bytes and hashes the rest into a 128-bit
 * identity, which also converts to and from hex text. One function computes the colour's offset
 * for the hash, the getter and the setter alike, so the byte that a recolouring writes is the byte
 * the hash skips.
 */
#include "library/identity.h"

#include "schema/access.h"

#include <cstring>
#include <xxhash.h>

namespace morvane_library {

bool operator==(const sound_hash_t& a, const sound_hash_t& b)
{
    return std::memcmp(a.bytes, b.bytes, sizeof a.bytes) == 0;
}

size_t colour_byte_offset()
{
    // The colour is a parameter of the general module in the general section's first slot.
    using general_t = synth_metapatch_access_general_general_t;
    return size_t(synth_metapatch_access_section_index[general]) +
           size_t(synth_metapatch_module_general_general) * synth_metapatch_general_slot_size + general_t::color_index;
}

sound_hash_t sound_hash(const synth_patch_t& patch)
{
    // The packed form holds the value uids, which survive a schema that reorders values.
    unsigned char packed[synth_patch_packed_size];
    unsigned char* cursor = packed;
    pack_patch(cursor, patch);
    // The module bytes are the tail of the packed form, so counting back from its end leaves out
    // whatever precedes them.
    const unsigned char* modules = packed + (synth_patch_packed_size - synth_patch_module_size);
    const size_t colour = colour_byte_offset();
    unsigned char bytes[synth_patch_module_size - 1];
    std::memcpy(bytes, modules, colour);
    // Closes the gap: with 960 module bytes and the colour at offset c, c bytes and then 959 - c
    // bytes are copied.
    std::memcpy(bytes + colour, modules + colour + 1, synth_patch_module_size - colour - 1);
    const XXH128_canonical_t canonical = [&] {
        XXH128_canonical_t c;
        // The canonical form is big-endian, so the stored bytes and their text do not depend on
        // the machine's byte order.
        XXH128_canonicalFromHash(&c, XXH3_128bits(bytes, sizeof bytes));
        return c;
    }();
    sound_hash_t hash;
    static_assert(sizeof hash.bytes == sizeof canonical.digest);
    std::memcpy(hash.bytes, canonical.digest, sizeof hash.bytes);
    return hash;
}

std::string hash_text(const sound_hash_t& hash)
{
    static const char digits[] = "0123456789abcdef";
    std::string text(32, '0');
    for (size_t i = 0; i < 16; ++i) {
        // High nibble first: byte 0x3F gives "3f".
        text[2 * i] = digits[hash.bytes[i] >> 4];
        text[2 * i + 1] = digits[hash.bytes[i] & 15];
    }
    return text;
}

bool hash_from_text(std::string_view text, sound_hash_t& hash)
{
    const auto digit = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    };
    if (text.size() != 32)
        return false;
    // Digits are decoded into a local, so a bad digit halfway leaves the caller's hash as it was.
    sound_hash_t out;
    for (size_t i = 0; i < 16; ++i) {
        const int high = digit(text[2 * i]), low = digit(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return false;
        out.bytes[i] = uint8_t(high * 16 + low);
    }
    hash = out;
    return true;
}

uint8_t patch_colour(const synth_patch_t& patch)
{
    return patch.modules[colour_byte_offset()];
}

void set_patch_colour(synth_patch_t& patch, uint8_t colour)
{
    patch.modules[colour_byte_offset()] = colour;
}

} // namespace morvane_library
