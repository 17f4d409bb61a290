/*
 * Checks the text shown for undo and redo, from a single patch edit up to the menu command. An
 * edit is first turned into a step name using the modules in the patch, a following edit may widen
 * that name to the whole slot, and the command text puts Undo or Redo in front. The last test runs
 * the history itself, where names must travel with their checkpoints.
 */
#include "link/core/undo_history.h"
#include "patch/step_label.h"
#include "patch_model_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// `size` is the capacity reported to the callee and must not exceed the 64 bytes of `out`; the
// default uses all of them.
std::string label(const unsigned char* modules, const synth_patch_transaction_t& t, size_t size = 64)
{
    char out[64];
    synth_patch_step_label(modules, t, out, size);
    return out;
}

std::string command(bool redo, const char* step)
{
    char out[64];
    synth_undo_command_text(redo, step, out, sizeof out);
    return out;
}

} // namespace

TEST(UndoNames, AStepIsNamedByTheSlotAndTheParameterItChanges)
{
    patch_model_fixture f;
    f.put(osc, 0, synth_metapatch_module_osc_mirel_sawsqr);
    // In the general section the module constant itself is the slot index, and the expected name
    // carries no slot number, unlike "OSC1" for oscillator slot 0.
    const uint8_t reverb = synth_metapatch_module_general_reverb;
    struct Case {
        const char* what;
        synth_patch_transaction_t transaction;
        const char* name;
    } cases[] = {
        { "a knob of an oscillator", synth_patch_transaction_set_param({ osc, 0, 4 }, 70), "OSC1 Timbre" },
        { "a reset parameter", synth_patch_transaction_reset_param({ osc, 0, 2 }), "OSC1 Pitch (semitones)" },
        { "a general module", synth_patch_transaction_set_param({ general, reverb, 3 }, 1), "Reverb Time" },
        { "an empty slot has no parameters", synth_patch_transaction_set_param({ osc, 1, 4 }, 1), "OSC2" },
        { "a parameter beyond the module's", synth_patch_transaction_set_param({ osc, 0, 31 }, 1), "OSC1" },
        { "a slot outside the section", synth_patch_transaction_set_param({ osc, 200, 0 }, 1), "module" },
        { "a moved module", synth_patch_transaction_move_module(fx, 0, 2), "Move SFX1" },
        { "swapped modules", synth_patch_transaction_swap_module(mod, 0, 3), "Swap MOD1 and MOD4" },
        { "a whole patch", synth_patch_transaction_set_patch(f.p), "Patch" },
        { "nothing", synth_patch_transaction_t {}, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(label(f.p, c.transaction), c.name) << c.what;
    // A short buffer cuts the name and still ends it.
    EXPECT_EQ(label(f.p, cases[0].transaction, 5), "OSC1");
}

// The join sees two transactions and no patch. It returns true and writes a name when both set or
// reset different parameters of one slot: parameters 4 and 5 of oscillator 0 give "OSC1".
TEST(UndoNames, AStepOfSeveralParametersOfOneSlotIsNamedByTheSlot)
{
    const auto timbre = synth_patch_transaction_set_param({ osc, 0, 4 }, 70);
    struct Case {
        const char* what;
        synth_patch_transaction_t next;
        const char* name; // null: the name stays
    } cases[] = {
        { "the same knob again (a drag)", synth_patch_transaction_set_param({ osc, 0, 4 }, 71), nullptr },
        { "another parameter of the slot", synth_patch_transaction_reset_param({ osc, 0, 5 }), "OSC1" },
        { "another slot", synth_patch_transaction_set_param({ osc, 1, 5 }, 1), nullptr },
        { "a module moved", synth_patch_transaction_move_module(osc, 0, 1), nullptr },
    };
    for (const auto& c : cases) {
        // Refilled for each case, so a refused join that still wrote to its output would be
        // noticed.
        char out[64] = "unchanged";
        EXPECT_EQ(synth_patch_step_label_joined(timbre, c.next, out, sizeof out), c.name != nullptr) << c.what;
        EXPECT_STREQ(out, c.name != nullptr ? c.name : "unchanged") << c.what;
    }
    char out[64] = "unchanged";
    EXPECT_FALSE(synth_patch_step_label_joined(synth_patch_transaction_move_module(osc, 0, 1),
                                               synth_patch_transaction_set_param({ osc, 0, 4 }, 1), out, sizeof out));
}

TEST(UndoNames, TheCommandsSayWhatTheyTakeBack)
{
    struct Case {
        bool redo;
        const char* step;
        const char* text;
    } cases[] = {
        { false, "OSC1 Pitch (semitones)", "Undo OSC1 Pitch (semitones)" },
        { true, "Randomize", "Redo Randomize" },
        { false, "", "Undo" },
        { true, nullptr, "Redo" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(command(c.redo, c.step), c.text);
}

TEST(UndoNames, EachCheckpointKeepsTheNameOfItsStepThroughUndoAndRedo)
{
    synth_undo_history<int, 4> history;
    int present = 0;
    EXPECT_STREQ(history.undo_label(), "");
    for (const char* step : { "First", "Second", "Third" }) {
        // The checkpoint comes before the change, so it pairs the state to return to with the name
        // of the step about to happen.
        history.checkpoint(present, step);
        ++present;
    }
    EXPECT_STREQ(history.undo_label(), "Third");
    EXPECT_STREQ(history.redo_label(), "");
    ASSERT_TRUE(history.undo(present));
    EXPECT_STREQ(history.undo_label(), "Second");
    EXPECT_STREQ(history.redo_label(), "Third");
    // "Third" is undone at this point, so the last step is "Second"; the redo that follows must
    // still bring back "Third" under its own name.
    history.rename_last("Second, renamed");
    ASSERT_TRUE(history.redo(present));
    EXPECT_STREQ(history.undo_label(), "Third");
    // The ring drops the oldest step with its name.
    history.checkpoint(present, "Fourth");
    ++present;
    // Undoes until nothing is left, so the redo label then names the oldest step kept. With a size
    // of 4 and four steps taken, that is the second one.
    while (history.undo(present)) {
    }
    EXPECT_STREQ(history.redo_label(), "Second, renamed");
    // A name longer than the room for it is cut, not overrun.
    const std::string longName(200, 'x');
    // The 200 characters must exceed `label_size - 1`, or `substr` would return the whole name and
    // no cut would be tested.
    history.checkpoint(present, longName.c_str());
    EXPECT_EQ(std::string(history.undo_label()), longName.substr(0, decltype(history)::label_size - 1));
}
