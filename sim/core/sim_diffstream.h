#pragma once
// Diffstreams as the synthesizer writes them: runs of (skip, count, count data bytes) that turn
// the image the editor holds into the new one. A reader starts at byte 0, skips `skip` bytes,
// overwrites `count` bytes; a count of 0 lets the next byte be a skip again, which is how skips
// longer than 255 are written.
#include <cstddef>
#include <cstdint>

// Room a diffstream of an n-byte image may need in the worst case.
constexpr size_t sim_diffstream_bound(size_t n) { return n + 4 * (n / 255 + 2); }

// Writes the runs that turn `previous` into `next` (both n bytes); unchanged stretches shorter than
// three bytes are sent as data, which is shorter than a new run. Returns the stream's length: 0
// when nothing differs, or when `capacity` is below sim_diffstream_bound(n).
size_t sim_diffstream_write(const uint8_t* previous, const uint8_t* next, size_t n, uint8_t* out,
                            size_t capacity);

// Writes runs that overwrite all n bytes, whatever the reader holds (a refresh after a loss).
size_t sim_diffstream_write_all(const uint8_t* next, size_t n, uint8_t* out, size_t capacity);
