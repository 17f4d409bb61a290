/*
 * Runs one bank import or export as a small state machine. Acceptance of the begin message
 * triggers the first step; each acknowledged import step or exported answer moves index_ forward
 * and leads to the next, directly or after a pause. One due time serves the pause and another the
 * watchdog, and tick() acts on whichever has come. Every way out of a run goes through end(),
 * which clears the run state before it reports.
 */
#include "link/core/bank_transfer_run.h"

namespace {

// True once `due` has come at `now` (milliseconds, unsigned 32-bit difference).
bool has_come(uint32_t due, uint32_t now)
{
    // The signed difference survives the clock wrapping: due 0xFFFFFFF0 and now 0x10 differ by 32,
    // so the time has come. It holds while the two lie less than 2^31 ms apart.
    return static_cast<int32_t>(now - due) >= 0;
}

uint32_t remaining(uint32_t due, uint32_t now)
{
    return has_come(due, now) ? 0 : due - now;
}

} // namespace

void synth_bank_transfer::begin(synth_bank_operation operation, uint32_t now_ms)
{
    if (running() || operation == synth_bank_operation::none)
        return;
    operation_ = operation;
    started_ = false;
    stopping_ = false;
    deferred_ = false;
    index_ = 0;
    rejections_ = 0;
    // 0xFF is no place of the bank, so no acknowledgement can match this step before next_step()
    // makes a real one.
    step_ = { 0xFF, 0xFF, false };
    step_armed_ = false;
    // Makes the new run judge the patches afresh instead of using the flags of an earlier import.
    judged_ = 0;
    send_begin(now_ms);
}

void synth_bank_transfer::send_begin(uint32_t now_ms)
{
    // A whole patch still on its way would refuse the first chunked step: 0xE0 follows it.
    const uint8_t begin = synth_remote_code_bank_begin;
    out_.bank_send(&begin, 1, synth_bank_send::in_order);
    watchdog_armed_ = true;
    watchdog_due_ = now_ms + synth_bank_watchdog_ms;
    wake(now_ms);
}

void synth_bank_transfer::receive(synth_remote_message kind, const uint8_t* payload, size_t length,
                                  uint32_t now_ms)
{
    if (!running())
        return;
    switch (kind) {
    case synth_remote_message::bank_accepted:
        // The watchdog may have repeated the 0xE0, so a second acceptance can arrive; acting on it
        // would send the current step again.
        if (started_)
            return;
        started_ = true;
        next_step(now_ms);
        return;
    case synth_remote_message::bank_import_step:
        import_acknowledged(payload, length, now_ms);
        return;
    case synth_remote_message::bank_export_patch:
        exported_patch(payload, length, now_ms);
        return;
    case synth_remote_message::bank_export_empty:
        exported_empty(payload, length, now_ms);
        return;
    default:
        return;
    }
}

// Sends the step at index_, which moves on answers and not here. Calling this again after a
// timeout therefore repeats the same step.
void synth_bank_transfer::next_step(uint32_t now_ms)
{
    step_armed_ = false;
    if (index_ >= synth_patch_bank_count) {
        end(synth_bank_end::finished);
        return;
    }
    out_.bank_step(index_);
    if (operation_ == synth_bank_operation::import) {
        // Must come before the step is built, which reads these flags to choose between a run of
        // empty places and one patch.
        judge_places(index_);
        step_ = synth_bank_import_step(empty_, index_);
        uint8_t payload[synth_bank_import_message_max];
        const size_t n = synth_bank_import_message(step_, patches_[index_], payload);
        // The payload is a local buffer, so the output must be done with the pointer when
        // bank_send() returns.
        out_.bank_send(payload, n, step_.empty ? synth_bank_send::now : synth_bank_send::chunked);
    } else {
        const uint8_t request[] = { synth_remote_code_bank_export, index_ };
        out_.bank_send(request, sizeof request, synth_bank_send::now);
    }
    watchdog_armed_ = true;
    watchdog_due_ = now_ms + synth_bank_watchdog_ms;
    wake(now_ms);
}

void synth_bank_transfer::judge_places(uint8_t index)
{
    // A step covers its first place and at most synth_bank_run_max - 1 more; steps only move
    // forward, so each place is judged once per run.
    const size_t last = index + synth_bank_run_max < synth_patch_bank_count ? index + synth_bank_run_max
                                                                             : synth_patch_bank_count;
    // A repeated step finds its places already judged, and the loop does nothing.
    for (; judged_ < last; ++judged_)
        empty_[judged_] = synth_patch_packs_as_default(patches_[judged_]);
}

void synth_bank_transfer::step_after(uint32_t pause_ms, uint32_t now_ms)
{
    if (!paced_) {
        next_step(now_ms);
        return;
    }
    step_armed_ = true;
    step_due_ = now_ms + pause_ms;
    // Renewed so that the old deadline cannot cut the pause short: with a step sent at 0 and
    // acknowledged at 1900, a 200 ms pause ends at 2100, but the old watchdog would fire at 2000.
    watchdog_armed_ = true;
    watchdog_due_ = now_ms + synth_bank_watchdog_ms;
    wake(now_ms);
}

// During the pause index_ has already passed step_.first, so a second acknowledgement of the same
// step is dropped.
void synth_bank_transfer::import_acknowledged(const uint8_t* payload, size_t length, uint32_t now_ms)
{
    uint8_t last = 0;
    // Only the answer to the step on its way: a repeated or late one finds the next step.
    if (operation_ != synth_bank_operation::import || !started_ || step_.first != index_
        || !synth_bank_import_ack(payload, length, step_, last))
        return;
    const uint8_t first = index_;
    // An acknowledgement of places 10..14 makes 15 the next place; after place 199 the index is
    // 200, which next_step() takes as the end.
    index_ = static_cast<uint8_t>(last + 1);
    out_.bank_places_done(first, last);
    // Checked after the places are counted, so the ending includes the step that was waited for.
    if (stopping_) {
        end(synth_bank_end::stopped);
        return;
    }
    step_after(step_.empty ? synth_bank_step_empty_ms : synth_bank_step_patch_ms, now_ms);
}

void synth_bank_transfer::exported_patch(const uint8_t* payload, size_t length, uint32_t now_ms)
{
    // After the last place index_ stays at 200 until the pause is over; a late answer then must
    // not reach patches_[200].
    if (operation_ != synth_bank_operation::export_bank || !started_ || index_ >= synth_patch_bank_count)
        return;
    bool readable = false;
    if (!synth_bank_export_patch(payload, length, index_, patches_[index_], readable))
        return;
    if (!readable) {
        // Never taken for another patch: the place is asked for again, and the export ends
        // when the synthesizer keeps sending what this version cannot read.
        if (++rejections_ >= synth_bank_export_rejections_max) {
            end(synth_bank_end::failed);
            return;
        }
        // index_ has not moved, so the next step requests the same place.
        step_after(synth_bank_step_patch_ms, now_ms);
        return;
    }
    rejections_ = 0;
    const uint8_t place = index_++;
    out_.bank_places_done(place, place);
    step_after(synth_bank_step_patch_ms, now_ms);
}

// end_index is exclusive: with index_ 10 and end_index 15, places 10..14 become default patches
// and 15 is next.
void synth_bank_transfer::exported_empty(const uint8_t* payload, size_t length, uint32_t now_ms)
{
    uint8_t end_index = 0;
    if (operation_ != synth_bank_operation::export_bank || !started_
        || !synth_bank_export_empty(payload, length, index_, end_index))
        return;
    const uint8_t first = index_;
    const synth_patch_t empty = synth_patch_default();
    for (size_t i = first; i < end_index; ++i)
        patches_[i] = empty;
    rejections_ = 0;
    index_ = end_index;
    // An empty range has no last place to report: with first 0, end_index - 1 would become 255.
    if (end_index > first)
        out_.bank_places_done(first, static_cast<uint8_t>(end_index - 1));
    step_after(synth_bank_step_empty_ms, now_ms);
}

void synth_bank_transfer::tick(uint32_t now_ms)
{
    if (!running())
        return;
    if (step_armed_ && has_come(step_due_, now_ms)) {
        next_step(now_ms);
        return;
    }
    if (watchdog_armed_ && has_come(watchdog_due_, now_ms)) {
        // What has been unanswered for so long is not waited for any longer.
        watchdog_armed_ = false;
        // The awaited import step was never acknowledged, so its places stay out of the count.
        if (stopping_)
            end(synth_bank_end::stopped);
        else if (!started_)
            send_begin(now_ms);
        else
            next_step(now_ms);
        return;
    }
    // Nothing was due yet, so the remaining time is asked for again.
    wake(now_ms);
}

// Asks for the nearer of the armed times: a step due in 200 ms wins over a watchdog due in 2000
// ms. UINT32_MAX stands for nothing armed.
void synth_bank_transfer::wake(uint32_t now_ms)
{
    uint32_t delay = UINT32_MAX;
    if (step_armed_)
        delay = remaining(step_due_, now_ms);
    if (watchdog_armed_ && remaining(watchdog_due_, now_ms) < delay)
        delay = remaining(watchdog_due_, now_ms);
    if (delay != UINT32_MAX)
        out_.bank_wake(delay);
}

bool synth_bank_transfer::hold_switch()
{
    if (!running())
        return false;
    // Switching now would cut a step short and give the editor back mid-transfer.
    deferred_ = true;
    return true;
}

void synth_bank_transfer::stop(uint32_t now_ms)
{
    if (!running() || stopping_)
        return;
    stopping_ = true;
    // An armed step means the previous one was acknowledged and the run is merely pausing, so
    // nothing is left to wait for. An export writes nothing on the synthesizer and can end at any
    // point.
    const bool step_on_its_way = operation_ == synth_bank_operation::import && started_ && !step_armed_
                              && index_ < synth_patch_bank_count;
    if (!step_on_its_way) {
        end(synth_bank_end::stopped);
        return;
    }
    // The watchdog keeps its deadline: for a step sent at 1000 and a stop at 1500, the wait ends
    // by the tick due at 3000.
    wake(now_ms);
}

void synth_bank_transfer::abandon()
{
    if (running())
        end(synth_bank_end::abandoned);
}

void synth_bank_transfer::end(synth_bank_end how)
{
    // Taken before the fields are cleared, as it carries the operation, the count and the deferred
    // switch.
    const synth_bank_ending_t ending { operation_, how, index_,
                                       how != synth_bank_end::abandoned && deferred_ };
    // From here running() is false, so a message that comes in while the 0xE1 is being sent is
    // ignored, and bank_ended() may begin a new run.
    operation_ = synth_bank_operation::none;
    started_ = false;
    stopping_ = false;
    deferred_ = false;
    index_ = 0;
    rejections_ = 0;
    step_armed_ = false;
    watchdog_armed_ = false;
    // The synthesizer leaves its transfer state (after a closed link, if it still hears it).
    const uint8_t code = synth_remote_code_bank_end;
    out_.bank_send(&code, 1, synth_bank_send::now);
    out_.bank_ended(ending);
}
