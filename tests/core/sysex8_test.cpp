#include "link/core/sysex8.h"
#include "link/core/sysex8_envelope.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using bytes = std::vector<uint8_t>;

// An encoded byte takes at most two bytes, so double the input is enough room; the returned length
// then trims the buffer.
static bytes encode(const bytes& in)
{
    bytes out(2 * in.size());
    out.resize(sysex8_assemble(in.data(), in.size(), out.data()));
    return out;
}

// Decoding never lengthens the data, so the input size is enough room.
static bytes decode(const bytes& in)
{
    bytes out(in.size());
    out.resize(sysex8_parse(in.data(), in.size(), out.data(), out.size()));
    return out;
}

TEST(Sysex8, EncodesPrefixesAndHighBytes)
{
    // 0x61 is quoted as 61 61, while 0xE1 becomes 62 61: after a prefix, 0x61 is plain data.
    EXPECT_EQ(encode({0x61, 0x80, 0xE1, 0x05}), (bytes{0x61, 0x61, 0x62, 0x00, 0x62, 0x61, 0x05}));
    EXPECT_EQ(encode({0x62, 0x60, 0x63, 0x7F, 0xFF}), (bytes{0x61, 0x62, 0x60, 0x63, 0x7F, 0x62, 0x7F}));
    EXPECT_TRUE(encode({}).empty());
}

TEST(Sysex8, EveryByteValueRoundTripsAsSevenBitData)
{
    bytes all(256);
    for (int i = 0; i < 256; ++i)
        all[i] = static_cast<uint8_t>(i);
    const bytes encoded = encode(all);
    // 126 + 2 * 2 + 128 * 2 = 386.
    EXPECT_EQ(encoded.size(), 386u); // 126 unchanged, 2 quoted, 128 with the high-bit prefix
    for (uint8_t b : encoded)
        EXPECT_LT(b, 0x80);
    EXPECT_EQ(decode(encoded), all);
}

TEST(Sysex8, RandomDataRoundTrips)
{
    std::mt19937 rng(1);
    for (int round = 0; round < 200; ++round) {
        bytes data(rng() % 300);
        // About a quarter of the bytes are forced to 0x61 or 0x62, so that prefix values and runs
        // of them turn up often.
        for (uint8_t& b : data)
            b = static_cast<uint8_t>(rng() % 4 == 0 ? 0x61 + rng() % 2 : rng());
        EXPECT_EQ(decode(encode(data)), data);
    }
}

// The rule of the header, one byte at a time.
static bytes encode_by_rule(const bytes& in)
{
    bytes out;
    for (uint8_t b : in) {
        if (b == 0x61 || b == 0x62)
            out.insert(out.end(), {0x61, b});
        else if (b & 0x80)
            out.insert(out.end(), {0x62, static_cast<uint8_t>(b & 0x7F)});
        else
            out.push_back(b);
    }
    return out;
}

// The encoder looks at 32 and at eight bytes together: every byte value at every place of a
// block, in inputs whose length is and is not a multiple of eight or 32, and next to the values
// around the prefixes, is encoded as the rule says.
TEST(Sysex8, EveryByteValueAtEveryPlaceOfABlockIsEncodedByTheRule)
{
    for (size_t length : {1, 7, 8, 9, 16, 21, 32, 41, 72}) {
        for (uint8_t filler : {0x00, 0x60, 0x63, 0x7F, 0x21}) {
            for (size_t at = 0; at < length; ++at) {
                for (int v = 0; v < 256; ++v) {
                    bytes data(length, filler);
                    data[at] = static_cast<uint8_t>(v);
                    ASSERT_EQ(encode(data), encode_by_rule(data)) << "length " << length << " at " << at << " value " << v;
                }
            }
        }
    }
    std::mt19937 rng(2);
    for (int round = 0; round < 500; ++round) {
        bytes data(rng() % 100);
        for (uint8_t& b : data)
            b = static_cast<uint8_t>(rng() % 3 == 0 ? rng() : 0x5E + rng() % 6);
        ASSERT_EQ(encode(data), encode_by_rule(data));
    }
}

// The decoding rule, one byte at a time: the whole decoded length, of which at most
// `capacity` bytes are written.
static bytes decode_by_rule(const bytes& in, size_t capacity, size_t& length)
{
    bytes out;
    length = 0;
    for (size_t i = 0; i < in.size(); ++i) {
        uint8_t b = in[i];
        if (b == 0x61 || b == 0x62) {
            if (++i == in.size())
                break;
            b = b == 0x61 ? in[i] : static_cast<uint8_t>(in[i] | 0x80);
        }
        if (length++ < capacity)
            out.push_back(b);
    }
    return out;
}

// The decoder also looks at eight bytes together: a prefix (or a byte after one) at every place
// of a block, lengths around multiples of eight, and capacities that end inside a block, before
// it and past the end, all decode as the rule says and write nothing beyond the capacity.
TEST(Sysex8, EveryPrefixAtEveryPlaceIsDecodedByTheRule)
{
    const auto check = [](const bytes& in, size_t capacity) {
        size_t expected_length = 0;
        const bytes expected = decode_by_rule(in, capacity, expected_length);
        bytes out(capacity + 8, 0xAA);
        const size_t length = sysex8_parse(in.data(), in.size(), out.data(), capacity);
        ASSERT_EQ(length, expected_length);
        ASSERT_EQ(bytes(out.begin(), out.begin() + ptrdiff_t(expected.size())), expected);
        ASSERT_EQ(bytes(out.begin() + ptrdiff_t(expected.size()), out.end()), bytes(out.size() - expected.size(), 0xAA));
    };
    for (size_t length : {1, 7, 8, 9, 16, 17, 23}) {
        for (size_t at = 0; at < length; ++at) {
            for (uint8_t v : {0x61, 0x62, 0x60, 0x63, 0x80, 0xE1, 0xE2}) {
                bytes data(length, 0x21);
                data[at] = v;
                if (at + 1 < length)
                    data[at + 1] = 0x61;
                for (size_t capacity : {size_t{0}, size_t{3}, at, length - 1, length, length + 8})
                    check(data, capacity);
            }
        }
    }
    std::mt19937 rng(4);
    for (int round = 0; round < 500; ++round) {
        bytes data(rng() % 100);
        for (uint8_t& b : data)
            b = static_cast<uint8_t>(rng() % 5 == 0 ? 0x61 + rng() % 2 : rng());
        check(data, rng() % 110);
    }
}

TEST(Sysex8, DecoderDropsATrailingPrefix)
{
    EXPECT_EQ(decode({0x10, 0x61}), bytes{0x10});
    EXPECT_EQ(decode({0x10, 0x62}), bytes{0x10});
    // The second 0x62 is data, not a new prefix: 0x62 with the high bit set is 0xE2.
    EXPECT_EQ(decode({0x62, 0x62}), bytes{0xE2});
}

TEST(Sysex8, DecoderReportsTheWholeLengthButWritesOnlyTheCapacity)
{
    const bytes in = {0x01, 0x62, 0x02, 0x03, 0x04};
    uint8_t out[5] = {0, 0, 0, 0xAA, 0xAA};
    // Four bytes decode but three fit. The 0xAA markers show that nothing is written past the
    // capacity, and the result of 4 tells the caller how much room is needed.
    EXPECT_EQ(sysex8_parse(in.data(), in.size(), out, 3), 4u);
    EXPECT_EQ(bytes(out, out + 5), (bytes{0x01, 0x82, 0x03, 0xAA, 0xAA}));
    // With capacity 0 the call just measures, so a null output is accepted.
    EXPECT_EQ(sysex8_parse(in.data(), in.size(), nullptr, 0), 4u);
}

TEST(Sysex8Envelope, WrapsThePayloadBetweenF0_71AndF7)
{
    uint8_t out[16];
    // The 0x71 tag is written as it is; encoding applies to the payload alone, which may be null
    // when its size is 0.
    EXPECT_EQ(bytes(out, out + sysex8_envelope_write(nullptr, 0, out)), (bytes{0xF0, 0x71, 0xF7}));
    const uint8_t payload[] = {0x86, 0x05};
    EXPECT_EQ(bytes(out, out + sysex8_envelope_write(payload, 2, out)), (bytes{0xF0, 0x71, 0x62, 0x06, 0x05, 0xF7}));
}

TEST(Sysex8Envelope, ReadsOnlyRemoteMessagesThatFit)
{
    uint8_t out[4] = {};
    size_t size = 99;
    const bytes remote = {0x71, 0x62, 0x06, 0x05};
    ASSERT_TRUE(sysex8_envelope_read(remote.data(), remote.size(), out, sizeof out, size));
    EXPECT_EQ(bytes(out, out + size), (bytes{0x86, 0x05}));

    const struct {
        bytes data;
        size_t capacity;
    } rejected[] = {
        {{0x71}, 4},                         // too short
        {{}, 4},                             // empty
        {{0x00, 0x21, 0x7F, 0x01}, 4},       // a handshake answer starts with the manufacturer identifier
        {{0x71, 1, 2, 3, 4, 5}, 4},          // decodes to more than the capacity
    };
    for (const auto& c : rejected) {
        // Set again for each row, because a rejected message must leave the caller's size
        // untouched.
        size = 99;
        EXPECT_FALSE(sysex8_envelope_read(c.data.data(), c.data.size(), out, c.capacity, size));
        EXPECT_EQ(size, 99u);
    }

    // Long enough to be accepted, but the unfinished prefix is dropped, so the read succeeds with
    // an empty payload.
    const bytes lone_prefix = {0x71, 0x61};
    ASSERT_TRUE(sysex8_envelope_read(lone_prefix.data(), lone_prefix.size(), out, sizeof out, size));
    EXPECT_EQ(size, 0u);
}
