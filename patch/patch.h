#pragma once
#include <cstddef>
#include <cstdint>

// The patch record and its byte images.
//
// In memory every ordinal parameter holds the order of its value (the index in its type's list);
// every byte image holds the value's stable uid instead, so that stored patches survive a schema
// that inserts or reorders values.

inline constexpr size_t synth_patch_module_size = 960;    // module bytes of a patch
inline constexpr size_t synth_patch_name_size = 17;       // name field, always NUL-terminated
inline constexpr size_t synth_patch_name_capacity = 16;   // name bytes in a byte image
inline constexpr size_t synth_patch_packed_size = 977;    // one packed patch
inline constexpr size_t synth_patch_block_size = 1024;    // 'P', version, packed patch, padding
inline constexpr size_t synth_patch_block_read_size = 2 + synth_patch_packed_size;  // bytes a patch read needs
inline constexpr size_t synth_patch_metadata_read_size = 21;  // bytes a metadata read needs
inline constexpr size_t synth_patch_bank_count = 200;     // places in a bank
inline constexpr size_t synth_patch_bank_block_size = synth_patch_bank_count * synth_patch_block_size;
inline constexpr size_t synth_patch_bank_read_size = 2 + synth_patch_bank_count * synth_patch_packed_size;
inline constexpr uint8_t synth_patch_block_tag = 0x50;    // 'P'
inline constexpr uint8_t synth_patch_bank_block_tag = 0x42;  // 'B'
inline constexpr uint8_t synth_patch_padding = 0x80;      // unused bytes of byte images

struct synth_patch_t
{
    unsigned char modules[synth_patch_module_size];
    char name[synth_patch_name_size];
};
static_assert(sizeof(synth_patch_t) == 977);

// One bank place as the bank list shows it.
struct synth_patch_metadata_t
{
    char name[synth_patch_name_size];
    uint8_t color;  // order of the general module's colour, 0..8
};
static_assert(sizeof(synth_patch_metadata_t) == 18);

// Packed patch: name (16 bytes), a zero byte, the module bytes in uid form. Both advance `cursor`
// by 977 and return the bytes written or consumed.
size_t pack_patch(unsigned char*& cursor, const synth_patch_t& patch);
size_t unpack_patch(const unsigned char*& cursor, synth_patch_t& patch);

// Patch block: writes 1024 bytes and returns 1024.
size_t synth_patch_write(const synth_patch_t& patch, unsigned char* out);
// Reads a patch block of `size` bytes (979 are needed). False, `patch` untouched, on a wrong tag, a
// version newer than the schema's, or short input.
bool synth_patch_read(synth_patch_t& patch, const unsigned char* in, size_t size);
// Reads the name and colour of a patch block (21 bytes needed); a colour out of range reads as 0.
bool synth_patch_read_metadata(const unsigned char* in, size_t size, synth_patch_metadata_t& metadata);

// Bank block: writes 204 800 bytes and returns 204 800.
size_t synth_patch_bank_write(const synth_patch_t (&patches)[synth_patch_bank_count], unsigned char* out);
// Reads a bank block (195 402 bytes needed); false, `patches` untouched, as for a patch block.
bool synth_patch_bank_read(synth_patch_t (&patches)[synth_patch_bank_count], const unsigned char* in, size_t size);
// Reads place `index` of a bank block; false, `patch` untouched, also when `index` is 200 or more.
bool synth_patch_bank_read_patch(synth_patch_t& patch, size_t index, const unsigned char* in, size_t size);

synth_patch_metadata_t synth_patch_metadata(const synth_patch_t& patch);
synth_patch_metadata_t synth_patch_metadata_default();

// Built-in patches: "(empty)" and "(test)" are the small playable starting patch, the bypass
// patch has every slot at its defaults and the volume at 0.
synth_patch_t synth_patch_default();
synth_patch_t synth_patch_test();
synth_patch_t synth_patch_bypass();

// True for a patch that looks like an untouched default patch: its name, its colour and the slots
// a user edit most likely changes are those of the default; the other bytes are not looked at.
bool synth_patch_is_empty(const synth_patch_t& patch);
