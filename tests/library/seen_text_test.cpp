#include "library/seen_text.h"

#include <gtest/gtest.h>

namespace {

using morvane_library::seen_text;

constexpr int64_t minute = 60 * 1000;
constexpr int64_t hour = 60 * minute;
constexpr int64_t day = 24 * hour;
// 2026-06-15 12:00 UTC.
constexpr int64_t june_15_noon = 1781524800000;

TEST(SeenText, AgesAndDates)
{
    struct case_t
    {
        int64_t age_ms;
        int offset_minutes;
        const char* text;
    };
    const case_t cases[] = {
        {0, 0, "just now"},
        {-5 * minute, 0, "just now"}, // another clock ahead of ours
        {59 * 1000, 0, "just now"},
        {minute, 0, "1 min ago"},
        {59 * minute + 59 * 1000, 0, "59 min ago"},
        {hour, 0, "1 h ago"},
        {23 * hour + 59 * minute, 0, "23 h ago"},
        {day, 0, "1 d ago"},
        {13 * day + 23 * hour, 0, "13 d ago"},
        {14 * day, 0, "1 Jun"},
        {(31 + 14) * day, 0, "1 May"},
        {(31 + 30 + 31 + 28 + 31 + 14) * day, 0, "1 Jan"},
        {(31 + 30 + 31 + 28 + 31 + 14) * day + 12 * hour + minute, 0, "Dec 2025"},
        {10 * 365 * day, 0, "Jun 2016"},
        // The date is the local one: 13 hours east, noon UTC on 1 June is already 2 June.
        {14 * day, 13 * 60, "2 Jun"},
        // 12 hours west, 00:30 UTC on 1 January is still the last day of the year before.
        {(31 + 30 + 31 + 28 + 31 + 14) * day + 11 * hour + 30 * minute, -12 * 60, "Dec 2025"},
        // Before 1970.
        {june_15_noon + 200 * day, 0, "Jun 1969"},
    };
    for (const case_t& c : cases)
        EXPECT_EQ(seen_text(june_15_noon - c.age_ms, june_15_noon, c.offset_minutes), c.text)
            << "age " << c.age_ms << " ms, offset " << c.offset_minutes << " min";
}

} // namespace
