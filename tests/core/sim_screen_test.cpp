/*
 * Checks the simulated screen through both its raw bytes and its pixel reader. The buffer holds
 * eight pages of 132 columns, with each byte covering eight rows, and visible x starts at column
 * 2. The tests first fix this mapping, then use it to check a full render and the clipping of
 * text.
 */
#include "sim/core/sim_screen.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
int lit_pixels(const sim_screen_t& s, int x0, int y0, int w, int h)
{
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            n += sim_screen_pixel(s, x, y) ? 1 : 0;
    return n;
}
} // namespace

TEST(SimScreen, PixelsMapToPagesWithTheTopRowInBitZero)
{
    sim_screen_t s;
    sim_screen_clear(s);
    sim_screen_set_pixel(s, 0, 0, true);
    sim_screen_set_pixel(s, 127, 63, true);
    sim_screen_set_pixel(s, 128, 0, true); // outside: ignored
    sim_screen_set_pixel(s, -1, 5, true);
    EXPECT_EQ(s.bytes[2], 0x01);               // column 2 of page 0 is x = 0
    EXPECT_EQ(s.bytes[7 * 132 + 129], 0x80);   // last visible column, bottom row
    int lit = 0;
    // Counting over the whole buffer, hidden columns included, shows that the writes at x = 128
    // and x = -1 did not land in a neighbouring column or page.
    for (uint8_t b : s.bytes)
        lit += __builtin_popcount(b);
    EXPECT_EQ(lit, 2);
    sim_screen_set_pixel(s, 0, 0, false);
    EXPECT_FALSE(sim_screen_pixel(s, 0, 0));
}

TEST(SimScreen, RenderShowsNameInvertedAndNeverTouchesHiddenColumns)
{
    sim_screen_t s;
    sim_screen_render(s, "ABCDEFGHIJKLMNOPQRS", "OSC 1", "Sine", 11); // name longer than its field
    for (size_t page = 0; page < sim_screen_pages; ++page)
        for (size_t column : {size_t{0}, size_t{1}, size_t{130}, size_t{131}})
            EXPECT_EQ(s.bytes[page * sim_screen_columns + column], 0) << page << ' ' << column;
    // The title bar is lit except where glyphs cut into it; 16 glyphs at most.
    EXPECT_GT(lit_pixels(s, 0, 0, 128, 8), 600);
    // Sixteen glyphs of 6 columns from x = 2 end at x = 98, so the remaining 30 columns by 8 rows
    // must all be lit: 240 pixels.
    EXPECT_EQ(lit_pixels(s, 2 + 16 * 6, 0, 128 - 2 - 16 * 6, 8), (128 - 2 - 16 * 6) * 8);
    EXPECT_GT(lit_pixels(s, 0, 16, 128, 16), 0);

    // Neither screen is cleared first, so equal bytes need render to set the entire buffer, not
    // just the pixels it lights.
    sim_screen_t other;
    sim_screen_render(other, "ABCDEFGHIJKLMNOP", "OSC 1", "Sine", 11);
    EXPECT_EQ(0, std::memcmp(s.bytes, other.bytes, sizeof s.bytes));
    sim_screen_render(other, "ABCDEFGHIJKLMNOP", "OSC 2", "Sine", 11);
    EXPECT_NE(0, std::memcmp(s.bytes, other.bytes, sizeof s.bytes));
}

TEST(SimScreen, TextStopsAtTheRightEdgeAndReplacesUnprintables)
{
    sim_screen_t a, b;
    sim_screen_clear(a);
    sim_screen_clear(b);
    // When nothing fits, the returned x is the starting x.
    EXPECT_EQ(sim_screen_text(a, 124, 4, "AB"), 124); // no room for a 5-pixel glyph after x = 123
    EXPECT_EQ(lit_pixels(a, 0, 0, 128, 64), 0);
    sim_screen_text(a, 0, 4, "\x01\xff");
    sim_screen_text(b, 0, 4, "??");
    EXPECT_EQ(0, std::memcmp(a.bytes, b.bytes, sizeof a.bytes));
}
