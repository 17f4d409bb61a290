// decode(encode(x)) == x for arbitrary x.
#include "link/core/heatshrink.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static uint8_t stream[heatshrink_encoded_max(8192)];
    // The spare byte exposes a decode that runs long: 8193 bytes back from 8192 would otherwise be
    // cut to a matching size.
    static uint8_t decoded[8192 + 1];
    if (size > 8192)
        return 0;
    const size_t length = heatshrink_encode(data, size, stream, sizeof stream);
    // Only empty input may encode to zero bytes.
    if (length > heatshrink_encoded_max(size) || (size > 0 && length == 0))
        abort();
    const size_t back = heatshrink_decode(stream, length, decoded, sizeof decoded);
    if (back != size || std::memcmp(decoded, data, size) != 0)
        abort();
    return 0;
}
