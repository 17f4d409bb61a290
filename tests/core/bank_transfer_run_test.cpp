// A bank transfer run against the simulated synthesizer's core on a settable clock: each fault
// the link can show, the stops, the lost link, a switch held back and the unpaced run.
#include "link/core/bank_transfer_run.h"

#include "tests/support/allocation_counter.h"
#include "link/core/chop.h"
#include "link/core/sysex8_envelope.h"
#include "sim/core/sim_link.h"
#include "sim/core/sim_remote.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

namespace {

using bytes = std::vector<uint8_t>;
using Bank = std::vector<synth_patch_t>;

// The name field is cleared first and strncpy copies at most one byte less than it holds, so a
// long name is cut but still ends in a zero. A tweak of 0 leaves byte 100 as it was; different
// tweaks give different patches even under one name.
synth_patch_t named(const char* name, uint8_t tweak = 0)
{
    synth_patch_t patch = synth_patch_default();
    std::memset(patch.name, 0, sizeof patch.name);
    std::strncpy(patch.name, name, sizeof patch.name - 1);
    patch.modules[100] = static_cast<unsigned char>(patch.modules[100] ^ tweak);
    return patch;
}

// Mostly empty, a few real patches: an import takes 18 steps (runs of up to 16 empty places).
Bank sampleBank()
{
    // Counted out: places 0 and 1 take two steps, the 38 empty places from 2 to 39 three (16, 16,
    // 6), 40 and 41 two, the 157 empty places from 42 to 198 ten (nine of 16, one of 13), and 199
    // one: 2 + 3 + 2 + 10 + 1 = 18. Changing a place here changes the counts in both fault tables.
    Bank bank(synth_patch_bank_count, synth_patch_default());
    bank[0] = named("First");
    bank[1] = named("Second", 1);
    bank[40].modules[100] ^= 1;
    bank[41] = named("Forty-one");
    bank[199] = named("Last");
    return bank;
}

// Compares the packed blocks rather than the structs, so padding, or anything else that is not
// written to a block, cannot make two patches differ.
bool sameBank(const synth_patch_t* a, const Bank& b, size_t count = synth_patch_bank_count)
{
    for (size_t i = 0; i < count; ++i) {
        uint8_t x[synth_patch_block_size], y[synth_patch_block_size];
        synth_patch_write(a[i], x);
        synth_patch_write(b[i], y);
        if (std::memcmp(x, y, sizeof x) != 0)
            return false;
    }
    return true;
}

// The editor's side around the run: what it sends reaches the synthesizer's core (chunked where
// the run says so), what the core sends comes back through the link's rules, and time moves
// only from one due event to the next.
class Link : public synth_bank_transfer_output {
public:
    uint32_t now = 1000;
    // The callback only queues the message in `inbox`; go() and goToStep() hand it to the run
    // later. `inbox` is constructed after `link`, so the link must send nothing while the members
    // are being built.
    sim_link link { [](void* c, const uint8_t* m, size_t n) { static_cast<Link*>(c)->inbox.emplace_back(m, m + n); },
                    this };
    sim_remote remote { link };
    synth_bank_transfer run { *this };

    std::vector<bytes> sent;           // payloads the run sent, in order
    std::vector<int> steps;            // places where steps started
    std::vector<std::pair<int, int>> done;
    // At most one wake is pending: a new bank_wake() replaces the one before, a tick uses it up
    // and the end of the run drops it.
    std::optional<uint32_t> wakeAt;
    std::vector<synth_bank_ending_t> endings;
    int switchesFollowed = 0;          // switches on the synthesizer not held back

    void setSynthBank(const Bank& bank)
    {
        for (size_t i = 0; i < synth_patch_bank_count; ++i)
            remote.bank().stored[i] = bank[i];
    }

    size_t count(uint8_t code) const
    {
        size_t n = 0;
        for (const auto& p : sent)
            n += !p.empty() && p[0] == code;
        return n;
    }

    // Runs until the run ended or `limit_ms` passed; with `ticks` false the run is never ticked.
    void go(uint32_t limit_ms = 60000, bool ticks = true)
    {
        // Times are compared by the sign of their difference, which keeps the order right when the
        // 32-bit clock wraps past zero.
        const uint32_t end = now + limit_ms;
        while (run.running() && static_cast<int32_t>(end - now) > 0) {
            link.advance(now);
            if (!inbox.empty()) {
                deliver();
                continue;
            }
            uint32_t next = end, due = 0;
            if (link.next_due(due) && static_cast<int32_t>(due - next) < 0)
                next = due;
            // The wake wins a tie with a due message: the tick happens before the link is advanced
            // to that moment.
            if (ticks && wakeAt && static_cast<int32_t>(*wakeAt - next) <= 0) {
                now = *wakeAt;
                // Cleared before the tick, because the tick may call bank_wake() and that new wake
                // must survive.
                wakeAt.reset();
                run.tick(now);
                continue;
            }
            now = next;
        }
        // What is due at this moment is passed on even after the run has ended, so an ended run is
        // also shown late messages.
        link.advance(now);
        deliver();
    }

    // Whatever the synthesizer has sent and the run has not yet received is lost.
    void loseAnswers()
    {
        inbox.clear();
        link.reset();
    }

    // Goes on until the run has started its step at `place` (or ended).
    void goToStep(int place)
    {
        // Only the last step started is looked at, so a place inside a run of empty places is not
        // matched. On return the answer to the step has not been delivered yet, which the stop
        // test relies on.
        while (run.running() && (steps.empty() || steps.back() != place)) {
            link.advance(now);
            if (!inbox.empty()) {
                deliver();
                continue;
            }
            uint32_t due = 0;
            const bool answer = link.next_due(due);
            if (wakeAt && (!answer || static_cast<int32_t>(*wakeAt - due) <= 0)) {
                now = *wakeAt;
                wakeAt.reset();
                run.tick(now);
            } else if (answer) {
                now = due;
            } else {
                // With neither a wake nor a message to come nothing can change any more, so it
                // returns instead of looping forever.
                return;
            }
        }
    }

    // Carries the payload to the synthesizer's core at once, without time passing. The answers
    // only reach `inbox`, not the run directly, because the run is still inside its own call here.
    void bank_send(const uint8_t* payload, size_t length, synth_bank_send how) override
    {
        sent.emplace_back(payload, payload + length);
        // The editor's own link cuts what goes chunked into pieces; the rest goes whole.
        std::vector<bytes> messages;
        sim_link editor { [](void* c, const uint8_t* m, size_t n) {
                             static_cast<std::vector<bytes>*>(c)->emplace_back(m, m + n);
                         },
                          &messages };
        // A threshold of 0 has every chunked payload cut; the envelope's maximum leaves whole what
        // fits into one envelope.
        editor.set_chunk_threshold(how == synth_bank_send::chunked ? 0 : sysex8_envelope_payload_max);
        editor.send(payload, length);
        link.advance(now);
        for (const bytes& m : messages) {
            const uint8_t* p = nullptr;
            size_t n = 0;
            if (link.receive(m.data(), m.size(), p, n))
                remote.receive(p, n);
        }
    }
    void bank_step(uint8_t index) override { steps.push_back(index); }
    void bank_places_done(uint8_t first, uint8_t last) override { done.emplace_back(first, last); }
    void bank_wake(uint32_t delay_ms) override { wakeAt = now + delay_ms; }
    void bank_ended(const synth_bank_ending_t& ending) override
    {
        wakeAt.reset();
        endings.push_back(ending);
    }

private:
    void deliver()
    {
        // Taken out first, because handling a message can make the run send, which advances the
        // link and may add to `inbox` while the loop goes over it.
        auto messages = std::move(inbox);
        inbox.clear();
        for (const bytes& m : messages) {
            bytes p(sysex8_envelope_payload_max);
            size_t n = 0;
            // The first and last byte of each message are framing and are left out. What the
            // envelope reader rejects is skipped, as if it had been lost.
            if (!sysex8_envelope_read(m.data() + 1, m.size() - 2, p.data(), p.size(), n))
                continue;
            receive(p.data(), n, false);
        }
    }
    void receive(const uint8_t* p, size_t n, bool reassembled)
    {
        // A chunk only adds its piece to `chunks`; once they are complete, the whole payload is
        // classified again with `reassembled` set. A switch counts as followed only if the run
        // does not hold it, and the rest goes to the run with the current time.
        const auto kind = synth_remote_classify(p, n, true, true, reassembled);
        if (kind == synth_remote_message::chunk) {
            if (chunks.process(p + 1, n - 1))
                receive(chunks.data(), chunks.size(), true);
        } else if (kind == synth_remote_message::patch_switched) {
            if (!run.hold_switch())
                ++switchesFollowed;
        } else {
            run.receive(kind, p, n, now);
        }
    }

    std::vector<bytes> inbox;
    chop_reader_buffered<synth_remote_chunk_payload_max> chunks;
};

// One link fault and what the run must send because of it. With `times` 0 no fault is added. The
// meaning of `amount` depends on the kind: an offset to the index, milliseconds of delay, a change
// in length, or a byte's position and new value, so that (3 << 8) | 2 puts 2 in byte 3.
struct FaultRow {
    const char* what;
    sim_fault kind;
    uint8_t code;
    uint32_t times;
    int32_t amount;
    size_t begins;   // 0xE0 sent
    size_t requests; // steps sent (import: 0xE2/0xE4, export: 0xE3)
};

} // namespace

// The delays lie on either side of the two-second watchdog: 2500 ms costs one repeat, 19 steps
// instead of 18, while 1900 ms on every answer costs none. An acknowledgement with a wrong index
// counts as no answer, and a second copy must not carry the run past a place.
TEST(BankTransferRun, ImportSurvivesAMisbehavingLink)
{
    // 18 steps when nothing goes wrong; an unanswered step or 0xE0 is repeated by the watchdog.
    const FaultRow rows[] = {
        { "nothing wrong", sim_fault::drop, 0x00, 0, 0, 1, 18 },
        { "acknowledgement dropped", sim_fault::drop, synth_remote_code_bank_import, 1, 0, 1, 19 },
        { "acknowledgement twice", sim_fault::duplicate, synth_remote_code_bank_import, 1, 0, 1, 18 },
        { "acknowledgement for the next place", sim_fault::wrong_index, synth_remote_code_bank_import, 1, 1, 1, 19 },
        { "acknowledgement index + 200", sim_fault::wrong_index, synth_remote_code_bank_import, 1, 200, 1, 19 },
        { "acknowledgement 2.5 s late", sim_fault::delay, synth_remote_code_bank_import, 1, 2500, 1, 19 },
        { "start answer dropped", sim_fault::drop, synth_remote_code_bank_begin, 1, 0, 2, 18 },
        { "every acknowledgement 1.9 s late", sim_fault::delay, synth_remote_code_bank_import, sim_fault_always,
          1900, 1, 18 },
    };
    const Bank sample = sampleBank();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Link l;
        l.setSynthBank(Bank(synth_patch_bank_count, synth_patch_default()));
        if (row.times > 0)
            l.link.faults().add(row.kind, row.code, row.times, row.amount);
        std::copy(sample.begin(), sample.end(), l.run.patches());
        l.run.begin(synth_bank_operation::import, l.now);
        l.go();
        ASSERT_EQ(l.endings.size(), 1u);
        EXPECT_EQ(l.endings[0].how, synth_bank_end::finished);
        EXPECT_EQ(l.endings[0].done, 200);
        EXPECT_TRUE(sameBank(l.remote.bank().stored, sample));
        EXPECT_EQ(l.count(synth_remote_code_bank_begin), row.begins);
        EXPECT_EQ(l.count(synth_remote_code_bank_import) + l.count(synth_remote_code_bank_empty_run), row.requests);
        EXPECT_EQ(l.count(synth_remote_code_bank_end), 1u);
        EXPECT_EQ(l.sent.back(), bytes { synth_remote_code_bank_end });
        EXPECT_FALSE(l.remote.bank_operation_running());
        // Every place is reported done once, in order.
        int next = 0;
        // Each range must start where the last one stopped: {0, 0}, {1, 1}, {2, 17} move `next` to
        // 1, 2 and 18. A gap, or a range reported again after a repeated step, fails here.
        for (const auto& [first, last] : l.done) {
            EXPECT_EQ(first, next);
            next = last + 1;
        }
        EXPECT_EQ(next, 200);
    }
}

TEST(BankTransferRun, ImportSendsEachPlaceAsItIsWhenItsStepIsMade)
{
    // A place is judged empty or not when the step that can reach it is made: places changed
    // after the begin, before their step, are sent as they are then, and the synthesizer ends up
    // with the bank as it was when each place went.
    Bank sample = sampleBank();
    Link l;
    l.setSynthBank(Bank(synth_patch_bank_count, synth_patch_default()));
    std::copy(sample.begin(), sample.end(), l.run.patches());
    l.run.begin(synth_bank_operation::import, l.now);
    l.goToStep(2);
    ASSERT_TRUE(l.run.running());
    sample[1] = named("Too late");      // its step has gone
    sample[100] = named("Hundred");     // was empty at the begin
    sample[199] = synth_patch_default(); // was a patch at the begin
    std::copy(sample.begin() + 2, sample.end(), l.run.patches() + 2);
    l.go();
    ASSERT_EQ(l.endings.size(), 1u);
    EXPECT_EQ(l.endings[0].how, synth_bank_end::finished);
    sample[1] = sampleBank()[1];
    EXPECT_TRUE(sameBank(l.remote.bank().stored, sample));
    EXPECT_EQ(l.count(synth_remote_code_bank_import), 5u); // 0, 1, 40, 41, 100
}

// A refused answer is asked for again, so one fault turns 7 requests into 8. Three unreadable
// blocks in a row use up the tries for place 0: 3 requests, no place done, and the end message is
// still sent once.
TEST(BankTransferRun, ExportSurvivesAMisbehavingLinkOrFailsAfterThreeUnreadableAnswers)
{
    // Places 0, 1, 40, 41 and 199 hold patches; the two empty runs between take 2 more requests.
    const FaultRow rows[] = {
        { "nothing wrong", sim_fault::drop, 0x00, 0, 0, 1, 7 },
        { "place cut short", sim_fault::wrong_size, synth_remote_code_bank_export, 1, -1, 1, 8 },
        { "start answer dropped", sim_fault::drop, synth_remote_code_bank_begin, 1, 0, 2, 7 },
        { "place answered twice", sim_fault::duplicate, synth_remote_code_bank_export, 1, 0, 1, 7 },
        { "empty run for another place", sim_fault::wrong_index, synth_remote_code_bank_empty_run, 1, 1, 1, 8 },
        { "one unreadable block", sim_fault::overwrite, synth_remote_code_bank_export, 1, (3 << 8) | 2, 1, 8 },
        { "block version 2 every time", sim_fault::overwrite, synth_remote_code_bank_export, 3, (3 << 8) | 2, 1, 3 },
    };
    const Bank sample = sampleBank();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Link l;
        l.setSynthBank(sample);
        if (row.times > 0)
            l.link.faults().add(row.kind, row.code, row.times, row.amount);
        l.run.begin(synth_bank_operation::export_bank, l.now);
        l.go();
        ASSERT_EQ(l.endings.size(), 1u);
        EXPECT_EQ(l.count(synth_remote_code_bank_begin), row.begins);
        EXPECT_EQ(l.count(synth_remote_code_bank_export), row.requests);
        EXPECT_EQ(l.count(synth_remote_code_bank_end), 1u);
        if (row.times == 3) {
            EXPECT_EQ(l.endings[0].how, synth_bank_end::failed);
            EXPECT_EQ(l.endings[0].done, 0);
            EXPECT_TRUE(l.done.empty()) << "no unreadable block is taken for a patch";
        } else {
            EXPECT_EQ(l.endings[0].how, synth_bank_end::finished);
            EXPECT_TRUE(sameBank(l.run.patches(), sample));
        }
    }
}

// An import step already sent may be written whatever the editor does, so a stop waits for its
// acknowledgement: stopped at place 5, the run ends with 6 done, or with 5 if the answer never
// comes. An export writes nothing there, so a stop at 41 does not wait and leaves 41 out.
TEST(BankTransferRun, AStopWaitsOnlyForAnImportStepOnItsWay)
{
    struct Row {
        const char* what;
        bool exporting;
        bool accepted;   // stopped after the 0xE0 was answered
        bool ackDropped; // the step on its way is never acknowledged
        int stopAt;      // stopped when the step at this place has started
        int done;        // places done when it ended
    };
    const Row rows[] = {
        { "import, step on its way", false, true, false, 5, 6 },
        { "import, step on its way, never acknowledged", false, true, true, 5, 5 },
        { "import, before the start was answered", false, false, false, 0, 0 },
        { "export", true, true, false, 41, 41 },
    };
    Bank full(synth_patch_bank_count);
    // The tweaks run from 1 to 200, so no place equals the default patch and each is a step of its
    // own. With empty places among them, place 5 might never start a step.
    for (size_t i = 0; i < full.size(); ++i)
        full[i] = named("New", static_cast<uint8_t>(i + 1));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Link l;
        l.setSynthBank(sampleBank());
        std::copy(full.begin(), full.end(), l.run.patches());
        if (!row.accepted)
            l.link.faults().add(sim_fault::delay, synth_remote_code_bank_begin, 1, 500);
        l.run.begin(row.exporting ? synth_bank_operation::export_bank : synth_bank_operation::import, l.now);
        if (row.accepted)
            l.goToStep(row.stopAt);
        // Must come after goToStep(): by then the step has been sent and its answer is waiting to
        // be delivered.
        if (row.ackDropped)
            l.loseAnswers();
        l.run.stop(l.now);
        l.run.stop(l.now); // a second stop changes nothing
        l.go();
        ASSERT_EQ(l.endings.size(), 1u);
        EXPECT_EQ(l.endings[0].how, synth_bank_end::stopped);
        EXPECT_EQ(l.endings[0].done, row.done);
        EXPECT_EQ(l.sent.back(), bytes { synth_remote_code_bank_end });
        EXPECT_EQ(l.count(synth_remote_code_bank_end), 1u);
        if (!row.exporting) {
            const Bank old = sampleBank();
            // The step whose answer was lost may have been written: that place is not known.
            for (int i = 0; i < 200; ++i) {
                if (row.ackDropped && i == row.done)
                    continue;
                ASSERT_TRUE(sameBank(&l.remote.bank().stored[i], { (i < row.done ? full : old)[i] }, 1)) << i;
            }
        }
    }
}

// The export holds back a switch made while it runs and reports it as `switch_deferred` when it
// finishes. An abandoned run reports none, although it held one back too.
TEST(BankTransferRun, ASwitchOnTheSynthesizerWaitsForTheEndUnlessTheLinkIsLost)
{
    for (const bool lost : { false, true }) {
        SCOPED_TRACE(lost ? "lost" : "finished");
        Link l;
        l.setSynthBank(sampleBank());
        l.run.begin(synth_bank_operation::export_bank, l.now);
        l.goToStep(41);
        l.remote.panel_select(41);
        l.link.advance(l.now);
        l.goToStep(199);
        EXPECT_EQ(l.switchesFollowed, 0);
        if (lost)
            l.run.abandon();
        l.go();
        ASSERT_EQ(l.endings.size(), 1u);
        EXPECT_EQ(l.endings[0].how, lost ? synth_bank_end::abandoned : synth_bank_end::finished);
        EXPECT_EQ(l.endings[0].switch_deferred, !lost);
        EXPECT_EQ(l.sent.back(), bytes { synth_remote_code_bank_end }) << "the synthesizer may still hear it";
        EXPECT_FALSE(l.run.hold_switch()) << "after the end a switch is followed at once";
    }
}

TEST(BankTransferRun, UnpacedEachStepFollowsItsAnswerWithoutWaiting)
{
    // Neither a tick nor a moment passes: the run is driven by the answers alone.
    const Bank sample = sampleBank();
    for (const auto operation : { synth_bank_operation::import, synth_bank_operation::export_bank }) {
        Link l;
        l.setSynthBank(operation == synth_bank_operation::import ? Bank(200, synth_patch_default()) : sample);
        l.run.set_paced(false);
        std::copy(sample.begin(), sample.end(), l.run.patches());
        const uint32_t start = l.now;
        l.run.begin(operation, l.now);
        // With ticks off, a run that waited for a wake would let the clock jump to the limit, 1000
        // + 60000, and the time check below would fail.
        l.go(60000, false);
        ASSERT_EQ(l.endings.size(), 1u);
        EXPECT_EQ(l.endings[0].how, synth_bank_end::finished);
        EXPECT_EQ(l.now, start);
        EXPECT_TRUE(sameBank(operation == synth_bank_operation::import ? l.remote.bank().stored : l.run.patches(),
                             sample));
    }
}

TEST(BankTransferRun, PacedStepsKeepTheirPauseAndTheWatchdogItsTwoSeconds)
{
    Link l;
    Bank bank(200, synth_patch_default());
    bank[0] = named("One");
    std::copy(bank.begin(), bank.end(), l.run.patches());
    const uint32_t start = l.now;
    l.run.begin(synth_bank_operation::import, l.now);
    ASSERT_TRUE(l.wakeAt);
    EXPECT_EQ(*l.wakeAt - start, uint32_t(synth_bank_watchdog_ms));
    l.goToStep(1); // place 0 took a patch: 200 ms before the next step
    EXPECT_EQ(l.now - start, uint32_t(synth_bank_step_patch_ms));
    // The step at 1 covers places 1 to 16, so the next one starts at 17. The answers take no time
    // here, so only the two pauses add up: 200 + 50 = 250 ms since the start.
    l.goToStep(17); // a run of 16 empty places: 50 ms
    EXPECT_EQ(l.now - start, uint32_t(synth_bank_step_patch_ms + synth_bank_step_empty_ms));
    l.run.tick(l.now + 1); // too early for anything
    EXPECT_EQ(l.steps.back(), 17);
}

// The run, its output and the answers are all made before the first count, and Quiet stores only a
// number, so an allocation in between is the run's own.
TEST(BankTransferRun, AllocatesNothingPerMessage)
{
    struct Quiet : synth_bank_transfer_output {
        void bank_send(const uint8_t*, size_t, synth_bank_send) override {}
        void bank_step(uint8_t) override {}
        void bank_places_done(uint8_t, uint8_t) override {}
        void bank_wake(uint32_t) override {}
        void bank_ended(const synth_bank_ending_t&) override { ++ended; }
        int ended = 0;
    };
    auto quiet = std::make_unique<Quiet>();
    auto run = std::make_unique<synth_bank_transfer>(*quiet);
    const uint8_t accepted[] = { synth_remote_code_bank_begin };
    // Byte 1 is the place and stays 0 from the vector's initialisation, so this answers the
    // request for place 0.
    std::vector<uint8_t> patch(2 + synth_patch_block_size);
    patch[0] = synth_remote_code_bank_export;
    synth_patch_write(named("Kept"), patch.data() + 2);
    // Reaches from place 1 to 200, one past the last place, so two answers make up the whole
    // export.
    uint8_t empty[] = { synth_remote_code_bank_empty_run, 1, 200 };

    const long before = MVEAllocationCount();
    run->begin(synth_bank_operation::export_bank, 0);
    run->receive(synth_remote_message::bank_accepted, accepted, sizeof accepted, 1);
    run->receive(synth_remote_message::bank_export_patch, patch.data(), patch.size(), 2);
    run->tick(2 + synth_bank_step_patch_ms);
    run->receive(synth_remote_message::bank_export_empty, empty, sizeof empty, 300);
    run->tick(300 + synth_bank_step_empty_ms);
    EXPECT_EQ(MVEAllocationCount() - before, 0);
    EXPECT_EQ(quiet->ended, 1);
    EXPECT_STREQ(run->patches()[0].name, "Kept");
}
