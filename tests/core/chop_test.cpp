/*
 * Checks how a payload is split into flagged pieces and put back together. Each piece is one flag
 * byte, 0x01 for the first and 0x02 for the last, followed by payload bytes. The writer is reset
 * with a payload and then asked for pieces until it returns 0; the reader takes them one at a time
 * and returns true on the one that completes the payload.
 */
#include "link/core/chop.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using bytes = std::vector<uint8_t>;

static std::vector<bytes> cut(const bytes& payload, size_t capacity)
{
    chop_writer writer;
    writer.reset(payload.data(), payload.size());
    std::vector<bytes> pieces;
    // Capacity must not exceed these 256 bytes, because the writer is told only the capacity.
    uint8_t out[256];
    while (size_t n = writer.process(out, capacity))
        pieces.emplace_back(out, out + n);
    // process also returns 0 when the capacity has no room for payload, so a 0 alone does not
    // prove that everything was sent.
    EXPECT_TRUE(writer.is_done());
    return pieces;
}

static bytes counting(size_t n)
{
    bytes b(n);
    for (size_t i = 0; i < n; ++i)
        b[i] = static_cast<uint8_t>(i);
    return b;
}

TEST(Chop, PiecesCarryFirstAndLastFlags)
{
    const auto one = cut(counting(127), 128);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].size(), 128u);
    EXPECT_EQ(one[0][0], 0x03);

    // One flag byte leaves 127 for payload, so 128 bytes spill a single byte, value 127, into a
    // second piece.
    const auto two = cut(counting(128), 128);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0][0], 0x01);
    EXPECT_EQ(two[0].size(), 128u);
    EXPECT_EQ(two[1], (bytes{0x02, 127}));

    // 1026 = 8 * 127 + 10, hence nine pieces, of which the seven inner ones carry neither flag.
    const auto nine = cut(counting(1026), 128);
    ASSERT_EQ(nine.size(), 9u);
    for (size_t i = 1; i + 1 < nine.size(); ++i)
        EXPECT_EQ(nine[i][0], 0x00);
}

TEST(Chop, EmptyPayloadIsDoneAtOnce)
{
    EXPECT_TRUE(cut({}, 128).empty());

    chop_writer writer;
    EXPECT_TRUE(writer.is_done());
    uint8_t out[4];
    EXPECT_EQ(writer.process(out, sizeof out), 0u);
    const bytes payload = counting(3);
    writer.reset(payload.data(), payload.size());
    EXPECT_FALSE(writer.is_done());
    EXPECT_EQ(writer.process(out, 0), 0u);
    EXPECT_EQ(writer.process(out, 1), 0u); // no room for a payload byte
    writer.reset();
    EXPECT_TRUE(writer.is_done());
}

TEST(Chop, RandomPayloadsRoundTrip)
{
    std::mt19937 rng(7);
    chop_reader_buffered<8192> reader;
    chop_writer_buffered<8192> writer;
    for (int round = 0; round < 100; ++round) {
        bytes payload(rng() % 8193);
        for (uint8_t& b : payload)
            b = static_cast<uint8_t>(rng());
        ASSERT_TRUE(writer.reset(payload.data(), payload.size()));
        const size_t capacity = 2 + rng() % 200;
        uint8_t piece[256];
        // An empty payload yields no pieces, so the reader is not called in that round and
        // completion has to be preset.
        bool complete = payload.empty();
        while (size_t n = writer.process(piece, capacity)) {
            EXPECT_FALSE(complete);
            complete = reader.process(piece, n);
        }
        ASSERT_TRUE(complete);
        if (!payload.empty()) {
            EXPECT_EQ(bytes(reader.data(), reader.data() + reader.size()), payload);
        }
    }
}

TEST(Chop, BufferedWriterRefusesAnOversizedPayload)
{
    chop_writer_buffered<4> writer;
    const bytes payload = counting(5);
    EXPECT_FALSE(writer.reset(payload.data(), payload.size()));
    EXPECT_TRUE(writer.is_done());
}

TEST(Chop, ReaderIgnoresPiecesThatDoNotFitAndRestartsOnFirst)
{
    uint8_t buffer[4];
    chop_reader reader(buffer, sizeof buffer);
    const bytes first = {0x01, 1, 2, 3};
    // Three bytes are stored, so two more would exceed the four; the piece is dropped whole and a
    // fitting last piece can still complete the payload.
    const bytes too_long = {0x02, 4, 5};
    const bytes last = {0x02, 4};
    EXPECT_FALSE(reader.process(first.data(), first.size()));
    EXPECT_FALSE(reader.process(too_long.data(), too_long.size()));
    EXPECT_EQ(reader.size(), 3u);
    EXPECT_TRUE(reader.process(last.data(), last.size()));
    EXPECT_EQ(bytes(reader.data(), reader.data() + reader.size()), (bytes{1, 2, 3, 4}));

    const bytes restart = {0x03, 9};
    EXPECT_TRUE(reader.process(restart.data(), restart.size()));
    EXPECT_EQ(bytes(reader.data(), reader.data() + reader.size()), bytes{9});

    EXPECT_FALSE(reader.process(restart.data(), 0));
    chop_reader unbound;
    EXPECT_FALSE(unbound.process(restart.data(), restart.size()));
}
