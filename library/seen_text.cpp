/*
 * Labels a past time by its distance from now: elapsed whole units while it is under 14 days, a
 * calendar date from then on. The elapsed labels come from the plain millisecond difference and
 * ignore the time zone. Only the date branch shifts both times by the offset and converts them to
 * civil dates, because it has to compare their years.
 */
#include "library/seen_text.h"

namespace morvane_library {

namespace {

constexpr int64_t minute_ms = 60 * 1000;
constexpr int64_t hour_ms = 60 * minute_ms;
constexpr int64_t day_ms = 24 * hour_ms;
constexpr int64_t recent_days = 14;

struct civil_date_t
{
    int64_t year;
    int month; // 1..12
    int day;   // 1..31
};

// Floor division, so that times before 1970 fall on the right day.
int64_t floor_div(int64_t a, int64_t b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// The proleptic Gregorian date of a day counted from 1970-01-01.
civil_date_t civil_from_days(int64_t days)
{
    // Day zero moves to 0000-03-01, so a leap day comes last in its counted year. Day 0 becomes
    // 719468: era 4, year 369 of it, day 306, which gives 1 Jan 1970.
    days += 719468;
    const int64_t era = floor_div(days, 146097);
    const int64_t doe = days - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int day = int(doy - (153 * mp + 2) / 5 + 1);
    const int month = int(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

const char* const month_names[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

} // namespace

std::string seen_text(int64_t seen_ms, int64_t now_ms, int utc_offset_minutes)
{
    const int64_t age = now_ms - seen_ms;
    if (age < minute_ms)
        return "just now";
    if (age < hour_ms)
        return std::to_string(age / minute_ms) + " min ago";
    if (age < day_ms)
        return std::to_string(age / hour_ms) + " h ago";
    if (age < recent_days * day_ms)
        return std::to_string(age / day_ms) + " d ago";
    const int64_t offset = int64_t(utc_offset_minutes) * minute_ms;
    // The offset is added before the division, so days change at local midnight: with +120, 23:00
    // UTC belongs to the next day.
    const civil_date_t seen = civil_from_days(floor_div(seen_ms + offset, day_ms));
    const civil_date_t now = civil_from_days(floor_div(now_ms + offset, day_ms));
    const char* month = month_names[seen.month - 1];
    if (seen.year == now.year)
        return std::to_string(seen.day) + " " + month;
    return std::string(month) + " " + std::to_string(seen.year);
}

} // namespace morvane_library
