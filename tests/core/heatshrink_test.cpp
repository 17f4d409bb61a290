#include "link/core/heatshrink.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using bytes = std::vector<uint8_t>;

static bytes encode(const bytes& in)
{
    bytes out(heatshrink_encoded_max(in.size()));
    out.resize(heatshrink_encode(in.data(), in.size(), out.data(), out.size()));
    return out;
}

static bytes decode(const bytes& in, size_t capacity)
{
    bytes out(capacity);
    out.resize(heatshrink_decode(in.data(), in.size(), out.data(), out.size()));
    return out;
}

// The encoder's choice spelled out directly: at each position the longest match of at least
// two bytes among distances 1..256 (zeros before the input), nearest first, else a literal.
static bytes reference_encode(const bytes& in)
{
    std::vector<bool> bits;
    auto put = [&](unsigned value, int count) {
        for (int i = count - 1; i >= 0; --i)
            bits.push_back((value >> i) & 1);
    };
    auto at = [&](long p) { return p < 0 ? uint8_t{0} : in[p]; };
    for (size_t i = 0; i < in.size();) {
        const size_t max_length = std::min<size_t>(16, in.size() - i);
        size_t best = 0, best_distance = 0;
        for (size_t d = 1; d <= 256; ++d) {
            size_t length = 0;
            while (length < max_length && at(long(i + length) - long(d)) == in[i + length])
                ++length;
            if (length > best) {
                best = length;
                best_distance = d;
            }
        }
        if (best >= 2) {
            put(0, 1);
            put(unsigned(best_distance - 1), 8);
            put(unsigned(best - 1), 4);
            i += best;
        } else {
            put(0x100 | in[i], 9);
            ++i;
        }
    }
    bytes out((bits.size() + 7) / 8);
    for (size_t i = 0; i < bits.size(); ++i)
        if (bits[i])
            out[i / 8] |= uint8_t(0x80 >> (i % 8));
    return out;
}

TEST(Heatshrink, RepeatedByteIsOneLiteralThenDistanceOneReferences)
{
    const bytes block(1024, 0x80);
    const bytes stream = encode(block);
    // 9 bits of literal, then 64 references of 13 bits (63 of 16 bytes, one of 15).
    ASSERT_EQ(stream.size(), 106u);
    // 1 10000000 | 0 00000000 1111 | 0 00000000 1111 ...
    EXPECT_EQ(bytes(stream.begin(), stream.begin() + 4), (bytes{0xC0, 0x00, 0x3C, 0x01}));
    EXPECT_EQ(decode(stream, 1024), block);
}

TEST(Heatshrink, BytesBeforeTheStartAreZero)
{
    // Four zero bytes match the window's initial zeros at distance 1: 0 00000000 0011.
    EXPECT_EQ(encode(bytes(4, 0)), (bytes{0x00, 0x18}));
    // A reference at distance 200 before anything was output copies zeros.
    // 1 01000001 ('A') | 0 11000111 0010 (distance 200, length 3) | padding
    const bytes stream = {0xA0, 0xB1, 0xC8};
    EXPECT_EQ(decode(stream, 16), (bytes{'A', 0, 0, 0}));
}

TEST(Heatshrink, EmptyInputGivesAnEmptyStream)
{
    EXPECT_TRUE(encode({}).empty());
    EXPECT_TRUE(decode({}, 16).empty());
}

TEST(Heatshrink, DecodingStopsAtTheCapacity)
{
    const bytes stream = encode(bytes(1024, 0x80));
    EXPECT_EQ(decode(stream, 1000), bytes(1000, 0x80));
    // A patch-sized check: 1025 bytes of room show that a stream is too long.
    const bytes longer = encode(bytes(1100, 7));
    EXPECT_EQ(decode(longer, 1025).size(), 1025u);
}

TEST(Heatshrink, TruncatedStreamDecodesOnlyWholeTokens)
{
    const bytes stream = {0xA0, 0xB1}; // the literal and 7 bits of a reference
    EXPECT_EQ(decode(stream, 16), bytes{'A'});
}

TEST(Heatshrink, EncoderRefusesTooSmallAnOutput)
{
    bytes data(300);
    std::mt19937 rng(3);
    for (uint8_t& b : data)
        b = uint8_t(rng());
    const bytes stream = encode(data);
    bytes out(stream.size() - 1);
    EXPECT_EQ(heatshrink_encode(data.data(), data.size(), out.data(), out.size()), 0u);
    out.resize(stream.size());
    EXPECT_EQ(heatshrink_encode(data.data(), data.size(), out.data(), out.size()), stream.size());
}

TEST(Heatshrink, RandomDataRoundTripsAndMatchesTheReferenceChoice)
{
    std::mt19937 rng(11);
    for (int round = 0; round < 150; ++round) {
        // From incompressible to very redundant: draw from alphabets of 2 to 256 symbols.
        const unsigned alphabet = 2u << (round % 8);
        bytes data(rng() % 1500);
        for (uint8_t& b : data)
            b = uint8_t(rng() % alphabet);
        const bytes stream = encode(data);
        ASSERT_EQ(stream, reference_encode(data)) << "round " << round;
        EXPECT_LE(stream.size(), heatshrink_encoded_max(data.size()));
        ASSERT_EQ(decode(stream, data.size() + 64), data) << "round " << round;
    }
}

// The start of the input is where the search meets the zeros before it: every input of up to
// five bytes over a few values (zeros among them), and runs of one value that end in another,
// are encoded as the reference chooses.
TEST(Heatshrink, ShortInputsAndRunsMatchTheReferenceChoice)
{
    const uint8_t values[] = {0x00, 0x01, 0x80};
    for (size_t length = 1; length <= 5; ++length) {
        size_t count = 1;
        for (size_t k = 0; k < length; ++k)
            count *= std::size(values);
        for (size_t code = 0; code < count; ++code) {
            bytes data(length);
            for (size_t k = 0, c = code; k < length; ++k, c /= std::size(values))
                data[k] = values[c % std::size(values)];
            ASSERT_EQ(encode(data), reference_encode(data)) << "length " << length << " code " << code;
        }
    }
    for (size_t run : {1, 2, 15, 16, 17, 255, 256, 257, 300}) {
        for (uint8_t value : {0x00, 0x80}) {
            bytes data(run, value);
            data.push_back(0x01);
            data.insert(data.end(), run, value);
            ASSERT_EQ(encode(data), reference_encode(data)) << "run " << run << " of " << int(value);
            ASSERT_EQ(decode(encode(data), data.size() + 1), data);
        }
    }
}
