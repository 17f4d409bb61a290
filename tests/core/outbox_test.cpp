// The order of outgoing messages: what waits behind a chunked transfer, in which order it
// follows, and the transfer's pieces and their pacing.
#include "link/core/outbox.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using out = synth_remote_outgoing;

// A transfer that runs for a few pieces.
std::vector<uint8_t> wholePatchPayload()
{
    std::vector<uint8_t> p(synth_remote_whole_patch_size, 0x11);
    p[0] = synth_remote_code_whole_patch;
    return p;
}

synth_patch_update_t paramChange(uint8_t module_index, uint8_t param)
{
    synth_patch_update_t update;
    update[module_index].param_updated(param);
    return update;
}

} // namespace

TEST(Outbox, WhichMessagesWaitBehindAChunkedTransfer)
{
    const struct {
        uint8_t code;
        out rule;
    } cases[] = {
        { 0x00, out::merged },                              // module updates
        { synth_remote_code_module_last, out::merged },
        { synth_remote_code_bank_list, out::now },          // requests change nothing stored
        { synth_remote_code_patch, out::now },
        { synth_remote_code_select_patch, out::now },
        { synth_remote_code_save, out::after },
        { synth_remote_code_focus, out::now },
        { synth_remote_code_snapshot, out::now },
        { synth_remote_code_name, out::after },
        { synth_remote_code_screen, out::now },
        { synth_remote_code_bank_begin, out::after },
        { synth_remote_code_bank_end, out::now },
        { synth_remote_code_bank_import, out::now },        // an import step is itself the transfer
        { synth_remote_code_bank_export, out::now },
        { synth_remote_code_bank_empty_run, out::now },
    };
    const auto patch = wholePatchPayload();
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        EXPECT_EQ(synth_remote_outgoing_rule(c.code), c.rule);

        synth_remote_outbox idle;
        EXPECT_FALSE(idle.hold(c.code)); // nothing runs: everything leaves at once

        synth_remote_outbox busy;
        ASSERT_TRUE(busy.start(patch.data(), patch.size(), false));
        EXPECT_EQ(busy.hold(c.code), c.rule == out::after);
    }
}

TEST(Outbox, WaitingMessagesFollowInOneOrder)
{
    const auto patch = wholePatchPayload();
    synth_remote_outbox box;
    EXPECT_FALSE(box.hold_update(paramChange(3, 1)));
    ASSERT_TRUE(box.start(patch.data(), patch.size(), false));
    // Held in the reverse order, twice each: each follows once, in the fixed order.
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(box.hold(synth_remote_code_bank_begin));
        EXPECT_TRUE(box.hold(synth_remote_code_save));
        EXPECT_TRUE(box.hold(synth_remote_code_name));
    }
    EXPECT_TRUE(box.hold_update(paramChange(3, 1)));
    EXPECT_TRUE(box.hold_update(paramChange(3, 2)));
    EXPECT_TRUE(box.hold_update(paramChange(9, 4)));

    const auto waiting = box.take_waiting();
    ASSERT_EQ(waiting.count, 3u);
    EXPECT_EQ(waiting.codes[0], synth_remote_code_name);
    EXPECT_EQ(waiting.codes[1], synth_remote_code_save);
    EXPECT_EQ(waiting.codes[2], synth_remote_code_bank_begin);
    EXPECT_TRUE(waiting.update[3].is_whole_module()); // two parameters of one module
    EXPECT_EQ(waiting.update[9].value, 4);
    EXPECT_EQ(box.take_waiting().count, 0u);
    EXPECT_TRUE(box.take_waiting().update.empty());
}

TEST(Outbox, ForgettingStoppingAndTheWholePatch)
{
    const auto patch = wholePatchPayload();
    synth_remote_outbox box;
    ASSERT_TRUE(box.start(patch.data(), patch.size(), false));
    box.hold(synth_remote_code_save);
    box.hold(synth_remote_code_bank_begin);
    box.forget(synth_remote_code_bank_begin);
    box.forget(synth_remote_code_focus); // nothing to forget
    auto waiting = box.take_waiting();
    ASSERT_EQ(waiting.count, 1u);
    EXPECT_EQ(waiting.codes[0], synth_remote_code_save);

    // A second transfer is refused while one runs, unless forced.
    EXPECT_FALSE(box.start(patch.data(), patch.size(), false));

    // A whole patch replaces the running transfer and carries the waiting updates.
    box.hold_update(paramChange(5, 0));
    box.hold(synth_remote_code_name);
    ASSERT_TRUE(box.start_whole_patch(patch.data(), patch.size(), true));
    waiting = box.take_waiting();
    EXPECT_TRUE(waiting.update.empty());
    EXPECT_EQ(waiting.count, 1u); // the name still follows
    EXPECT_TRUE(box.whole_patch_is_resend());

    box.hold(synth_remote_code_save);
    box.hold_update(paramChange(5, 0));
    box.stop();
    EXPECT_FALSE(box.running());
    EXPECT_FALSE(box.take_whole_patch_end());
    waiting = box.take_waiting();
    EXPECT_EQ(waiting.count, 0u);
    EXPECT_TRUE(waiting.update.empty());
    // The resend mark outlives the stop: the read-back check clears it.
    EXPECT_TRUE(box.whole_patch_is_resend());
    box.clear_resend();
    EXPECT_FALSE(box.whole_patch_is_resend());

    const std::vector<uint8_t> tooLarge(synth_remote_chunk_payload_max + 1, 0);
    EXPECT_FALSE(box.start_whole_patch(tooLarge.data(), tooLarge.size(), false));
    EXPECT_FALSE(box.running());
    EXPECT_FALSE(box.take_whole_patch_end());
}

TEST(Outbox, PiecesOfAWholePatchAndTheirGap)
{
    const auto patch = wholePatchPayload();
    synth_remote_outbox box;
    ASSERT_TRUE(box.start_whole_patch(patch.data(), patch.size(), false));
    EXPECT_EQ(box.wait_us(0), 0);
    std::vector<uint8_t> joined;
    int64_t now = 1'000'000;
    size_t pieces = 0;
    while (box.running()) {
        uint8_t piece[synth_remote_outbox::piece_size_max];
        const size_t n = box.next_piece(piece);
        ASSERT_GT(n, 2u);
        ASSERT_LE(n, sizeof piece);
        EXPECT_EQ(piece[0], synth_remote_code_chunk);
        joined.insert(joined.end(), piece + 2, piece + n);
        box.piece_sent(now);
        EXPECT_EQ(box.wait_us(now + 4000), chop_piece_gap_us - 4000);
        now += chop_piece_gap_us;
        ++pieces;
    }
    EXPECT_EQ(joined, patch);
    EXPECT_EQ(pieces, (patch.size() + synth_remote_chunk_piece_capacity - 2) / (synth_remote_chunk_piece_capacity - 1));
    uint8_t piece[synth_remote_outbox::piece_size_max];
    EXPECT_EQ(box.next_piece(piece), 0u);
    EXPECT_TRUE(box.take_whole_patch_end());
    EXPECT_FALSE(box.take_whole_patch_end()); // asked once
}
