#pragma once
// The simulated synthesizer's end of the MIDI link: it takes whole SysEx messages from the editor
// and puts remote payloads back together (envelope, sysex8, chunks), and it turns the payloads the
// synthesizer sends into whole SysEx messages (chunked when they are too long for one message),
// applying the fault rules and holding each message until its time comes. Messages leave in the
// order they were sent; time moves only through advance(), so tests run on a settable clock.
#include "link/core/chop.h"
#include "link/core/remote_protocol.h"
#include "link/core/sysex8_envelope.h"
#include "sim/core/sim_faults.h"
#include "sim/core/sim_log.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

class sim_link
{
public:
    // Receives each whole SysEx message (F0 ... F7) the synthesizer sends.
    using sink = void (*)(void* context, const uint8_t* message, size_t size);

    sim_link(sink s, void* context) : sink_(s), context_(context) {}

    // Drops queued messages, partial chunked transfers and fault rules; keeps the clock and the log.
    void reset();

    uint32_t now() const { return now_; }
    // Moves the clock to `now` (milliseconds, wrapping) and sends every message that is due.
    void advance(uint32_t now);
    // Messages waiting for their time.
    size_t queued() const { return outbox_.size(); }
    // When the next queued message is due; false when none is queued.
    bool next_due(uint32_t& due) const
    {
        if (outbox_.empty())
            return false;
        due = outbox_.front().due;
        return true;
    }

    // Logs a message from the editor. For a remote message whose payload is complete (a whole
    // message, or the last piece of a chunked transfer) returns true with the payload, valid until
    // the next call; an empty payload is the keep-alive. Chunks inside chunks are ignored.
    bool receive(const uint8_t* message, size_t size, const uint8_t*& payload, size_t& length);

    // Sends a payload (its first byte is the code) `delay_ms` from now, through the fault rules.
    void send(const uint8_t* payload, size_t length, uint32_t delay_ms = 0);
    // Sends a message that is not a remote one (the handshake answer), as is.
    void send_raw(const uint8_t* message, size_t size, uint16_t fault_code);

    // Payloads longer than this travel as chunks (default: what fits one message).
    void set_chunk_threshold(size_t length) { chunk_threshold_ = length; }

    sim_faults& faults() { return faults_; }
    sim_log& log() { return log_; }
    // Writes a note into the log at the current time (a refusal and its reason, for instance).
    void note(std::string text) { log_.add_note(now_, std::move(text)); }
    // False when notes go nowhere: callers then need not make their text.
    bool noting() const { return log_.recording(); }

    // A chunk piece that comes sooner than this after the previous piece of its transfer would
    // overflow the real synthesizer's input.
    static constexpr uint32_t flood_gap_ms = 5;
    // Pieces received that soon since the last reset.
    uint32_t flooded_pieces() const { return flooded_pieces_; }

private:
    // Notes the gap before a piece; false when the piece is refused, or belongs to a transfer
    // a refused piece broke.
    bool take_piece(uint8_t flags);
    // An empty message buffer, one that was sent already when there is one: the simulator sends
    // thousands of messages a second in tests and fuzzing, and reuses their memory.
    std::vector<uint8_t> buffer();
    void queue(std::vector<uint8_t> message, uint32_t delay_ms);
    // Both send at once when `direct`, else queue for `delay_ms` from now.
    void queue_payload(const uint8_t* payload, size_t length, uint32_t delay_ms, bool direct);
    void queue_chunked(const uint8_t* payload, size_t length, bool nested, uint32_t delay_ms, bool direct);
    // Sends the pieces of a long payload at once. The same payload sent again (the bank list, asked
    // for at every connection and after every bank transfer) is sent in the pieces made last time.
    void send_pieces(const uint8_t* payload, size_t length);
    // Logs a message the synthesizer sends and hands it to the sink.
    void emit(const uint8_t* message, size_t size);
    void flush();

    struct pending
    {
        uint32_t due;
        std::vector<uint8_t> message;
    };

    sink sink_;
    void* context_;
    uint32_t now_ = 0;
    bool flushing_ = false;
    size_t chunk_threshold_ = sysex8_envelope_encoded_max / 2;
    std::deque<pending> outbox_;
    static constexpr size_t spare_limit = 64;
    std::vector<std::vector<uint8_t>> spare_; // buffers of sent messages, for buffer()
    std::vector<uint8_t> body_;               // the payload send() works on, when a fault changes it
    std::vector<uint8_t> direct_;             // a message sent at once
    std::vector<uint8_t> pieces_of_;          // the last payload send_pieces() cut
    std::vector<uint8_t> pieces_;             // its pieces' messages, one after the other
    std::vector<size_t> piece_ends_;          // where each of them ends in pieces_
    sim_faults faults_;
    sim_log log_;
    chop_reader_buffered<synth_remote_chunk_payload_max> chunks_;
    bool in_transfer_ = false;
    bool transfer_broken_ = false;
    uint32_t last_piece_ms_ = 0;
    uint32_t flooded_pieces_ = 0;
    uint8_t payload_[sysex8_envelope_payload_max] = {};
};
