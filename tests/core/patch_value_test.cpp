/*
 * Pins down the conversions between 7-bit values and floats or signed integers, and the bounded
 * string helpers. The float conversions must invert exactly for all 128 values, and arguments off
 * the scale must end at its limits. The string functions must stay within a capacity that includes
 * the terminator.
 */
#include "patch/strings.h"
#include "schema/convert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

TEST(PatchValue, ConversionsReachTheirEnds)
{
    EXPECT_EQ(u7tof11(0), -1.0f);
    EXPECT_EQ(u7tof11(64), 0.0f);
    // 126 follows the even step, (126 - 64) / 64, but 127 is lifted from 63/64 to exactly 1 so
    // that the scale reaches its end.
    EXPECT_EQ(u7tof11(126), 0.96875f);
    EXPECT_EQ(u7tof11(127), 1.0f);
    EXPECT_EQ(u7tof01e(64), 0.5f);
    EXPECT_EQ(u7tof01e(127), 1.0f);
    EXPECT_EQ(u7fromf11(0.99f), 127);
    EXPECT_EQ(u7fromf11(0.0f), 64);
    EXPECT_EQ(u7fromf01e(0.5f), 64);
    // 0.99 * 128 is 126.72, which is cut to 126, not rounded up.
    EXPECT_EQ(u7fromf01e(0.99f), 126);
    EXPECT_EQ(u7toi7(0), -64);
    EXPECT_EQ(u7toi7(127), 63);
    for (int v = 0; v < 128; ++v)
    {
        EXPECT_EQ(u7fromf11(u7tof11(static_cast<unsigned char>(v))), v);
        EXPECT_EQ(u7fromf01e(u7tof01e(static_cast<unsigned char>(v))), v);
    }
}

// Arguments beyond the scale are clamped before converting, so they never wrap around.
TEST(PatchValue, InverseConversionsClampTheirArgument)
{
    EXPECT_EQ(u7fromf11(-3.0f), 0);
    EXPECT_EQ(u7fromf11(5.0f), 127);
    EXPECT_EQ(u7fromf01e(-0.5f), 0);
    EXPECT_EQ(u7fromf01e(3.0f), 127);
    // NaN compares false with every number, so the clamp has to be arranged to let it end at 0.
    EXPECT_EQ(u7fromf01e(NAN), 0);
}

TEST(PatchStrings, CopyKeepsInsideItsCapacityAndTerminates)
{
    const struct { const char* source; size_t capacity; const char* copied; } cases[] = {
        {"Init", 16, "Init"},
        {"", 16, ""},
        {"fifteen chars..", 16, "fifteen chars.."},
        {"sixteen chars...", 16, "sixteen chars.."},
        {"far longer than sixteen", 16, "far longer than"},
        {"ab", 1, ""},
    };
    for (const auto& c : cases)
    {
        char out[32];
        std::memset(out, '#', sizeof out);
        EXPECT_EQ(str_copy(c.source, out, c.capacity), std::strlen(c.copied) + 1) << c.source;
        EXPECT_STREQ(out, c.copied);
        EXPECT_EQ(out[c.capacity], '#');
    }
    char untouched = '#';
    // With no room even for a terminator, nothing is written and the result is 0.
    EXPECT_EQ(str_copy("x", &untouched, 0), 0u);
    EXPECT_EQ(untouched, '#');
}

// A full 16-byte field without a terminator is never read past.
TEST(PatchStrings, CopyNeverReadsPastTheCapacity)
{
    unsigned char field[16];
    std::memset(field, 'A', sizeof field);
    char name[17];
    EXPECT_EQ(str_copy(field, name, 16), 16u);
    EXPECT_EQ(std::string(name), std::string(15, 'A'));
}

TEST(PatchStrings, CompareAndSize)
{
    EXPECT_TRUE(str_compare("(empty)", "(empty)", 16));
    EXPECT_FALSE(str_compare("(empty)", "(empty)x", 16));
    EXPECT_FALSE(str_compare("(empty", "(empty)", 16));
    EXPECT_TRUE(str_compare("abcdef", "abcxyz", 3));
    EXPECT_TRUE(str_compare(reinterpret_cast<const unsigned char*>("name"), "name", 16));
    EXPECT_EQ(str_size("(empty)"), 7u);
    EXPECT_EQ(str_size(""), 0u);
}

} // namespace
