#pragma once
#include <cstddef>
#include <cstdint>

// LZSS streams in the heatshrink format with a 256-byte window (window bits 8) and a
// 16-byte lookahead (lookahead bits 4). Bits are written most significant first.
//   literal:        1, the byte (8 bits)
//   back-reference: 0, distance - 1 (8 bits), length - 1 (4 bits)
// A back-reference copies byte by byte from `distance` bytes before the end of the output
// (so it may overlap what it produces); bytes before the start of the output are 0.
// The last byte is completed with 0 bits.

inline constexpr size_t heatshrink_window = 256;
inline constexpr size_t heatshrink_lookahead = 16;

// Largest stream the encoder writes for n input bytes (every byte a literal).
constexpr size_t heatshrink_encoded_max(size_t n) { return (9 * n + 7) / 8; }

// Compresses n bytes into `out`. Returns the stream length, or 0 when the stream does not
// fit in `capacity` bytes (nothing usable is written then). At each position the encoder
// takes the longest match of at least 2 bytes, the nearest among equally long ones. Inputs of
// up to 2^31 - 1 bytes (far beyond any message).
size_t heatshrink_encode(const uint8_t* in, size_t n, uint8_t* out, size_t capacity);

// Decompresses n bytes of stream into `out`. Returns the number of bytes produced, never
// more than `capacity`: a stream that would produce more stops at the capacity and the
// rest of the input is ignored. Bits that do not make up a whole token are ignored.
size_t heatshrink_decode(const uint8_t* in, size_t n, uint8_t* out, size_t capacity);
