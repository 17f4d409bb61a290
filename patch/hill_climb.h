#pragma once
// The hill-climb of the Variations window: generations of sixteen candidates (patch/breed.h),
// the user's ranked picks, the way back through the last generations, and which candidate is
// being auditioned.
//
// Generations live in a ring of `kept` places held inside the object (a few hundred kilobytes:
// the owner keeps it on the heap); nothing here allocates.

#include "patch/breed.h"
#include "patch/locks.h"
#include "patch/patch.h"

#include <cstddef>
#include <cstdint>

inline constexpr uint8_t synth_hill_climb_none = 255;

class synth_hill_climb {
public:
    static constexpr size_t kept = 50;

    struct generation_t {
        synth_patch_candidate_t candidates[synth_patch_generation_size];
        // The picks it was bred from, best first: the parents its candidates' lineage names.
        synth_patch_t parents[synth_patch_max_picks];
        uint8_t parent_count;
        uint64_t seed;
    };

    // Forgets every generation and breeds the first from `base` alone.
    void start(const synth_patch_t& base, float strength, const synth_patch_locks_t& locks, uint64_t seed);
    // Breeds the next generation from the picks (best first); false, nothing changed, without a
    // pick. The oldest generation goes once `kept` are held.
    bool next(float strength, const synth_patch_locks_t& locks);
    // Returns to the previous generation, which is bred again on no account: its candidates are
    // as they were. False at the first one held.
    bool back();
    bool can_back() const { return count_ > 1; }
    bool started() const { return count_ > 0; }
    // Generations held (1..kept once started).
    size_t depth() const { return count_; }

    const generation_t& current() const { return ring_[head_]; }
    const synth_patch_candidate_t& candidate(uint8_t index) const { return current().candidates[index]; }

    // Picks. A click picks a candidate after those picked already, while fewer than three are;
    // a rank key (1..3) moves it to that rank, the others keeping their order; rank 0 unpicks it.
    void click(uint8_t index);
    void set_rank(uint8_t index, uint8_t rank);
    // 1..3 for a picked candidate, 0 otherwise.
    uint8_t rank_of(uint8_t index) const;
    uint8_t pick_count() const { return pick_count_; }
    uint8_t pick(uint8_t rank_index) const { return picks_[rank_index]; }
    void clear_picks() { pick_count_ = 0; }

    // The candidate on the synthesizer, or synth_hill_climb_none.
    uint8_t auditioned() const { return auditioned_; }
    void set_auditioned(uint8_t index) { auditioned_ = index; }

private:
    void begin_generation();

    generation_t ring_[kept];
    size_t head_ = 0, count_ = 0;
    uint8_t picks_[synth_patch_max_picks] {};
    uint8_t pick_count_ = 0;
    uint8_t auditioned_ = synth_hill_climb_none;
};

// What the synthesizer plays while the Variations window auditions: the edited patch, or a
// candidate that is neither saved nor in the undo history. Each event answers what to send.
enum class synth_audition_send : uint8_t {
    nothing,
    candidate,     // the auditioned patch, as the edited patch
    edited_patch,  // the editor's own patch again
};

class synth_audition {
public:
    // A candidate is chosen to be heard.
    synth_audition_send audition()
    {
        active_ = true;
        return synth_audition_send::candidate;
    }
    // The window closes, an edit is made in the editor, or "Start over": the edited patch comes
    // back unless it is already what plays.
    synth_audition_send leave()
    {
        const bool was = active_;
        active_ = false;
        return was ? synth_audition_send::edited_patch : synth_audition_send::nothing;
    }
    // The candidate became the edited patch (it is sent as such): nothing to restore.
    void kept() { active_ = false; }
    // Another patch was loaded: the synthesizer plays it and nothing is restored.
    void forget() { active_ = false; }
    bool active() const { return active_; }

private:
    bool active_ = false;
};

// At most one audition per `interval_ms` while a slider moves, the last position always sent:
// a move inside the interval is held and sent when the interval has passed.
class synth_audition_throttle {
public:
    static constexpr uint32_t interval_ms = 100;

    // The slider moved at `now_ms`: true when it is sent now; otherwise it waits for `due`.
    bool move(uint32_t now_ms)
    {
        if (sent_once_ && now_ms - last_ms_ < interval_ms) {
            pending_ = true;
            return false;
        }
        sent(now_ms);
        return true;
    }
    // True when a held move is due at `now_ms` (it then counts as sent).
    bool due(uint32_t now_ms)
    {
        if (!pending_ || now_ms - last_ms_ < interval_ms)
            return false;
        sent(now_ms);
        return true;
    }
    bool pending() const { return pending_; }
    // Milliseconds from `now_ms` until a held move is due (0 when due or none is held).
    uint32_t wait_ms(uint32_t now_ms) const
    {
        const uint32_t gone = now_ms - last_ms_;
        return pending_ && gone < interval_ms ? interval_ms - gone : 0;
    }
    void reset()
    {
        pending_ = false;
        sent_once_ = false;
    }

private:
    void sent(uint32_t now_ms)
    {
        last_ms_ = now_ms;
        sent_once_ = true;
        pending_ = false;
    }

    uint32_t last_ms_ = 0;
    bool sent_once_ = false;
    bool pending_ = false;
};
