/*
 * Checks an undo history kept in a ring of fixed capacity, where N slots hold N - 1 checkpoints.
 * The caller owns the present state: it calls checkpoint before an edit, and undo and redo replace
 * the present with a stored state. The first undo must also save the present, since that state was
 * never checkpointed and redo has to return to it.
 */
#include "link/core/undo_history.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using history_t = synth_undo_history<int, 512>;

// Applies `edits` edits to `present`, each after a checkpoint, as the editor does.
template <typename History>
void edit(History& history, int& present, int edits)
{
    for (int i = 0; i < edits; ++i) {
        // The checkpoint must come before the change, as it stores the state that undo returns to.
        // After the loop the newest state exists in present alone.
        history.checkpoint(present);
        ++present;
    }
}

} // namespace

TEST(UndoHistory, KeepsTheLast511Checkpoints)
{
    auto history = std::make_unique<history_t>();
    int present = 0;
    // Checkpoints 0 to 599 are offered and the last 511 remain, 89 to 599. The first undo gives
    // 599 and the last one 89.
    edit(*history, present, 600);
    EXPECT_EQ(history->position(), 511u);

    int undone = 0;
    while (history->undo(present))
        ++undone;
    EXPECT_EQ(undone, 511);
    EXPECT_EQ(present, 600 - 511) << "the oldest checkpoints were dropped first";
    // With nothing left to undo, the call fails and leaves present as it was.
    EXPECT_FALSE(history->undo(present));
    EXPECT_EQ(present, 89);

    int redone = 0;
    while (history->redo(present))
        ++redone;
    EXPECT_EQ(redone, 511);
    EXPECT_EQ(present, 600) << "redo returns to the state undo saved";
}

TEST(UndoHistory, UndoRedoAndANewEditEndsRedo)
{
    auto history = std::make_unique<history_t>();
    int present = 10;
    edit(*history, present, 3); // 10 -> 13

    ASSERT_TRUE(history->undo(present));
    EXPECT_EQ(present, 12);
    ASSERT_TRUE(history->undo(present));
    EXPECT_EQ(present, 11);
    ASSERT_TRUE(history->redo(present));
    EXPECT_EQ(present, 12);
    ASSERT_TRUE(history->redo(present));
    EXPECT_EQ(present, 13);
    EXPECT_FALSE(history->redo(present));

    ASSERT_TRUE(history->undo(present));
    EXPECT_TRUE(history->can_redo());
    // Stores 12 and discards the redo entry for 13. The later undo therefore goes from 99 back to
    // 12.
    history->checkpoint(present); // a new edit after undo
    present = 99;
    EXPECT_FALSE(history->can_redo());
    EXPECT_FALSE(history->redo(present));
    EXPECT_EQ(present, 99);
    ASSERT_TRUE(history->undo(present));
    EXPECT_EQ(present, 12);
}

TEST(UndoHistory, ResetForgetsEverything)
{
    auto history = std::make_unique<history_t>();
    int present = 0;
    edit(*history, present, 5);
    // Reset clears the history but has no access to present, which stays at 5.
    history->reset();
    EXPECT_FALSE(history->can_undo());
    EXPECT_FALSE(history->can_redo());
    EXPECT_FALSE(history->undo(present));
    EXPECT_EQ(present, 5);
}

TEST(UndoHistory, WrapsAroundTheRingManyTimes)
{
    // Four slots keep three checkpoints, so seven edits per round run past the end of the ring
    // again and again.
    synth_undo_history<int, 4> history;
    int present = 0;
    for (int round = 0; round < 10; ++round) {
        edit(history, present, 7);
        // Holds in each round because the previous one ended fully redone, with its old
        // checkpoints then pushed out by the new edits.
        ASSERT_EQ(history.position(), 3u);
        int expected = present;
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(history.undo(present));
            // In the first round present is 7, and the three undos give 6, 5 and 4.
            EXPECT_EQ(present, --expected);
        }
        EXPECT_FALSE(history.undo(present));
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(history.redo(present));
        // The undo loop lowered expected by 3, so adding 3 gives the state before the first undo.
        EXPECT_EQ(present, expected + 3);
    }
}
