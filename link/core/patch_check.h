#pragma once
#include "link/core/remote_protocol.h"

#include <cstddef>
#include <cstdint>

// The read-back check of the synthesizer's patch. The synthesizer acknowledges no whole patch,
// so once one has gone out completely (or the patch was stored) the editor asks for the patch
// (0x82) and compares its module bytes with the ones the synthesizer should hold. A first
// difference sends the whole patch again; a difference after that is reported to the user.
//
// The expected bytes are taken when the request leaves: the synthesizer answers in the order it
// receives, so the answer reflects everything sent before the request and nothing sent after
// it. Edits made on the synthesizer's panel and received before the answer are in both.
enum class synth_patch_check_action : uint8_t {
    none,    // nothing to do (no check pending, or an answer to an earlier request)
    matched, // the synthesizer holds the expected patch
    resend,  // first difference: send the whole patch again, then check again
    report,  // still different after sending again: tell the user
};

class synth_patch_check
{
public:
    // A check is wanted: a whole patch has gone out completely, or the patch was stored.
    // `resent` tells that the whole patch was the one this check sent again after a difference
    // (also at the user's word after a report): its one resend is then used up. Any other whole
    // patch is new and gets a resend of its own.
    void begin(bool resent = false);
    // Forgets the check (another patch, a closed link, a bank transfer).
    void cancel();

    bool pending() const { return state_ == state::due || state_ == state::awaiting; }
    bool reported() const { return state_ == state::reported; }

    // True when a request should leave at `now_ms`: a new check, or no answer for a second.
    bool request_due(uint32_t now_ms) const;
    // The request leaves at `now_ms`; `expected` holds the module bytes the synthesizer should
    // hold once it has taken everything sent before the request.
    void requested(const uint8_t* expected, uint32_t now_ms);
    // An edit received from the synthesizer (`count` bytes at `offset`): while the check waits
    // it is in the answer too, and after a reported difference in the patch held.
    void remote_edit(size_t offset, const uint8_t* values, size_t count);
    // The module bytes of an 0x82 answer for the current patch.
    synth_patch_check_action answer(const uint8_t* modules);

    // The module bytes of the difference reported last (the synthesizer's patch).
    const uint8_t* held() const { return held_; }

private:
    enum class state : uint8_t { idle, due, awaiting, resending, reported };
    state state_ = state::idle;
    bool resent_ = false;
    uint32_t awaited_ = 0;      // requests sent whose answers have not come
    uint32_t requested_ms_ = 0; // when the last request left
    uint8_t expected_[synth_remote_module_bytes] = {};
    uint8_t held_[synth_remote_module_bytes] = {};
};
