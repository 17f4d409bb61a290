/*
 * Checks a parser that patches an image in place from runs of skip count, byte count and bytes,
 * with the position starting at zero again for each stream.
 */
#include "link/core/diffstream.h"

#include <gtest/gtest.h>

#include <vector>

using bytes = std::vector<uint8_t>;

TEST(Diffstream, RunsSkipAndOverwrite)
{
    uint8_t image[256] = {};
    const bytes first = {0x00, 0x03, 0x01, 0x02, 0x03};
    diffstream_parse(first.data(), first.size(), image, sizeof image);
    EXPECT_EQ(bytes(image, image + 6), (bytes{1, 2, 3, 0, 0, 0}));

    // Skip 5, write 1: only image[5] changes, and the bytes from the first stream stay.
    const bytes second = {0x05, 0x01, 0xFF};
    diffstream_parse(second.data(), second.size(), image, sizeof image);
    EXPECT_EQ(bytes(image, image + 7), (bytes{1, 2, 3, 0, 0, 0xFF, 0}));

    // A zero count goes straight on to the next skip; a partial run writes what it has.
    const bytes chained = {0x01, 0x00, 0x01, 0x01, 0xAA, 0x00, 0x05, 0xBB};
    diffstream_parse(chained.data(), chained.size(), image, sizeof image);
    EXPECT_EQ(bytes(image, image + 7), (bytes{1, 2, 0xAA, 0xBB, 0, 0xFF, 0}));
}

TEST(Diffstream, NeverWritesPastTheImage)
{
    uint8_t memory[260];
    for (uint8_t& b : memory)
        b = 0x55;
    // Skipping 253 leaves room for three of the four bytes; the 4 is dropped, and the later run
    // starts past the end.
    const bytes stream = {0xFD, 0x04, 1, 2, 3, 4, 0xFF, 0x02, 5, 6};
    diffstream_parse(stream.data(), stream.size(), memory, 256);
    EXPECT_EQ(memory[253], 1);
    EXPECT_EQ(memory[255], 3);
    for (size_t i = 256; i < sizeof memory; ++i)
        EXPECT_EQ(memory[i], 0x55) << i;
}
