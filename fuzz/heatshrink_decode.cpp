// heatshrink_decode on arbitrary streams: stays within its capacity and decodes the same
// prefix whatever the capacity.
#include "link/core/heatshrink.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static uint8_t full[1 << 17];
    static uint8_t small[1025];
    if (size > sizeof full / 16)
        return 0;
    const size_t length = heatshrink_decode(data, size, full, sizeof full);
    if (length > sizeof full)
        abort();
    const size_t capacity = size % (sizeof small + 1);
    const size_t cut = heatshrink_decode(data, size, small, capacity);
    if (cut != (length < capacity ? length : capacity) || std::memcmp(small, full, cut) != 0)
        abort();
    return 0;
}
