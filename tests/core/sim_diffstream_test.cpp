/*
 * Checks the simulator's diff writer by running its output through the parser from the link code.
 * write() sizes its buffer with the bound function and trims it to the length returned, and
 * applied() patches a copy of the old image. The result has to equal the new image for several
 * sizes and densities of change.
 */
#include "sim/core/sim_diffstream.h"

#include "link/core/diffstream.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace
{
// Applies the stream the way the editor does, to a copy of `previous`.
std::vector<uint8_t> applied(const std::vector<uint8_t>& previous, const std::vector<uint8_t>& stream)
{
    std::vector<uint8_t> image = previous;
    diffstream_parse(stream.data(), stream.size(), image.data(), image.size());
    return image;
}

std::vector<uint8_t> write(const std::vector<uint8_t>& previous, const std::vector<uint8_t>& next)
{
    std::vector<uint8_t> out(sim_diffstream_bound(next.size()));
    out.resize(sim_diffstream_write(previous.data(), next.data(), next.size(), out.data(), out.size()));
    return out;
}
} // namespace

TEST(SimDiffstream, RebuildsTheNewImageFromTheOld)
{
    // A fixed seed gives the same images on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (size_t n : {size_t{1}, size_t{185}, size_t{256}, size_t{1056}, size_t{3000}})
        for (int density : {0, 1, 10, 50, 100})
        {
            std::vector<uint8_t> previous(n), next(n);
            for (size_t i = 0; i < n; ++i)
            {
                previous[i] = static_cast<uint8_t>(random());
                next[i] = static_cast<int>(random() % 100) < density ? static_cast<uint8_t>(random()) : previous[i];
            }
            const std::vector<uint8_t> stream = write(previous, next);
            EXPECT_EQ(applied(previous, stream), next) << n << ' ' << density;
            EXPECT_LE(stream.size(), sim_diffstream_bound(n));
            if (previous == next)
            {
                EXPECT_TRUE(stream.empty());
            }

            std::vector<uint8_t> all(sim_diffstream_bound(n));
            all.resize(sim_diffstream_write_all(next.data(), n, all.data(), all.size()));
            // The base here is filled with 0xAA and unrelated to the old image, so the full write
            // must not lean on what the receiver holds.
            EXPECT_EQ(applied(std::vector<uint8_t>(n, 0xAA), all), next);
        }
}

TEST(SimDiffstream, LongSkipsAndShortGaps)
{
    std::vector<uint8_t> previous(1056, 0), next(1056, 0);
    next[1000] = 1; // a skip longer than 255 is written as skips with empty runs
    // The stream is pairs of skip and run length, each run followed by its bytes: 3 * 255 + 235 =
    // 1000, then one byte of value 1.
    EXPECT_EQ(write(previous, next), (std::vector<uint8_t>{255, 0, 255, 0, 255, 0, 235, 1, 1}));
    next[1000] = 0;
    next[3] = 9;
    next[5] = 9; // an unchanged byte between two changes is resent rather than skipped
    // Skip 3, then a run of 3 holding bytes 3, 4 and 5. A separate run for byte 5 would cost two
    // more header bytes to save one.
    EXPECT_EQ(write(previous, next), (std::vector<uint8_t>{3, 3, 9, 0, 9}));
}

TEST(SimDiffstream, RefusesTooSmallAnOutput)
{
    std::vector<uint8_t> a(10, 0), b(10, 1), out(sim_diffstream_bound(10) - 1);
    // Equal images also give length 0, so the two inputs differ here to make 0 mean a refusal.
    EXPECT_EQ(sim_diffstream_write(a.data(), b.data(), 10, out.data(), out.size()), 0u);
}
