/*
 * Checks that a patch survives being compressed, cut into SysEx messages and put together again.
 * The writer is reset with a patch and called until it returns 0; each message then passes the
 * header check, which yields its body, and the reader collects bodies until one flagged as last
 * completes the patch. A body's first byte holds the flags, 0x01 for first and 0x02 for last, and
 * the reader relies on them to start, finish or discard a patch. The rejection tests bypass the
 * writer and build their pieces by hand.
 */
#include "link/core/patch_sysex.h"

#include "link/core/heatshrink.h"
#include "link/core/manufacturer.h"
#include "link/core/sysex8.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

using bytes = std::vector<uint8_t>;

namespace {

synth_patch_t named_patch(const char* name)
{
    // The zeroed struct together with the `- 1` guarantees a terminator even for a name that fills
    // the field.
    synth_patch_t patch{};
    std::strncpy(patch.name, name, sizeof patch.name - 1);
    return patch;
}

// What a patch looks like after travelling as a patch block.
synth_patch_t through_block(const synth_patch_t& patch)
{
    // Round trips are compared with this result, not with the input, so they demand exactly what
    // the block format itself preserves.
    uint8_t block[synth_patch_block_size];
    synth_patch_write(patch, block);
    synth_patch_t read{};
    EXPECT_TRUE(synth_patch_read(read, block, sizeof block));
    return read;
}

std::vector<bytes> messages_of(const synth_patch_t& patch, size_t capacity = synth_patch_sysex_message_max)
{
    synth_patch_sysex_writer writer;
    writer.reset(patch);
    std::vector<bytes> messages;
    uint8_t out[256];
    // A return of 0 ends the loop but does not prove success, since the writer also returns 0 when
    // the capacity is too small; is_done tells the two apart. `capacity` may not exceed the 256
    // bytes of `out`.
    while (size_t n = writer.process(out, capacity)) {
        EXPECT_LE(n, capacity);
        messages.emplace_back(out, out + n);
    }
    EXPECT_TRUE(writer.is_done());
    return messages;
}

// Feeds a message as the file reader does: its data between F0 and F7, then the body.
bool feed(synth_patch_sysex_reader& reader, const bytes& message, synth_patch_t& patch)
{
    const uint8_t* body = nullptr;
    size_t length = 0;
    EXPECT_TRUE(synth_patch_sysex_body(message.data() + 1, message.size() - 2, body, length));
    return reader.process(body, length, patch);
}

bool same(const synth_patch_t& a, const synth_patch_t& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A compressed stream sent as pieces of 28 bytes with the given flags; `last` marks the end.
std::vector<bytes> pieces_of(const uint8_t* stream, size_t length, bool last = true)
{
    std::vector<bytes> pieces;
    // A stream of 60 bytes gives pieces of 28, 28 and 4 with flags 0x01, 0 and 0x02; one that fits
    // a single piece gets 0x03. The `pieces.empty()` test makes an empty stream still yield one
    // piece.
    for (size_t at = 0; at < length || pieces.empty(); at += 28) {
        const size_t n = std::min<size_t>(28, length - at);
        bytes piece(1 + 2 * n);
        piece[0] = (at == 0 ? 0x01 : 0) | (last && at + n == length ? 0x02 : 0);
        piece.resize(1 + sysex8_assemble(stream + at, n, piece.data() + 1));
        pieces.push_back(piece);
    }
    return pieces;
}

} // namespace

TEST(PatchSysex, MessagesCarryHeaderFlagsAndAtMost64Bytes)
{
    const auto messages = messages_of(named_patch("Lead"));
    ASSERT_GE(messages.size(), 2u);
    for (size_t i = 0; i < messages.size(); ++i) {
        const bytes& m = messages[i];
        ASSERT_GE(m.size(), 9u);
        EXPECT_EQ(m.front(), 0xF0);
        EXPECT_EQ(m.back(), 0xF7);
        EXPECT_TRUE(std::equal(synth_manufacturer_id, synth_manufacturer_id + 3, m.begin() + 1));
        EXPECT_EQ(m[4], 0x70);
        EXPECT_EQ(m[5], 0x10);
        EXPECT_EQ(m[6], (i == 0 ? 0x01 : 0) | (i + 1 == messages.size() ? 0x02 : 0)) << i;
        // Between F0 and F7 a byte with its top bit set would be taken for a MIDI status byte and
        // break the message.
        for (size_t k = 1; k + 1 < m.size(); ++k)
            EXPECT_LT(m[k], 0x80);
    }
}

TEST(PatchSysex, OddCapacitiesAreNeverExceeded)
{
    // F0, three id bytes, two header bytes, the flags and F7 take 8 bytes, and one compressed byte
    // needs two more, so 10 is the smallest capacity that works and 9 yields nothing.
    for (size_t capacity : {10u, 11u, 65u, 101u})
        EXPECT_FALSE(messages_of(named_patch("Odd"), capacity).empty()) << capacity;
    synth_patch_sysex_writer writer;
    writer.reset(named_patch("Tiny"));
    uint8_t out[9];
    EXPECT_EQ(writer.process(out, sizeof out), 0u); // no room for a compressed byte
    EXPECT_FALSE(writer.is_done());
}

TEST(PatchSysex, PatchesRoundTrip)
{
    std::mt19937 rng(17);
    for (int round = 0; round < 20; ++round) {
        synth_patch_t patch = named_patch(round % 2 ? "Random" : "");
        for (auto& b : patch.modules)
            b = static_cast<uint8_t>(rng() % 3 == 0 ? rng() % 128 : 0);
        synth_patch_sysex_reader reader;
        synth_patch_t read{};
        const auto messages = messages_of(patch, 32 + rng() % 100);
        for (size_t i = 0; i < messages.size(); ++i)
            ASSERT_EQ(feed(reader, messages[i], read), i + 1 == messages.size()) << i;
        EXPECT_TRUE(same(read, through_block(patch)));
    }
}

TEST(PatchSysex, FileWithoutALastFlagIsCompletedByAnEmptyLastPiece)
{
    const synth_patch_t patch = named_patch("Unfinished");
    auto messages = messages_of(patch);
    messages.back()[6] &= ~0x02;
    synth_patch_sysex_reader reader;
    synth_patch_t read{};
    for (const bytes& m : messages)
        EXPECT_FALSE(feed(reader, m, read));
    // A body of flags alone: it adds no data and completes the patch from what has been collected
    // so far.
    const uint8_t last[] = {0x02};
    EXPECT_TRUE(reader.process(last, sizeof last, read));
    EXPECT_TRUE(same(read, through_block(patch)));
}

TEST(PatchSysex, StreamsThatDoNotDecompressToOneBlockAreRejected)
{
    uint8_t block[synth_patch_block_size + 76];
    synth_patch_write(named_patch("Long"), block);
    std::memset(block + synth_patch_block_size, 0x80, 76);
    uint8_t stream[1600];

    const struct {
        const char* what;
        size_t length;
        uint8_t tag;
    } cases[] = {
        {"one byte too long", synth_patch_block_size + 1, synth_patch_block_tag},
        {"much too long", sizeof block, synth_patch_block_tag},
        {"one byte short", synth_patch_block_size - 1, synth_patch_block_tag},
        {"wrong tag", synth_patch_block_size, synth_patch_bank_block_tag},
    };
    for (const auto& c : cases) {
        block[0] = c.tag;
        const size_t length = heatshrink_encode(block, c.length, stream, sizeof stream);
        synth_patch_sysex_reader reader;
        synth_patch_t read = named_patch("Untouched");
        // Accumulated with `|=`, so acceptance at any piece fails the case, not just at the last
        // one.
        bool accepted = false;
        for (const bytes& piece : pieces_of(stream, length))
            accepted |= reader.process(piece.data(), piece.size(), read);
        EXPECT_FALSE(accepted) << c.what;
        EXPECT_STREQ(read.name, "Untouched") << c.what;
    }
}

TEST(PatchSysex, OverflowRejectsThePatchUntilTheNextFirstPiece)
{
    synth_patch_sysex_reader reader;
    synth_patch_t read = named_patch("Untouched");
    const bytes first = {0x01, 0x10};
    const bytes filler(1 + 100, 0x20); // 100 bytes, no flags
    EXPECT_FALSE(reader.process(first.data(), first.size(), read));
    for (int i = 0; i < 16; ++i) // 1601 bytes in all: past 1540
        EXPECT_FALSE(reader.process(filler.data(), filler.size(), read));

    // The rest of the overflowing patch, even a valid-looking end, is ignored.
    uint8_t block[synth_patch_block_size];
    synth_patch_write(named_patch("Good"), block);
    uint8_t stream[1600];
    const size_t length = heatshrink_encode(block, sizeof block, stream, sizeof stream);
    auto pieces = pieces_of(stream, length);
    ASSERT_GE(pieces.size(), 2u);
    // Starts at 1 to leave out the piece with the first flag; with that piece the reader would
    // start over and accept the patch, as it does below.
    for (size_t i = 1; i < pieces.size(); ++i)
        EXPECT_FALSE(reader.process(pieces[i].data(), pieces[i].size(), read));
    EXPECT_STREQ(read.name, "Untouched");

    // A new first piece starts over.
    bool accepted = false;
    for (const bytes& piece : pieces)
        accepted = reader.process(piece.data(), piece.size(), read);
    EXPECT_TRUE(accepted);
    EXPECT_STREQ(read.name, "Good");
}

TEST(PatchSysex, BodyIsFoundOnlyBehindTheRightHeader)
{
    const uint8_t* id = synth_manufacturer_id;
    // 0x70 and 0x72 are both accepted before 0x10, 0x73 is not, and at least the flags byte must
    // follow the five header bytes.
    const struct {
        bytes data;
        bool found;
    } cases[] = {
        {{id[0], id[1], id[2], 0x70, 0x10, 0x03, 0x05}, true},
        {{id[0], id[1], id[2], 0x72, 0x10, 0x00}, true},
        {{id[0], id[1], id[2], 0x73, 0x10, 0x00}, false},
        {{id[0], id[1], id[2], 0x70, 0x11, 0x00}, false},
        {{id[0], id[1], id[2], 0x70, 0x10}, false},
        {{static_cast<uint8_t>(id[0] ^ 1), id[1], id[2], 0x70, 0x10, 0x00}, false},
        {{0x71, 0x10, 0x00, 0x00, 0x00, 0x00}, false},
    };
    for (const auto& c : cases) {
        const uint8_t* body = nullptr;
        size_t length = 0;
        EXPECT_EQ(synth_patch_sysex_body(c.data.data(), c.data.size(), body, length), c.found);
        if (c.found) {
            // The flags byte is part of the body: the first case has 7 bytes, 5 of them header,
            // which leaves a length of 2.
            EXPECT_EQ(body, c.data.data() + 5);
            EXPECT_EQ(length, c.data.size() - 5);
        }
    }
}
