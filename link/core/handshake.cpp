/*
 * Builds the editor's request and judges the synthesizer's answer. The header writer and the
 * header test spell out the same bytes, so a change to one must be made in the other.
 */
#include "link/core/handshake.h"

size_t synth_handshake_write_header(uint8_t* out)
{
    size_t n = 0;
    for (uint8_t b : synth_manufacturer_id)
        out[n++] = b;
    out[n++] = synth_handshake_family;
    out[n++] = synth_handshake_editor_request;
    return n;
}

size_t synth_handshake_request(uint8_t (&out)[synth_handshake_request_size])
{
    out[0] = 0xF0;
    // Three identifier bytes, family and code make n 6; F7 brings it to 7, exactly the array's
    // size.
    size_t n = 1 + synth_handshake_write_header(out + 1);
    out[n++] = 0xF7;
    return n;
}

bool synth_handshake_has_header(const uint8_t* data, size_t size)
{
    // The size test must precede the reads of the two bytes after the identifier.
    if (!synth_manufacturer_id_matches(data, size) || size < synth_handshake_header_size)
        return false;
    return data[synth_manufacturer_id_size] == synth_handshake_family
        && data[synth_manufacturer_id_size + 1] == synth_handshake_editor_request;
}

synth_handshake_verdict synth_handshake_check_answer(bool connecting, const uint8_t* data, size_t size,
                                                     const char* editor_version)
{
    if (!connecting || !synth_handshake_has_header(data, size))
        return synth_handshake_ignored;

    const uint8_t* text = data + synth_handshake_header_size;
    const size_t n = size - synth_handshake_header_size;
    if (n > synth_handshake_version_max)
        return synth_handshake_ignored;

    // Stops at the shorter text: "1.2" matches editor version "1.2.5", while "1.3" fails at its
    // third byte.
    for (size_t i = 0; i < n && editor_version[i] != '\0'; ++i)
        if (text[i] == 0 || text[i] != static_cast<uint8_t>(editor_version[i]))
            return synth_handshake_mismatch;
    return synth_handshake_match;
}
