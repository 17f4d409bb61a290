// Storing patches into bank places: which switches, reads and stores follow each answer, how a
// run is cut at the end of the bank, and where a failure leaves it.
#include "link/core/bank_store.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

using act = synth_store_action;

// Each value stands for one call on the store, made by play(). Only a received patch carries an
// argument, so the other events ignore the row's place.
enum class ev { patch, fetched, confirmed, not_confirmed, switched_away, link_lost };

// One event and the answer it must give. expectAction() reads the last two fields only for some
// actions, so the zeros beside wait, finished and failed are fillers, not expectations.
struct row_t {
    ev event;
    uint8_t place; // of a patch received
    act expected;
    uint8_t at;    // place() after a switch, fetch or store
    uint8_t item;  // item() after a fetch or store
};

// One scenario: a plan, the start, the events in order and the state at the end. Places count from
// 0 here while the names count from 1, so "5-7 from place 2" is first 4, count 3 and origin 1.
struct run_t {
    const char* name;
    bool swap;
    size_t first, count; // a run; a swap's places
    // The place being edited at the start. A run returns to it after its last store, unless it is
    // already there.
    uint8_t origin;
    // False when the edited patch was modified. A swap that starts on such a place first switches
    // to it again, so that it reads the stored patch and not the edits.
    bool clean;
    act first_action;
    uint8_t first_at, first_item;
    std::vector<row_t> rows;
    // Counts confirmed saves only. A save still open when the run fails is left out, and the ones
    // confirmed before it stay counted.
    size_t stored;
    synth_store_failure failure;
};

act play(synth_bank_store& store, const row_t& r)
{
    switch (r.event) {
    case ev::patch:
        return store.patch_received(r.place);
    case ev::fetched:
        return store.fetched();
    case ev::confirmed:
        return store.save_confirmed();
    case ev::not_confirmed:
        return store.save_failed();
    case ev::switched_away:
        return store.switched_away();
    case ev::link_lost:
        return store.link_lost();
    }
    // Reached only by a value outside the enum. Without a default label, a compiler can warn when
    // a new event has no case.
    return act::wait;
}

// Checks the action first, then only those positions that have a meaning for it.
void expectAction(const synth_bank_store& store, act got, act expected, uint8_t at, uint8_t item)
{
    EXPECT_EQ(static_cast<int>(got), static_cast<int>(expected));
    if (got == act::switch_to || got == act::fetch || got == act::store) {
        EXPECT_EQ(store.place(), at);
    }
    // A switch is left out here: its rows carry 0 as the item whatever store comes next.
    if (got == act::fetch || got == act::store) {
        EXPECT_EQ(store.item(), item);
    }
}

} // namespace

TEST(BankStore, StepsConfirmationsAndFailures)
{
    // A swap has to fetch both patches before its first store, or one would be overwritten unread.
    // With places 2 and 7 it fetches item 0 at 2 and item 1 at 7, stores item 0 at 7 where it
    // already stands, then switches back and stores item 1 at 2.
    const std::vector<run_t> runs = {
        { "three patches at 5-7 from place 2, back to 2", false, 4, 3, 1, true, act::switch_to, 4, 0,
          { { ev::confirmed, 0, act::wait, 0, 0 },          // no save was asked for yet
            { ev::patch, 4, act::store, 4, 0 },
            { ev::patch, 4, act::wait, 0, 0 },              // a second answer changes nothing
            { ev::confirmed, 0, act::switch_to, 5, 0 },
            { ev::patch, 5, act::store, 5, 1 },
            { ev::confirmed, 0, act::switch_to, 6, 0 },
            { ev::patch, 6, act::store, 6, 2 },
            { ev::confirmed, 0, act::switch_to, 1, 0 },     // back to the place before
            { ev::patch, 1, act::finished, 0, 0 } },
          3, synth_store_failure::none },
        { "the first place is the edited one: stored without a switch", false, 9, 2, 9, false, act::store, 9, 0,
          { { ev::confirmed, 0, act::switch_to, 10, 0 },
            { ev::patch, 10, act::store, 10, 1 },
            { ev::confirmed, 0, act::switch_to, 9, 0 },
            { ev::patch, 9, act::finished, 0, 0 } },
          2, synth_store_failure::none },
        { "ending on the place before: no switch back", false, 0, 1, 0, true, act::store, 0, 0,
          { { ev::confirmed, 0, act::finished, 0, 0 } },
          1, synth_store_failure::none },
        { "a run cut at place 200", false, 198, 5, 0, true, act::switch_to, 198, 0,
          { { ev::patch, 198, act::store, 198, 0 },
            { ev::confirmed, 0, act::switch_to, 199, 0 },
            { ev::patch, 199, act::store, 199, 1 },
            { ev::confirmed, 0, act::switch_to, 0, 0 },
            { ev::patch, 0, act::finished, 0, 0 } },
          2, synth_store_failure::none },
        { "the second save unconfirmed: one place stored, the editor stays", false, 4, 3, 1, true, act::switch_to, 4, 0,
          { { ev::patch, 4, act::store, 4, 0 },
            { ev::confirmed, 0, act::switch_to, 5, 0 },
            { ev::patch, 5, act::store, 5, 1 },
            { ev::not_confirmed, 0, act::failed, 0, 0 },
            { ev::confirmed, 0, act::wait, 0, 0 } },        // a late answer after the end
          1, synth_store_failure::not_confirmed },
        { "another place answers the switch", false, 4, 2, 1, true, act::switch_to, 4, 0,
          { { ev::patch, 8, act::failed, 0, 0 } },
          0, synth_store_failure::switched_away },
        { "the synthesizer switches during a save", false, 4, 2, 4, true, act::store, 4, 0,
          { { ev::switched_away, 0, act::failed, 0, 0 } },
          0, synth_store_failure::switched_away },
        { "the link lost between two places", false, 4, 3, 1, true, act::switch_to, 4, 0,
          { { ev::patch, 4, act::store, 4, 0 },
            { ev::confirmed, 0, act::switch_to, 5, 0 },
            { ev::link_lost, 0, act::failed, 0, 0 },
            { ev::patch, 5, act::wait, 0, 0 } },
          1, synth_store_failure::link_lost },
        { "a switch away on the way back ends the run as done", false, 4, 1, 1, true, act::switch_to, 4, 0,
          { { ev::patch, 4, act::store, 4, 0 },
            { ev::confirmed, 0, act::switch_to, 1, 0 },
            { ev::patch, 7, act::finished, 0, 0 } },
          1, synth_store_failure::none },
        { "swap 3 and 8 from place 3, unchanged", true, 2, 7, 2, true, act::fetch, 2, 0,
          { { ev::fetched, 0, act::switch_to, 7, 0 },
            { ev::patch, 7, act::fetch, 7, 1 },
            { ev::fetched, 0, act::store, 7, 0 },           // on 8 already: 3's patch goes there
            { ev::confirmed, 0, act::switch_to, 2, 0 },
            { ev::patch, 2, act::store, 2, 1 },
            { ev::confirmed, 0, act::finished, 0, 0 } },
          2, synth_store_failure::none },
        { "swap from a modified place 3: read as stored, through a switch", true, 2, 7, 2, false, act::switch_to, 2, 0,
          { { ev::patch, 2, act::fetch, 2, 0 },
            { ev::fetched, 0, act::switch_to, 7, 0 } },
          0, synth_store_failure::none },
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        // A new store for each run, so no plan, count or failure carries over from the one before.
        synth_bank_store store;
        // The plan has to come before start(). For a swap the two numbers are both places, not a
        // place and a length.
        if (run.swap)
            ASSERT_TRUE(store.plan_swap(run.first, run.count));
        else
            ASSERT_GT(store.plan_run(run.first, run.count), 0u);
        // The start is not an event, so its expected answer stands in the run itself and not in
        // the rows.
        expectAction(store, store.start(run.origin, run.clean), run.first_action, run.first_at, run.first_item);
        EXPECT_TRUE(store.running());
        int n = 0;
        for (const auto& r : run.rows) {
            SCOPED_TRACE(testing::Message() << "row " << n++);
            // play() has returned before the body of expectAction() runs, so place() and item()
            // are read as they are after the event.
            expectAction(store, play(store, r), r.expected, r.at, r.item);
        }
        EXPECT_EQ(store.stored(), run.stored);
        EXPECT_EQ(static_cast<int>(store.failure()), static_cast<int>(run.failure));
        // A run is over once its last row finished or failed it (or came after the end).
        const act last = run.rows.back().expected;
        // A run whose rows end in wait counts as over here, so a new run must not stop at a wait
        // while an answer is still due.
        EXPECT_EQ(store.running(), last == act::switch_to || last == act::fetch || last == act::store);
    }
}

TEST(BankStore, PlansWhatFitsAndNamesThePlaces)
{
    struct plan_t {
        size_t first, count, planned;
    };
    // The plan is cut to what is left of the 200 places: from 198, five become 200 - 198 = 2, and
    // from 200 nothing fits.
    for (const auto& p : std::initializer_list<plan_t> { { 0, 1, 1 }, { 4, 3, 3 }, { 197, 3, 3 }, { 198, 5, 2 },
                                                         { 199, 200, 1 }, { 0, 250, 200 }, { 200, 1, 0 },
                                                         { 5, 0, 0 } }) {
        SCOPED_TRACE(testing::Message() << p.first << " + " << p.count);
        synth_bank_store store;
        EXPECT_EQ(store.plan_run(p.first, p.count), p.planned);
        EXPECT_EQ(store.stores(), p.planned);
        for (size_t i = 0; i < p.planned; ++i)
            EXPECT_EQ(store.planned_place(i), p.first + i);
        // With nothing planned, start() asks for nothing and answers wait.
        if (p.planned == 0) {
            EXPECT_EQ(static_cast<int>(store.start(0, true)), static_cast<int>(act::wait));
        }
    }

    // The same store is used for all three calls, which also shows that a refused swap does not
    // block a later one.
    synth_bank_store swap;
    EXPECT_FALSE(swap.plan_swap(3, 3));
    // The last place is 199, so 200 is refused and not cut as a run would be.
    EXPECT_FALSE(swap.plan_swap(3, 200));
    ASSERT_TRUE(swap.plan_swap(3, 9));
    EXPECT_EQ(swap.stores(), 2u);
    // The second place is stored first, because the editor stands there after the second fetch.
    EXPECT_EQ(swap.planned_place(0), 9);
    EXPECT_EQ(swap.planned_place(1), 3);

    // A run that goes on takes no new plan.
    synth_bank_store running;
    running.plan_run(4, 2);
    // Starting from place 0 switches to 4 and leaves the run waiting for that patch.
    running.start(0, true);
    EXPECT_EQ(running.plan_run(10, 1), 0u);
    EXPECT_FALSE(running.plan_swap(1, 2));
    // Still the first plan's place: the refused plans left the run as it was.
    EXPECT_EQ(running.place(), 4);
}
