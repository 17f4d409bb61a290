#include "sim/core/sim_diffstream.h"

#include <cstring>

namespace
{
constexpr size_t run_max = 255;
constexpr size_t merge_gap = 3; // unchanged bytes cheaper to resend than to skip

bool same_eight(const uint8_t* a, const uint8_t* b)
{
    uint64_t x, y;
    std::memcpy(&x, a, sizeof x);
    std::memcpy(&y, b, sizeof y);
    return x == y;
}

// One writer for both forms: `previous` null means every byte counts as changed.
size_t write_runs(const uint8_t* previous, const uint8_t* next, size_t n, uint8_t* out, size_t capacity)
{
    if (capacity < sim_diffstream_bound(n))
        return 0;
    auto differs = [&](size_t i) { return previous == nullptr || previous[i] != next[i]; };
    size_t written = 0;
    size_t position = 0; // the reader's position
    size_t i = 0;
    while (true)
    {
        // Unchanged stretches are skipped eight bytes at a time: a screen answer mostly
        // finds the screen as it was.
        if (previous != nullptr)
            while (i + 8 <= n && same_eight(previous + i, next + i))
                i += 8;
        while (i < n && !differs(i))
            ++i;
        if (i == n)
            break;
        size_t skip = i - position;
        while (skip > run_max)
        {
            out[written++] = static_cast<uint8_t>(run_max);
            out[written++] = 0;
            skip -= run_max;
        }
        size_t last = i;
        for (size_t j = i; j < n && j - i < run_max; ++j)
        {
            if (differs(j))
                last = j;
            else if (j - last >= merge_gap)
                break;
        }
        const size_t count = last - i + 1;
        out[written++] = static_cast<uint8_t>(skip);
        out[written++] = static_cast<uint8_t>(count);
        for (size_t k = 0; k < count; ++k)
            out[written++] = next[i + k];
        i = last + 1;
        position = i;
    }
    return written;
}
} // namespace

size_t sim_diffstream_write(const uint8_t* previous, const uint8_t* next, size_t n, uint8_t* out,
                            size_t capacity)
{
    return write_runs(previous, next, n, out, capacity);
}

size_t sim_diffstream_write_all(const uint8_t* next, size_t n, uint8_t* out, size_t capacity)
{
    return write_runs(nullptr, next, n, out, capacity);
}
