#pragma once
#include "link/core/manufacturer.h"

#include <cstddef>
#include <cstdint>

// The connection handshake. The editor sends the request
//     F0 <manufacturer id> 71 00 F7
// until the synthesizer answers with
//     F0 <manufacturer id> 71 00 <version text> F7.

inline constexpr uint8_t synth_handshake_family = 0x71;
inline constexpr uint8_t synth_handshake_editor_request = 0x00;
// Data bytes before the version text: the manufacturer identifier, the family and the code.
inline constexpr size_t synth_handshake_header_size = synth_manufacturer_id_size + 2;
inline constexpr size_t synth_handshake_request_size = synth_handshake_header_size + 2;
// Answers carrying a longer version text are ignored.
inline constexpr size_t synth_handshake_version_max = 64;

// Writes the header (manufacturer identifier, family, request code) into out; returns its size.
size_t synth_handshake_write_header(uint8_t* out);

// Writes the whole request message, F0 … F7, into out; returns its size.
size_t synth_handshake_request(uint8_t (&out)[synth_handshake_request_size]);

// True when data (a SysEx message without F0 and F7) starts with the handshake header.
bool synth_handshake_has_header(const uint8_t* data, size_t size);

enum synth_handshake_verdict : uint8_t {
    synth_handshake_ignored,  // not an answer, or not waiting for one
    synth_handshake_match,
    synth_handshake_mismatch,
};

// Judges one incoming SysEx message (data without F0 and F7) as the answer to the request.
// Only while connecting does a message with the handshake header and at most 64 version bytes
// count. The version text matches editor_version (NUL-terminated) when the first
// min(text length, length of editor_version) bytes are equal; an empty text matches, and a zero
// byte inside the compared bytes is a mismatch.
synth_handshake_verdict synth_handshake_check_answer(bool connecting, const uint8_t* data, size_t size,
                                                     const char* editor_version);
