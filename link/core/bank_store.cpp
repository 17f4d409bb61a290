/*
 * Steps through a planned list of reads and stores, handing the caller one action at a time and
 * moving on only when the matching answer is reported. A plan call fills the list, start() begins
 * it, and each report either goes through advance(), which picks the next action, or ends the run
 * through fail(). Reports that don't fit the current phase return wait and change nothing. Either
 * ending clears the list, so another run needs a new plan.
 */
#include "link/core/bank_store.h"

size_t synth_bank_store::plan_run(size_t first, size_t count)
{
    if (running_ || first >= synth_patch_bank_count || count == 0)
        return 0;
    // Clips the run at the end of the bank: from place 198, five patches become two, for 198 and
    // 199.
    const size_t room = synth_patch_bank_count - first;
    const size_t planned = count < room ? count : room;
    for (size_t i = 0; i < planned; ++i)
        steps_[i] = { static_cast<uint8_t>(first + i), static_cast<uint8_t>(i), false };
    count_ = planned;
    stores_ = planned;
    stored_ = 0;
    return planned;
}

bool synth_bank_store::plan_swap(size_t a, size_t b)
{
    if (running_ || a == b || a >= synth_patch_bank_count || b >= synth_patch_bank_count)
        return false;
    const auto pa = static_cast<uint8_t>(a);
    const auto pb = static_cast<uint8_t>(b);
    // Read a, then b; the editor is on b by then, so b is written first.
    steps_[0] = { pa, 0, true };
    steps_[1] = { pb, 1, true };
    steps_[2] = { pb, 0, false };
    steps_[3] = { pa, 1, false };
    count_ = 4;
    stores_ = 2;
    stored_ = 0;
    return true;
}

uint8_t synth_bank_store::planned_place(size_t i) const
{
    // The && lets i count down on store steps only, so after plan_swap(a, b) index 0 skips both
    // reads and gives b.
    for (size_t s = 0; s < count_; ++s)
        if (!steps_[s].fetch && i-- == 0)
            return steps_[s].place;
    return 0;
}

synth_store_action synth_bank_store::start(uint8_t origin, bool origin_clean)
{
    if (running_ || count_ == 0 || origin >= synth_patch_bank_count)
        return synth_store_action::wait;
    running_ = true;
    failure_ = synth_store_failure::none;
    next_ = 0;
    stored_ = 0;
    origin_ = origin;
    current_ = origin;
    clean_ = origin_clean;
    return advance();
}

synth_store_action synth_bank_store::advance()
{
    if (next_ < count_) {
        const step_t& step = steps_[next_];
        place_ = step.place;
        item_ = step.item;
        // A store needs no switch when the editor is on its place already; a read needs the place
        // as stored, so the edited patch counts only when it is unchanged.
        if (step.place == current_ && (!step.fetch || clean_)) {
            phase_ = step.fetch ? phase::fetching : phase::saving;
            return step.fetch ? synth_store_action::fetch : synth_store_action::store;
        }
        // next_ stays put during a switch; patch_received() sets current_ and comes back here,
        // where the same step now fetches or stores. Swapping 5 and 9 from a clean 5 reads 5 at
        // once, switches to 9, reads and stores there, then switches to 5 and stores.
        phase_ = phase::switching;
        return synth_store_action::switch_to;
    }
    place_ = origin_;
    if (current_ != origin_) {
        phase_ = phase::returning;
        return synth_store_action::switch_to;
    }
    phase_ = phase::idle;
    running_ = false;
    count_ = 0;
    return synth_store_action::finished;
}

synth_store_action synth_bank_store::fail(synth_store_failure why)
{
    phase_ = phase::idle;
    running_ = false;
    // stored_ and stored_places_ are kept, so the caller can still see which places were written
    // before the failure.
    count_ = 0;
    failure_ = why;
    return synth_store_action::failed;
}

synth_store_action synth_bank_store::patch_received(uint8_t place)
{
    switch (phase_) {
    case phase::switching:
        if (place != place_)
            return fail(synth_store_failure::switched_away);
        current_ = place;
        clean_ = true;
        return advance();
    case phase::returning:
        // Every place is stored: whichever place answers, the run is over.
        current_ = place;
        next_ = count_;
        origin_ = place;
        return advance();
    case phase::idle:
    case phase::fetching:
    case phase::saving:
        break;
    }
    return synth_store_action::wait;
}

synth_store_action synth_bank_store::fetched()
{
    if (phase_ != phase::fetching)
        return synth_store_action::wait;
    ++next_;
    return advance();
}

synth_store_action synth_bank_store::save_confirmed()
{
    if (phase_ != phase::saving)
        return synth_store_action::wait;
    stored_places_[stored_++] = place_;
    // The edited patch now equals the stored one, so a later read of this place would need no
    // switch.
    clean_ = true;
    ++next_;
    return advance();
}

synth_store_action synth_bank_store::save_failed()
{
    if (phase_ != phase::saving)
        return synth_store_action::wait;
    return fail(synth_store_failure::not_confirmed);
}

synth_store_action synth_bank_store::switched_away()
{
    if (!running_)
        return synth_store_action::wait;
    if (phase_ == phase::returning) {
        next_ = count_;
        // All stores are confirmed by this phase, so the run still finishes instead of failing;
        // making the current place the origin stops advance() from asking for another switch.
        origin_ = current_;
        return advance();
    }
    return fail(synth_store_failure::switched_away);
}

synth_store_action synth_bank_store::link_lost()
{
    if (!running_)
        return synth_store_action::wait;
    return fail(synth_store_failure::link_lost);
}
