// sysex8_parse on arbitrary bytes: never writes past its capacity, and the reported length
// agrees with a decode into a buffer that is always large enough.
#include "link/core/sysex8.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static uint8_t full[1 << 16];
    static uint8_t small[64];
    if (size > sizeof full)
        return 0;
    const size_t length = sysex8_parse(data, size, full, sizeof full);
    if (length > size)
        abort();
    const size_t capacity = size % (sizeof small + 1);
    if (sysex8_parse(data, size, small, capacity) != length)
        abort();
    const size_t kept = length < capacity ? length : capacity;
    if (std::memcmp(small, full, kept) != 0)
        abort();
    return 0;
}
