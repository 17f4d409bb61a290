#pragma once
#include "link/core/handshake.h"

#include <cstddef>
#include <cstdint>

// Receives the whole SysEx messages (F0 … F7) sent to the simulated synthesizer.
using synth_peer_sink = void (*)(void* context, const uint8_t* message, size_t size);

// The simulated synthesizer's message handling, free of any framework: it takes whole SysEx
// messages from the editor, dispatches them by family and code, and hands its answers, again
// whole SysEx messages, to a sink. Timing and threads belong to whoever drives it.
class synth_peer {
public:
    // Room for version texts beyond what the editor accepts, so tests can send over-long ones.
    static constexpr size_t version_capacity = 2 * synth_handshake_version_max;
    static constexpr size_t message_capacity = synth_handshake_header_size + version_capacity + 2;

    synth_peer(synth_peer_sink sink, void* context);

    // Back to the defaults: answers the handshake with the editor's own version.
    void reset();

    // The version text of the handshake answer; texts longer than version_capacity are cut.
    void set_version(const uint8_t* text, size_t size);
    void set_version(const char* text);
    // When false the peer stays silent to the editor request.
    void set_answers_handshake(bool answers);

    // Number of editor requests received since the last reset.
    uint32_t handshake_requests() const { return handshake_requests_; }

    // Handles one whole SysEx message; anything else is ignored.
    void receive(const uint8_t* message, size_t size);

private:
    void receive_handshake(uint8_t code, const uint8_t* data, size_t size);
    void answer_editor_request();
    void send(const uint8_t* message, size_t size);

    synth_peer_sink sink_;
    void* context_;
    uint8_t version_[version_capacity];
    size_t version_size_;
    bool answers_handshake_;
    uint32_t handshake_requests_;
    uint8_t out_[message_capacity];
};
