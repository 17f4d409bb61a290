/*
 * Renders the bank's patch names and colours, then the playing patch, as lines of text in a buffer
 * the caller owns. Each line goes through one bounded helper that moves a shared offset forward,
 * so the first line that does not fit ends the whole write with 0.
 */
#include "link/core/bank_state.h"

#include <cstdio>

namespace {

// Appends formatted text at `used`; false when it does not fit.
template <typename... Args>
bool append(char* out, size_t capacity, size_t& used, const char* format, Args... args)
{
    const int written = std::snprintf(out + used, capacity - used, format, args...);
    // snprintf returns the length it wanted, without the terminator: with 10 bytes left, 9 is the
    // most that fits and a result of 10 is already cut short.
    if (written < 0 || static_cast<size_t>(written) >= capacity - used)
        return false;
    used += static_cast<size_t>(written);
    return true;
}

// Names are at most 16 bytes and not always terminated within them.
constexpr int nameWidth = static_cast<int>(synth_patch_name_size - 1);

} // namespace

size_t synth_bank_state_write(const synth_patch_metadata_t (&stored)[synth_patch_bank_count],
                              const synth_patch_metadata_t& current, size_t place, bool modified, char* out,
                              size_t capacity)
{
    if (capacity == 0)
        return 0;
    size_t used = 0;
    out[0] = '\0';
    for (size_t i = 0; i < synth_patch_bank_count; ++i)
        if (!append(out, capacity, used, "%03zu %u %.*s\n", i + 1, unsigned { stored[i].color }, nameWidth,
                    stored[i].name))
            return 0;
    if (!append(out, capacity, used, "current %03zu %u %.*s%s\n", place + 1, unsigned { current.color }, nameWidth,
                current.name, modified ? " modified" : ""))
        return 0;
    return used;
}
