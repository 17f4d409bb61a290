/*
 * Walks stream and image in step, position carrying over between runs: 02 01 AA 01 01 BB writes
 * bytes 2 and 4.
 */
#include "link/core/diffstream.h"

void diffstream_parse(const uint8_t* in, size_t n, uint8_t* image, size_t image_size)
{
    size_t position = 0;
    size_t i = 0;
    while (i < n) {
        position += in[i++];
        if (i == n)
            return;
        size_t count = in[i++];
        for (; count > 0 && i < n; --count, ++i, ++position)
            if (position < image_size)
                image[position] = in[i];
    }
}
