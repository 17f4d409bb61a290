/*
 * Sorts incoming SysEx messages between two conversations: the remote protocol, unwrapped by the
 * link and handled by the remote side, and the version handshake, answered here. Answers of both
 * kinds leave through the link, which holds them until the clock given to advance() reaches their
 * due time. The stored version text and the answer switch decide what an editor request gets back.
 */
#include "sim/core/synth_peer.h"

#include "build_constants.h"

#include <cstdio>

synth_peer::synth_peer(synth_peer_sink sink, void* context)
    : link_(sink, context), remote_(link_)
{
    reset();
}

void synth_peer::reset()
{
    link_.reset();
    remote_.reset();
    set_version(MORVANE_VERSION);
    answers_handshake_ = true;
    handshake_requests_ = 0;
}

void synth_peer::set_version(const uint8_t* text, size_t size)
{
    version_size_ = size < version_capacity ? size : version_capacity;
    for (size_t i = 0; i < version_size_; ++i)
        version_[i] = text[i];
}

void synth_peer::set_version(const char* text)
{
    size_t n = 0;
    while (text[n] != '\0')
        ++n;
    set_version(reinterpret_cast<const uint8_t*>(text), n);
}

void synth_peer::set_answers_handshake(bool answers)
{
    answers_handshake_ = answers;
}

void synth_peer::receive(const uint8_t* message, size_t size)
{
    // Remote envelope: 0x71 right after F0 (a three-byte manufacturer identifier starts with
    // 0x00, so a handshake message is never taken for one). The link logs every message.
    const uint8_t* payload = nullptr;
    size_t length = 0;
    if (link_.receive(message, size, payload, length)) {
        // The rule is matched on the payload's first byte, so an empty payload skips the test and
        // goes on to the remote side. A match ends the message here.
        if (length > 0 && link_.faults().take_received(sim_fault::ignore_received, payload[0])) {
            char note[48];
            std::snprintf(note, sizeof note, "ignored 0x%02X: fault rule", payload[0]);
            link_.note(note);
            return;
        }
        remote_.receive(payload, length);
        return;
    }
    if (message == nullptr || size < 2 || message[0] != 0xF0 || message[size - 1] != 0xF7)
        return;
    const uint8_t* data = message + 1;
    // Without F0 and F7: the bare pair gives 0, which fails the header length test before any data
    // is read.
    const size_t n = size - 2;

    // Handshake family: manufacturer identifier, 0x71, code.
    if (n >= synth_handshake_header_size && synth_manufacturer_id_matches(data, n)
        && data[synth_manufacturer_id_size] == synth_handshake_family) {
        receive_handshake(data[synth_manufacturer_id_size + 1], data + synth_handshake_header_size,
                          n - synth_handshake_header_size);
    }
}

void synth_peer::receive_handshake(uint8_t code, const uint8_t*, size_t)
{
    switch (code) {
    case synth_handshake_editor_request:
        ++handshake_requests_;
        if (answers_handshake_)
            answer_editor_request();
        break;
    default:
        break;
    }
}

void synth_peer::answer_editor_request()
{
    out_[0] = 0xF0;
    size_t n = 1 + synth_handshake_write_header(out_ + 1);
    // Data bytes between F0 and F7 must stay below 0x80, so the top bit is dropped: 0xC3 goes out
    // as 0x43.
    for (size_t i = 0; i < version_size_; ++i)
        out_[n++] = version_[i] & 0x7F;
    out_[n++] = 0xF7;
    link_.send_raw(out_, n, sim_fault_handshake);
}
