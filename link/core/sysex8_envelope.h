#pragma once
#include <cstddef>
#include <cstdint>

// The envelope of remote messages: F0 0x71 <payload, sysex8-encoded> F7.
// No manufacturer identifier: 0x71 follows F0 directly.

inline constexpr uint8_t sysex8_envelope_tag = 0x71;
// Largest decoded payload a receiver accepts (the size of a packet).
inline constexpr size_t sysex8_envelope_payload_max = 4096;
// Largest encoded payload of one message; any payload of up to 2062 bytes fits.
inline constexpr size_t sysex8_envelope_encoded_max = 4125;

// Writes the whole message, F0 to F7, for n payload bytes into `out`, which has room
// for 2n + 3 bytes. Returns the message length. An empty payload gives F0 71 F7.
size_t sysex8_envelope_write(const uint8_t* payload, size_t n, uint8_t* out);

// Reads the data of a SysEx message (the bytes strictly between F0 and F7). True when it
// is a remote message (at least 2 bytes, the first 0x71) whose decoded payload fits in
// `capacity` bytes; the payload is then in `out` and its length in `size`.
bool sysex8_envelope_read(const uint8_t* data, size_t n, uint8_t* out, size_t capacity, size_t& size);
