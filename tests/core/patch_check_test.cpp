// The read-back check of the synthesizer's patch and the pacing of chunk pieces: the rules the
// editor follows so that what it shows is what the synthesizer holds.
#include "link/core/chop_pacing.h"
#include "link/core/patch_check.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using modules_t = std::array<uint8_t, synth_remote_module_bytes>;
using a = synth_patch_check_action;

modules_t patchOf(uint8_t fill)
{
    modules_t m;
    m.fill(fill);
    return m;
}

} // namespace

TEST(ChopPacer, NeverLessThanTenMillisecondsFromThePieceSentLast)
{
    // A timer that fires late and then catches up: the times at which it asks to send.
    struct row {
        const char* what;
        std::vector<int64_t> sent_us; // pieces that left, in order
        int64_t now_us;
        int64_t wait_us;
        int64_t gap_us = chop_piece_gap_us;
    };
    const row rows[] = {
        { "nothing sent yet", {}, 0, 0 },
        { "on time", { 1000 }, 11000, 0 },
        { "late tick", { 1000 }, 45000, 0 },
        { "catch-up tick 2 ms after a late one", { 1000, 45000 }, 47000, 8000 },
        { "timer a little early", { 1000 }, 10600, 400 },
        { "new transfer right after the last piece of the previous one", { 0, 10000, 20000 }, 20500, 9500 },
        { "a synthesizer in the same process: no gap", { 1000, 1000 }, 1000, 0, 0 },
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        chop_pacer pacer;
        pacer.set_gap_us(r.gap_us);
        for (int64_t t : r.sent_us)
            pacer.piece_sent(t);
        EXPECT_EQ(pacer.wait_us(r.now_us), r.wait_us);
    }
}

TEST(PatchCheck, ComparesTheAnswerWithWhatWasExpectedWhenTheRequestLeft)
{
    // One table of check runs: the answers in order, with what the editor must do after each.
    struct row {
        const char* what;
        std::vector<uint8_t> answers; // fill byte of each answer; the editor expects fill 1
        std::vector<a> actions;
        bool reported;
    };
    const row rows[] = {
        { "same patch", { 1 }, { a::matched }, false },
        { "different once, then the same", { 2, 1 }, { a::resend, a::matched }, false },
        { "different twice", { 2, 2 }, { a::resend, a::report }, true },
    };
    const modules_t expected = patchOf(1);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        synth_patch_check check;
        EXPECT_EQ(check.answer(expected.data()), a::none) << "an answer before any check is no check";
        std::vector<a> actions;
        for (uint8_t fill : r.answers) {
            check.begin(!actions.empty());
            ASSERT_TRUE(check.pending());
            ASSERT_TRUE(check.request_due(0));
            check.requested(expected.data(), 0);
            EXPECT_FALSE(check.request_due(999));
            actions.push_back(check.answer(patchOf(fill).data()));
        }
        EXPECT_EQ(actions, r.actions);
        EXPECT_EQ(check.reported(), r.reported);
        EXPECT_FALSE(check.pending());
        if (r.reported) {
            EXPECT_EQ(check.held()[0], r.answers.back());
        }
        EXPECT_EQ(check.answer(expected.data()), a::none) << "taken only while the check is pending";
    }
}

TEST(PatchCheck, RequestsAnswersAndEditsInOrder)
{
    const modules_t first = patchOf(1), second = patchOf(2);

    // A new whole patch while an answer is on its way: the older answer is passed over.
    synth_patch_check check;
    check.begin();
    check.requested(first.data(), 0);
    check.begin();
    check.requested(second.data(), 50);
    EXPECT_EQ(check.answer(first.data()), a::none);
    EXPECT_EQ(check.answer(second.data()), a::matched);

    // A lost answer is asked for again after a second; the repeat counts alone.
    check.begin();
    check.requested(first.data(), 100);
    EXPECT_FALSE(check.request_due(1099));
    ASSERT_TRUE(check.request_due(1100));
    check.requested(first.data(), 1100);
    EXPECT_EQ(check.answer(first.data()), a::matched);

    // A panel edit received before the answer is in the answer too.
    modules_t edited = first;
    edited[959] = 9;
    check.begin();
    check.requested(first.data(), 2000);
    check.remote_edit(959, &edited[959], 5);
    EXPECT_EQ(check.answer(edited.data()), a::matched);

    // A whole patch of the user's instead of the resend is a new patch with a try of its own.
    check.begin();
    check.requested(first.data(), 3000);
    ASSERT_EQ(check.answer(second.data()), a::resend);
    check.begin(false);
    check.requested(first.data(), 4000);
    EXPECT_EQ(check.answer(second.data()), a::resend);
    check.begin(true);
    check.requested(first.data(), 4100);
    EXPECT_EQ(check.answer(second.data()), a::report);
}
