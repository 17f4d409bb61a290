#pragma once
#include <cstddef>
#include <cstdint>

#include "patch/patch.h"

// Patch and bank files and the names the editor gives them.
//
// A patch file holds the patch SysEx messages of one patch (64 bytes at most each) back to back;
// on reading it may also be a bare patch block. A bank file holds a bank block.

inline constexpr size_t synth_patch_file_capacity = 4096;      // room for any patch file written
inline constexpr size_t synth_patch_file_sysex_capacity = 4096; // longest SysEx message read
inline constexpr size_t synth_bank_file_size = synth_patch_bank_block_size;  // a bank file written
inline constexpr size_t synth_bank_file_read_size = synth_patch_bank_read_size;  // needed to read one

// Writes the patch SysEx messages of `patch` back to back into `out`; returns the bytes written,
// 0 when they do not fit in `capacity`.
size_t synth_patch_file_write(const synth_patch_t& patch, uint8_t* out, size_t capacity);

// Reads a patch file: a bare patch block when the data holds at least 1024 bytes and starts with
// a readable block; otherwise the first complete patch of its patch SysEx messages, where a last
// message that lacks the last-piece flag still completes the patch. False, `patch` untouched,
// when the data holds no patch.
bool synth_patch_file_read(const uint8_t* data, size_t size, synth_patch_t& patch);

// Writes the bank block of `patches` (synth_bank_file_size bytes) and returns its size.
size_t synth_bank_file_write(const synth_patch_t (&patches)[synth_patch_bank_count], uint8_t* out);

// Reads a bank file; false, `patches` untouched, when it is too short or not a bank block.
bool synth_bank_file_read(synth_patch_t (&patches)[synth_patch_bank_count], const uint8_t* data, size_t size);

// What a file name says a file holds, by its ending in any case: ".morvane-bank" a bank,
// ".morvane-patch" or ".syx" (so also ".morvane-patch.syx") a patch.
enum class synth_file_kind : uint8_t { other, patch, bank };
synth_file_kind synth_file_kind_of(const char* name, size_t length);

// Local time of day as file names carry it.
struct synth_file_time_t
{
    uint16_t year;  // 0..9999
    uint8_t month;  // 1..12
    uint8_t day;    // 1..31
    uint8_t hour;   // 0..23
    uint8_t minute; // 0..59
};

// Copies the UTF-8 text `name` into `out` without the characters a file name should not hold
// ("#@,;:<>*|?\/'()$^°& and the double quote); returns the length written (terminated; at most
// capacity - 1 bytes, never cutting a character).
size_t synth_file_name_clean(const char* name, char* out, size_t capacity);

// The name of a patch file: the cleaned name; "MorvanePatch" with `patch_number` + 1 when that is
// empty; then the time as "-YYYY-MM-DD-HHhMM" when the name was empty or `with_time` is set; then
// ".morvane-patch". Returns its length (terminated), 0 when it does not fit.
size_t synth_patch_file_name(const char* name, unsigned patch_number, const synth_file_time_t& time, bool with_time,
                             char* out, size_t capacity);

// Copies UTF-8 text into a patch name field (17 bytes): at most 15 bytes and never a part of a
// character. Returns the bytes copied.
size_t synth_patch_name_from_utf8(const char* text, char (&name)[synth_patch_name_size]);
