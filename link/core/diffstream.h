#pragma once
#include <cstddef>
#include <cstdint>

// Applies a diffstream to an image of `image_size` bytes. The stream is a sequence of runs:
// a skip byte, a count byte, then count data bytes. The write position starts at byte 0;
// the skip advances it (skipped bytes keep their values), the data bytes overwrite the image
// from there on. The stream may end anywhere: a partial run changes what it covers.
// Nothing is written at or beyond image_size.
void diffstream_parse(const uint8_t* in, size_t n, uint8_t* image, size_t image_size);
