#pragma once
#include <cstddef>
#include <cstdint>

#include "patch/patch.h"

// Patch SysEx messages: a patch block, compressed with heatshrink and cut into SysEx messages
// that carry the manufacturer identifier (patch files, dragged patches):
//   F0, manufacturer identifier (3), 0x70, 0x10, flags, compressed bytes sysex8-encoded, F7
// The flags byte (not encoded) has the first-piece bit 0x01 and the last-piece bit 0x02.

inline constexpr size_t synth_patch_sysex_compressed_max = 1540;
inline constexpr uint8_t synth_patch_sysex_command = 0x70;
inline constexpr uint8_t synth_patch_sysex_subcommand = 0x10;
inline constexpr size_t synth_patch_sysex_header_size = 7; // F0 to the flags byte
inline constexpr size_t synth_patch_sysex_message_max = 64; // as in files and dragged patches

class synth_patch_sysex_writer
{
public:
    // Writes and compresses the patch's block.
    void reset(const synth_patch_t& patch);
    // Writes the next message into `out` (at most `capacity` bytes) and returns its length;
    // 0 when all have been written or the capacity holds no compressed byte (below 10).
    size_t process(uint8_t* out, size_t capacity);
    bool is_done() const { return emitted_ == size_; }

private:
    uint8_t compressed_[synth_patch_sysex_compressed_max] = {};
    size_t size_ = 0;
    size_t emitted_ = 0;
};

class synth_patch_sysex_reader
{
public:
    void reset();
    // Takes the data of one message from its flags byte on (after the manufacturer identifier,
    // the command byte and 0x10). True when it completed a valid patch, now in `patch`.
    // Data that would overflow the accumulation rejects the patch: the reader then ignores
    // messages until the next first piece.
    bool process(const uint8_t* data, size_t length, synth_patch_t& patch);

private:
    uint8_t accumulated_[synth_patch_sysex_compressed_max] = {};
    size_t size_ = 0;
    bool discarding_ = false;
};

// Finds the part of a SysEx message's data (the bytes between F0 and F7) that goes to the
// reader: true for at least 6 bytes starting with the manufacturer identifier, a command byte
// of 0x70, 0x71 or 0x72 and then 0x10; `body` and `body_length` then give the bytes from the
// flags byte on.
bool synth_patch_sysex_body(const uint8_t* data, size_t length, const uint8_t*& body, size_t& body_length);
