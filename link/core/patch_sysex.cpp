/*
 * Carries a patch block through SysEx messages in both directions. The writer compresses the whole
 * block in reset, then each process call cuts off the next piece. The reader gathers decoded
 * pieces until one has the last-piece flag, then decompresses and parses them together. Pieces
 * carry no number, so they must arrive in order. synth_patch_sysex_body strips the prefix of an
 * incoming message and leaves what the reader takes.
 */
#include "link/core/patch_sysex.h"

#include "link/core/chop.h"
#include "link/core/heatshrink.h"
#include "link/core/manufacturer.h"
#include "link/core/sysex8.h"

static_assert(heatshrink_encoded_max(synth_patch_block_size) <= synth_patch_sysex_compressed_max);

void synth_patch_sysex_writer::reset(const synth_patch_t& patch)
{
    uint8_t block[synth_patch_block_size];
    synth_patch_write(patch, block);
    size_ = heatshrink_encode(block, sizeof block, compressed_, sizeof compressed_);
    emitted_ = 0;
}

size_t synth_patch_sysex_writer::process(uint8_t* out, size_t capacity)
{
    // A message of n compressed bytes takes at most 8 + 2n bytes.
    if (emitted_ == size_ || capacity < synth_patch_sysex_header_size + 3)
        return 0;
    // Takes off the header and the closing F7, then halves for the worst-case encoding: capacity
    // 10 or 11 gives one byte, 12 gives two. The guard above ensures at least one, so each message
    // makes progress.
    const size_t room = (capacity - synth_patch_sysex_header_size - 1) / 2;
    const size_t left = size_ - emitted_;
    const size_t n = room < left ? room : left;

    uint8_t flags = 0;
    if (emitted_ == 0)
        flags |= chop_flag_first;
    // A stream that fits one message gets both flags, 0x03.
    if (n == left)
        flags |= chop_flag_last;
    size_t length = 0;
    out[length++] = 0xF0;
    for (uint8_t b : synth_manufacturer_id)
        out[length++] = b;
    out[length++] = synth_patch_sysex_command;
    out[length++] = synth_patch_sysex_subcommand;
    out[length++] = flags;
    length += sysex8_assemble(compressed_ + emitted_, n, out + length);
    out[length++] = 0xF7;
    emitted_ += n;
    return length;
}

void synth_patch_sysex_reader::reset()
{
    size_ = 0;
    discarding_ = false;
}

bool synth_patch_sysex_reader::process(const uint8_t* data, size_t length, synth_patch_t& patch)
{
    if (length == 0)
        return false;
    const uint8_t flags = data[0];
    // A first piece always starts over, even in the middle of a patch or while discarding.
    if (flags & chop_flag_first)
        reset();
    else if (discarding_)
        return false;

    const size_t room = sizeof accumulated_ - size_;
    const size_t decoded = sysex8_parse(data + 1, length - 1, accumulated_ + size_, room);
    if (decoded > room) {
        size_ = 0;
        discarding_ = true;
        return false;
    }
    size_ += decoded;
    if (!(flags & chop_flag_last))
        return false;

    // One byte more than a block shows a stream that decompresses too long.
    uint8_t block[synth_patch_block_size + 1];
    const size_t block_length = heatshrink_decode(accumulated_, size_, block, sizeof block);
    // Cleared whether or not the block proves valid, so the next patch does not build on old
    // bytes.
    size_ = 0;
    return block_length == synth_patch_block_size && synth_patch_read(patch, block, block_length);
}

bool synth_patch_sysex_body(const uint8_t* data, size_t length, const uint8_t*& body, size_t& body_length)
{
    constexpr size_t prefix = synth_manufacturer_id_size + 2;
    if (length < prefix + 1 || !synth_manufacturer_id_matches(data, length))
        return false;
    const uint8_t command = data[synth_manufacturer_id_size];
    if (command < 0x70 || command > 0x72 || data[synth_manufacturer_id_size + 1] != synth_patch_sysex_subcommand)
        return false;
    // `body` points into `data`, so it lasts only as long as that buffer.
    body = data + prefix;
    body_length = length - prefix;
    return true;
}
