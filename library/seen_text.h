#pragma once
// When a sound was last seen, as the results list shows it in a narrow column: "just now" under
// a minute, then "5 min ago", "3 h ago", "6 d ago" under two weeks, then the local date: "12 Mar"
// in the current year, "Mar 2024" before it. A time in the future (another machine's clock)
// reads "just now".
#include <cstdint>
#include <string>

namespace morvane_library {

// `utc_offset_minutes`: the local time zone's offset from UTC, east positive, at `now_ms`.
std::string seen_text(int64_t seen_ms, int64_t now_ms, int utc_offset_minutes);

} // namespace morvane_library
