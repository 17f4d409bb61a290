#pragma once
#include "link/core/handshake.h"
#include "sim/core/sim_link.h"
#include "sim/core/sim_remote.h"

#include <cstddef>
#include <cstdint>

// Receives the whole SysEx messages (F0 … F7) sent to the simulated synthesizer.
using synth_peer_sink = void (*)(void* context, const uint8_t* message, size_t size);

// The simulated synthesizer, free of any framework: it takes whole SysEx messages from the
// editor, answers the handshake and the whole remote protocol (sim_remote), and hands its
// messages, again whole SysEx messages, to a sink, each when its time has come (sim_link).
// Time is whatever the driver says it is: advance() moves the clock and sends what is due, so
// tests run it on a settable clock and the adapter on the real one. Not thread-safe: whoever
// drives it serialises the calls.
class synth_peer {
public:
    // Room for version texts beyond what the editor accepts, so tests can send over-long ones.
    static constexpr size_t version_capacity = 2 * synth_handshake_version_max;
    static constexpr size_t message_capacity = synth_handshake_header_size + version_capacity + 2;

    synth_peer(synth_peer_sink sink, void* context);

    // Back to the factory state: answers the handshake with the editor's own version, factory
    // bank, no faults, nothing queued. The clock and the log stay.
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

    // Moves the clock (milliseconds, wrapping) and sends every message that is due.
    void advance(uint32_t now) { link_.advance(now); }
    uint32_t now() const { return link_.now(); }
    // The time the next queued message is due; false when none is queued.
    bool next_due(uint32_t& due) const { return link_.next_due(due); }

    // The protocol side: bank, current patch, panel events, bank step delay.
    sim_remote& remote() { return remote_; }
    const sim_remote& remote() const { return remote_; }
    // Fault rules applied to what the synthesizer sends (the handshake answer is sim_fault_handshake).
    sim_faults& faults() { return link_.faults(); }
    // Every message in both directions, with the time it crossed.
    sim_log& log() { return link_.log(); }
    sim_link& link() { return link_; }

private:
    void receive_handshake(uint8_t code, const uint8_t* data, size_t size);
    void answer_editor_request();

    sim_link link_;
    sim_remote remote_;
    uint8_t version_[version_capacity];
    size_t version_size_;
    bool answers_handshake_;
    uint32_t handshake_requests_;
    uint8_t out_[message_capacity];
};
