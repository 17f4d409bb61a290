/*
 * Breeds generations of candidate patches into a ring, each from the picks made in the one before,
 * and steps back through those still held. start() fills the first place, click() and set_rank()
 * build the ordered pick list that next() turns into parents, and back() moves the head without
 * breeding. The picks and the auditioned index refer to the generation at head_, so they are
 * cleared whenever head_ moves.
 */
#include "patch/hill_climb.h"

void synth_hill_climb::begin_generation()
{
    if (count_ == 0) {
        head_ = 0;
        count_ = 1;
    } else {
        head_ = (head_ + 1) % kept;
        if (count_ < kept)
            ++count_;
    }
    pick_count_ = 0;
    auditioned_ = synth_hill_climb_none;
}

void synth_hill_climb::start(const synth_patch_t& base, float strength, const synth_patch_locks_t& locks, uint64_t seed)
{
    count_ = 0;
    begin_generation();
    generation_t& g = ring_[head_];
    g.parents[0] = base;
    g.parent_count = 1;
    g.seed = seed;
    synth_patch_breed(g.parents, 1, strength, locks, seed, g.candidates);
}

bool synth_hill_climb::next(float strength, const synth_patch_locks_t& locks)
{
    if (pick_count_ == 0 || count_ == 0)
        return false;
    const generation_t& from = ring_[head_];
    // The seed of a generation follows from its parent's, so a session repeats for its first seed.
    const uint64_t seed = from.seed * 6364136223846793005ull + 1442695040888963407ull;
    const size_t next_place = (head_ + 1) % kept;
    generation_t& g = ring_[next_place];
    // The picks are copied before `g` may overwrite the oldest generation (never `from`).
    for (uint8_t i = 0; i < pick_count_; ++i)
        g.parents[i] = from.candidates[picks_[i]].patch;
    g.parent_count = pick_count_;
    g.seed = seed;
    synth_patch_breed(g.parents, g.parent_count, strength, locks, seed, g.candidates);
    // Comes last because it clears pick_count_, which the copy above reads, and advances head_ to
    // next_place.
    begin_generation();
    return true;
}

bool synth_hill_climb::back()
{
    if (count_ <= 1)
        return false;
    // Adding kept first keeps the unsigned value from wrapping: from place 0, (0 + 50 - 1) % 50 is
    // 49. A next() from here breeds over the place just left.
    head_ = (head_ + kept - 1) % kept;
    --count_;
    pick_count_ = 0;
    auditioned_ = synth_hill_climb_none;
    return true;
}

uint8_t synth_hill_climb::rank_of(uint8_t index) const
{
    for (uint8_t i = 0; i < pick_count_; ++i)
        if (picks_[i] == index)
            return uint8_t(i + 1);
    return 0;
}

void synth_hill_climb::click(uint8_t index)
{
    if (index >= synth_patch_generation_size || rank_of(index) != 0 || pick_count_ >= synth_patch_max_picks)
        return;
    picks_[pick_count_++] = index;
}

// With picks 4, 7, 9, giving 9 rank 1 first leaves 4, 7, then shifts them along to make 9, 4, 7.
void synth_hill_climb::set_rank(uint8_t index, uint8_t rank)
{
    if (index >= synth_patch_generation_size || rank > synth_patch_max_picks)
        return;
    // Out of the list first, then in at its rank; a fourth pick falls off the end.
    if (const uint8_t was = rank_of(index); was != 0) {
        for (uint8_t i = uint8_t(was - 1); i + 1 < pick_count_; ++i)
            picks_[i] = picks_[i + 1];
        --pick_count_;
    }
    if (rank == 0)
        return;
    // A rank past the end appends: rank 3 with one pick held becomes rank 2.
    const uint8_t at = rank - 1 < pick_count_ ? uint8_t(rank - 1) : pick_count_;
    const uint8_t count = pick_count_ < synth_patch_max_picks ? uint8_t(pick_count_ + 1) : synth_patch_max_picks;
    for (uint8_t i = uint8_t(count - 1); i > at; --i)
        picks_[i] = picks_[i - 1];
    picks_[at] = index;
    pick_count_ = count;
}
