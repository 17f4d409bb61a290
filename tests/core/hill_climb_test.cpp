// The hill-climb's picks and generations, the audition rule, the slider's throttle and the
// locks' text in the settings.
#include "patch/hill_climb.h"
#include "patch/locks_text.h"
#include "tests/support/seeded_patch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> picks_of(const synth_hill_climb& climb)
{
    std::vector<uint8_t> picks;
    for (uint8_t i = 0; i < climb.pick_count(); ++i)
        picks.push_back(climb.pick(i));
    return picks;
}

bool same_candidates(const synth_hill_climb::generation_t& a, const synth_hill_climb::generation_t& b)
{
    for (size_t i = 0; i < synth_patch_generation_size; ++i)
        if (std::memcmp(a.candidates[i].patch.modules, b.candidates[i].patch.modules, synth_patch_module_size) != 0)
            return false;
    return true;
}

} // namespace

TEST(HillClimb, PicksFollowClicksAndRankKeys)
{
    // Each step: a click (rank 255) or a rank key on a pad; then the picks, best first.
    struct Step {
        uint8_t pad, rank;
        std::vector<uint8_t> picks;
    };
    constexpr uint8_t click = 255;
    const std::vector<Step> steps = {
        { 5, click, { 5 } },
        { 5, click, { 5 } },             // a picked pad clicked again keeps its rank
        { 2, click, { 5, 2 } },
        { 9, click, { 5, 2, 9 } },
        { 11, click, { 5, 2, 9 } },      // a fourth click picks nothing
        { 9, 1, { 9, 5, 2 } },           // a rank key moves a pick, the others keep their order
        { 11, 2, { 9, 11, 5 } },         // a new pad at a rank pushes the last one out
        { 9, 0, { 11, 5 } },             // rank 0 unpicks
        { 7, 3, { 11, 5, 7 } },
        { 7, 3, { 11, 5, 7 } },
        { 20, 1, { 11, 5, 7 } },         // no such pad
        { 5, 0, { 11, 7 } },
        { 3, 3, { 11, 7, 3 } },          // rank 3 of two picks lands third
    };
    auto climb = std::make_unique<synth_hill_climb>();
    climb->start(seeded_random_patch(1, "Base"), 0.3f, synth_patch_locks_default(), 1);
    for (size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].rank == click)
            climb->click(steps[i].pad);
        else
            climb->set_rank(steps[i].pad, steps[i].rank);
        EXPECT_EQ(picks_of(*climb), steps[i].picks) << "step " << i;
        for (uint8_t r = 0; r < steps[i].picks.size(); ++r)
            EXPECT_EQ(climb->rank_of(steps[i].picks[r]), r + 1) << "step " << i;
    }
}

TEST(HillClimb, NextBreedsFromThePicksAndBackReturnsToTheSameCandidates)
{
    const auto base = seeded_random_patch(2, "Base");
    const auto locks = synth_patch_locks_default();
    auto climb = std::make_unique<synth_hill_climb>();
    climb->start(base, 0.4f, locks, 77);
    ASSERT_EQ(climb->depth(), 1u);
    EXPECT_FALSE(climb->can_back());
    EXPECT_EQ(climb->current().parent_count, 1);
    EXPECT_EQ(std::memcmp(climb->current().parents[0].modules, base.modules, synth_patch_module_size), 0);

    // No pick: nothing is bred.
    EXPECT_FALSE(climb->next(0.4f, locks));
    EXPECT_EQ(climb->depth(), 1u);

    const auto first = std::make_unique<synth_hill_climb::generation_t>(climb->current());
    climb->click(4);
    climb->click(9);
    climb->set_auditioned(4);
    ASSERT_TRUE(climb->next(0.4f, locks));
    EXPECT_EQ(climb->depth(), 2u);
    // The new generation's parents are the picks, best first, and picks and audition start afresh.
    ASSERT_EQ(climb->current().parent_count, 2);
    EXPECT_EQ(std::memcmp(climb->current().parents[0].modules, first->candidates[4].patch.modules, synth_patch_module_size), 0);
    EXPECT_EQ(std::memcmp(climb->current().parents[1].modules, first->candidates[9].patch.modules, synth_patch_module_size), 0);
    EXPECT_EQ(climb->pick_count(), 0);
    EXPECT_EQ(climb->auditioned(), synth_hill_climb_none);
    // Each candidate is what its lineage makes again from those parents.
    for (uint8_t i = 0; i < synth_patch_generation_size; ++i) {
        synth_patch_t again {};
        synth_patch_variation_apply(climb->candidate(i).lineage, climb->current().parents, locks, again);
        EXPECT_EQ(std::memcmp(again.modules, climb->candidate(i).patch.modules, synth_patch_module_size), 0) << i;
    }

    ASSERT_TRUE(climb->back());
    EXPECT_TRUE(same_candidates(climb->current(), *first));
    EXPECT_FALSE(climb->back());

    // The same session from the same seed repeats.
    auto again = std::make_unique<synth_hill_climb>();
    again->start(base, 0.4f, locks, 77);
    EXPECT_TRUE(same_candidates(again->current(), *first));
}

TEST(HillClimb, FiftyGenerationsAreKept)
{
    const auto locks = synth_patch_locks_default();
    auto climb = std::make_unique<synth_hill_climb>();
    climb->start(seeded_random_patch(3, "Base"), 0.3f, locks, 5);
    std::vector<std::unique_ptr<synth_hill_climb::generation_t>> seen;
    for (int i = 0; i < 60; ++i) {
        seen.push_back(std::make_unique<synth_hill_climb::generation_t>(climb->current()));
        climb->click(uint8_t(i % 16));
        ASSERT_TRUE(climb->next(0.3f, locks));
    }
    EXPECT_EQ(climb->depth(), synth_hill_climb::kept);
    // Back through the 49 before the current one, each as it was; then no further.
    for (size_t back = 1; back < synth_hill_climb::kept; ++back) {
        ASSERT_TRUE(climb->back()) << back;
        EXPECT_TRUE(same_candidates(climb->current(), *seen[seen.size() - back])) << back;
    }
    EXPECT_FALSE(climb->back());
    // Start over forgets them all.
    climb->start(seeded_random_patch(4, "Other"), 0.3f, locks, 6);
    EXPECT_EQ(climb->depth(), 1u);
}

TEST(HillClimb, AuditionRestoresTheEditedPatchOnlyWhenACandidatePlays)
{
    // Each case: a sequence of events and what each asks to send.
    enum Event { audition, leave, keep, forget };
    using S = synth_audition_send;
    struct Case {
        std::vector<Event> events;
        std::vector<S> sends;
    };
    const std::vector<Case> cases = {
        { { leave }, { S::nothing } },
        { { audition, leave }, { S::candidate, S::edited_patch } },
        { { audition, audition, leave, leave }, { S::candidate, S::candidate, S::edited_patch, S::nothing } },
        { { audition, keep, leave }, { S::candidate, S::nothing, S::nothing } },
        { { audition, keep, audition, leave }, { S::candidate, S::nothing, S::candidate, S::edited_patch } },
        { { audition, forget, leave }, { S::candidate, S::nothing, S::nothing } },
    };
    for (size_t c = 0; c < cases.size(); ++c) {
        synth_audition a;
        for (size_t i = 0; i < cases[c].events.size(); ++i) {
            S sent = S::nothing;
            switch (cases[c].events[i]) {
            case audition: sent = a.audition(); break;
            case leave: sent = a.leave(); break;
            case keep: a.kept(); break;
            case forget: a.forget(); break;
            }
            EXPECT_EQ(sent, cases[c].sends[i]) << "case " << c << " event " << i;
        }
    }
}

TEST(HillClimb, TheSliderThrottleSendsAtMostTenTimesASecondAndAlwaysTheLastPosition)
{
    // Moves at these times (ms) and the ticks between them: what leaves when.
    struct Step {
        char what; // 'm' a move, 't' a tick
        uint32_t ms;
        bool sent;
    };
    const std::vector<Step> steps = {
        { 'm', 1000, true },  // the first move leaves at once
        { 'm', 1030, false }, // held
        { 'm', 1060, false }, // held, replacing the one before
        { 't', 1090, false },
        { 't', 1100, true },  // the held position leaves when the interval has passed
        { 't', 1250, false }, // nothing held
        { 'm', 1260, true },  // a move after a pause leaves at once
        { 'm', 1270, false },
        { 'm', 1365, true },  // a move due already leaves itself
        { 't', 1500, false },
    };
    synth_audition_throttle throttle;
    for (size_t i = 0; i < steps.size(); ++i) {
        const bool sent = steps[i].what == 'm' ? throttle.move(steps[i].ms) : throttle.due(steps[i].ms);
        EXPECT_EQ(sent, steps[i].sent) << "step " << i;
    }
    EXPECT_FALSE(throttle.pending());

    // Whatever the moves, no two sends are closer than the interval and the last move is sent.
    synth_audition_throttle t;
    uint32_t last_sent = 0, sends = 0;
    bool any = false;
    for (uint32_t ms = 0; ms < 2000; ms += 7) {
        if (t.move(ms) || t.due(ms)) {
            EXPECT_TRUE(!any || ms - last_sent >= synth_audition_throttle::interval_ms);
            last_sent = ms;
            any = true;
            ++sends;
        }
    }
    EXPECT_LE(sends, 21u);
    // A last move just after a send is held, and leaves once its wait is over.
    EXPECT_FALSE(t.move(last_sent + 10));
    EXPECT_TRUE(t.pending());
    EXPECT_EQ(t.wait_ms(last_sent + 10), synth_audition_throttle::interval_ms - 10);
    EXPECT_FALSE(t.due(last_sent + 99));
    EXPECT_TRUE(t.due(last_sent + 100));
}

TEST(HillClimb, LocksTextReadsBackAndRefusesAnythingElse)
{
    synth_patch_locks_t locks = synth_patch_locks_default();
    synth_patch_locks_set_section(locks, 2, true);
    locks.types = false;
    char text[synth_patch_locks_text_size];
    synth_patch_locks_to_text(locks, text);
    synth_patch_locks_t read = synth_patch_locks_none();
    ASSERT_TRUE(synth_patch_locks_from_text(text, read));
    EXPECT_EQ(std::memcmp(read.bits, locks.bits, sizeof locks.bits), 0);
    EXPECT_EQ(read.types, locks.types);
    EXPECT_EQ(read.name, locks.name);

    // A section is locked whole when each of its slots is; unlocking one byte ends that.
    EXPECT_TRUE(synth_patch_locks_all_in_section(read, 2));
    EXPECT_TRUE(synth_patch_locks_all_in_slot(read, { 2, 1 }));
    EXPECT_FALSE(synth_patch_locks_all_in_section(read, 3));
    synth_patch_locks_set_param(read, { 2, 1, 4 }, false);
    EXPECT_FALSE(synth_patch_locks_all_in_slot(read, { 2, 1 }));
    EXPECT_FALSE(synth_patch_locks_all_in_section(read, 2));
    EXPECT_TRUE(synth_patch_locks_any_in_slot(read, { 2, 1 }));
    EXPECT_FALSE(synth_patch_locks_all_in_slot(read, { 2, 200 }));

    const std::string good = text;
    const std::vector<std::string> bad = {
        "",
        "2" + good.substr(1),                          // another version
        good.substr(0, good.size() - 1),               // cut short
        good + "x",                                    // too long
        good.substr(0, 5) + "G" + good.substr(6),      // not hexadecimal
        good.substr(0, good.size() - 2) + "x-",        // a bad flag
        good.substr(0, 40),
    };
    for (const auto& b : bad) {
        synth_patch_locks_t untouched = synth_patch_locks_default();
        EXPECT_FALSE(synth_patch_locks_from_text(b.c_str(), untouched)) << b;
        EXPECT_EQ(std::memcmp(untouched.bits, synth_patch_locks_default().bits, sizeof untouched.bits), 0) << b;
    }
    EXPECT_FALSE(synth_patch_locks_from_text(nullptr, read));
}
