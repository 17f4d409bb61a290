#pragma once
#include "link/core/chop.h"
#include "link/core/chop_pacing.h"
#include "link/core/remote_protocol.h"
#include "patch/transaction.h"

#include <cstddef>
#include <cstdint>

// The order of the editor's outgoing messages. A payload too large for one message (a whole
// patch, a step of a bank import) leaves chunked, in pieces at least 10 ms apart (chop_pacing.h),
// while single messages leave at once. So that nothing overtakes a whole patch still on its way,
// the messages that change or store what the synthesizer holds wait while a chunked transfer
// runs and follow it as soon as its last piece is out: module updates merged into one waiting
// change set (sent from the patch as it is then), a name, a save and the start of a bank
// transfer each remembered once. Requests, switches, focus, the keep-alive and the end of a
// bank transfer change nothing stored and go at once.

// What happens to a message while a chunked transfer runs.
enum class synth_remote_outgoing : uint8_t {
    now,    // it leaves at once
    merged, // a module update: merged into the waiting change set
    after,  // remembered, and sent once after the transfer
};
synth_remote_outgoing synth_remote_outgoing_rule(uint8_t code);

// What waited behind a transfer, in the order it leaves: the change set first, then the
// remembered codes (name, save, bank begin, in that order).
struct synth_remote_waiting_t {
    synth_patch_update_t update;
    uint8_t codes[3];
    size_t count = 0;
};

class synth_remote_outbox {
public:
    static constexpr size_t piece_size_max = 1 + synth_remote_chunk_piece_capacity;

    bool running() const { return !writer_.is_done(); }

    // Starts cutting `payload` (copied). Without `force` it is refused while another transfer
    // runs; with it the running transfer is dropped. False, and nothing started, when refused
    // or too large.
    bool start(const uint8_t* payload, size_t length, bool force);
    // A whole patch: started by force, it carries every waiting module update too. `resend`
    // marks the read-back check's own second try.
    bool start_whole_patch(const uint8_t* payload, size_t length, bool resend);

    // Microseconds to wait at `now_us` before the next piece may leave.
    int64_t wait_us(int64_t now_us) const { return pacer_.wait_us(now_us); }
    // The next piece as a 0x80 payload in `out` (`piece_size_max` bytes); its length, 0 when none.
    size_t next_piece(uint8_t* out);
    // The piece went out at `now_us`: the next keeps its distance from it.
    void piece_sent(int64_t now_us) { pacer_.piece_sent(now_us); }
    // The least gap between pieces: a MIDI cable's by default, none for a peer in this process.
    void set_gap_us(int64_t gap_us) { pacer_.set_gap_us(gap_us); }
    // Once the last piece is out: whether the transfer was a whole patch (asked once).
    bool take_whole_patch_end();
    // Whether the last whole patch started was a resend; kept until cleared.
    bool whole_patch_is_resend() const { return resend_; }
    void clear_resend() { resend_ = false; }

    // Holds a message with `code` while a transfer runs and its rule says it waits; false when
    // it leaves now.
    bool hold(uint8_t code);
    // Merges a change set into the waiting one while a transfer runs; false when it leaves now.
    bool hold_update(const synth_patch_update_t& update);
    // Forgets a remembered message: it is never sent.
    void forget(uint8_t code);
    // Takes what waited, emptying the waiting set.
    synth_remote_waiting_t take_waiting();

    // Stops the transfer and forgets what waited behind it; the pacing stays.
    void stop();

private:
    bool& remembered(uint8_t code);

    chop_writer_buffered<synth_remote_chunk_payload_max> writer_;
    chop_pacer pacer_; // on a monotonic clock, across transfers
    synth_patch_update_t update_;
    bool name_ = false, save_ = false, bank_begin_ = false, none_ = false;
    bool whole_patch_ = false; // the running transfer is a whole patch
    bool resend_ = false;
};
