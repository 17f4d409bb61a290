/*
 * Wraps a payload by encoding it straight into the caller's buffer behind the two header bytes,
 * and unwraps data that has already lost its F0 and F7.
 */
#include "link/core/sysex8_envelope.h"

#include "link/core/sysex8.h"

size_t sysex8_envelope_write(const uint8_t* payload, size_t n, uint8_t* out)
{
    out[0] = 0xF0;
    out[1] = sysex8_envelope_tag;
    const size_t encoded = sysex8_assemble(payload, n, out + 2);
    out[2 + encoded] = 0xF7;
    return encoded + 3;
}

bool sysex8_envelope_read(const uint8_t* data, size_t n, uint8_t* out, size_t capacity, size_t& size)
{
    if (n < 2 || data[0] != sysex8_envelope_tag)
        return false;
    const size_t length = sysex8_parse(data + 1, n - 1, out, capacity);
    // `size` stays untouched here, although `out` may already be filled up to `capacity`.
    if (length > capacity)
        return false;
    size = length;
    return true;
}
