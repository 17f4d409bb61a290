/*
 * Gathers the pieces of one compressed frame in `accumulation`, unpacks them into `decoded` and
 * updates `image`, which lasts between frames because a diffstream is applied on top of what it
 * already holds. The struct gives its fields no initial values, so reset() comes before the first
 * packet.
 */
#include "link/core/screen_receiver.h"

#include "link/core/diffstream.h"
#include "link/core/heatshrink.h"

#include <cstring>

void synth_screen_receiver_t::reset()
{
    std::memset(image, 0, sizeof image);
    fill = 0;
    key_frame = false;
    collecting = false;
}

bool synth_screen_receiver_t::process(const uint8_t* packet, size_t length)
{
    if (packet == nullptr || length < 2)
        return false;
    const uint8_t flags = packet[0];
    if ((flags & synth_screen_flag_first) != 0) {
        fill = 0;
        key_frame = (flags & synth_screen_flag_key_frame) != 0;
        collecting = true;
    }
    if (!collecting)
        return false;
    const size_t data = length - 1;
    // With `>=` the last byte of the buffer stays unused: a stream of 3171 bytes is taken, one of
    // 3172 is dropped.
    if (fill + data >= sizeof accumulation) {
        // A frame missing a piece would decode into garbage: drop it whole.
        collecting = false;
        return false;
    }
    std::memcpy(accumulation + fill, packet + 1, data);
    fill += data;
    if ((flags & synth_screen_flag_last) == 0)
        return false;

    collecting = false;
    const size_t n = heatshrink_decode(accumulation, fill, decoded, sizeof decoded);
    if (key_frame) {
        // Tested before the copy, so a short key frame leaves the old image whole.
        if (n < synth_screen_size)
            return false;
        std::memcpy(image, decoded, synth_screen_size);
    } else {
        diffstream_parse(decoded, n, image, synth_screen_size);
    }
    return true;
}

bool synth_screen_pixel(const uint8_t* image, size_t x, size_t y)
{
    if (x >= synth_screen_width || y >= synth_screen_height)
        return false;
    // For x 0, y 10 this is 1 * 132 + 0 + 2 = byte 134, bit 2.
    const size_t byte = (y / 8) * synth_screen_columns + x + synth_screen_first_visible_column;
    return ((image[byte] >> (y % 8)) & 1) != 0;
}
