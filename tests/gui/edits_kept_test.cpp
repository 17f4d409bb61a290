// Edits that must survive what follows them: a save or a patch switch right after (the edit
// reaches the synthesizer ahead of it and counts as a change when the editor decides whether
// to ask), and late answers to repeated requests (they must not replace the edited patch).
#include "tests/gui/livelink_fixture.h"
#include "editor/editor_editing.h"
#include "editor/editor_saving.h"
#include "editor/editor_undo.h"

#include "link/core/remote_protocol.h"
#include "schema/metapatch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

namespace {

// Runs ensureWindowManagerAtom() during static initialisation, before the tests in this file. The
// value is not read.
[[maybe_unused]] const bool windowManagerAtoms = (ensureWindowManagerAtom(), true);

constexpr uint8_t generalSection = synth_metapatch_section_id_t::general;
constexpr uint8_t volume = 0; // parameter 0 of the general module, module index 0, byte 0

// Index in the log of the first message with this code (module updates: the module index).
size_t firstIndex(const std::vector<LinkFixture::Sent>& log, uint8_t code)
{
    // A message with no payload is skipped, since it has no first byte to compare.
    for (size_t i = 0; i < log.size(); ++i)
        if (!log[i].payload.empty() && log[i].payload[0] == code)
            return i;
    // The size stands for "not found" and compares as later than any message in the log. The tests
    // therefore assert first that the edit itself was found, and then compare other messages with
    // it.
    return log.size();
}

} // namespace

// The edit is followed by a save or a switch with no flush and no turn of the message loop in
// between, so the editor itself has to send it first. The log gives the order of the messages, and
// the simulator's memory shows what became of the edit.
TEST_F(LinkFixture, AnEditJustBeforeASaveOrASwitchIsNotLost)
{
    enum class Then { save, switchAway };
    struct flush_case {
        const char* what;
        const char* name;
        uint8_t flags;
        uint32_t saveAnswerDelay;
        Then then;
    };
    // The flags are 0 in each case, so the switch goes ahead without a question; the next test
    // covers the patch that asks. The delayed answer leaves the editor waiting in the middle of
    // its save.
    const flush_case cases[] = {
        { "unnamed patch saved", "(empty)", 0, 0, Then::save },
        { "named patch saved, immediate answer", "Named", 0, 0, Then::save },
        { "named patch saved, answer 300 ms late", "Named", 0, 300, Then::save },
        { "switch without ask before discard", "Named", 0, 0, Then::switchAway },
    };
    constexpr uint8_t place = 11;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        // The patch and the delay are set after the restart and before startReady(), so the editor
        // meets them from the moment it connects.
        sim.setCurrent(place, c.name, c.flags);
        if (c.saveAnswerDelay > 0)
            sim.addFault(sim_fault::delay, synth_remote_code_save, sim_fault_always, int32_t(c.saveAnswerDelay));
        startReady();
        // The new value differs from the old one whatever that was, so the edit is a real change:
        // 90 gives 107 % 100 = 7. The sum is an int, so it does not wrap at 255.
        const uint8_t value = static_cast<uint8_t>((editor->currentPatch().modules[0] + 17) % 100);
        const auto storedBefore = sim.storedModules(place);

        editor->pushTransaction(synth_patch_transaction_set_param({ generalSection, 0, volume }, value));
        if (c.then == Then::save)
            editor->saving().save();
        else
            editor->bankSelectPatch(place + 1);
        // The 3 seconds leave ample room for the answer that comes 300 ms late.
        ASSERT_TRUE(waitFor([&] { return editor->isReady(); }, 3000));
        pump(50);

        const auto log = sentLog();
        // A module update begins with its module index, and the general module's is 0, so code 0
        // finds the edit.
        const size_t edit = firstIndex(log, 0);
        ASSERT_LT(edit, log.size()) << "the edit was sent";
        if (c.then == Then::save) {
            EXPECT_LT(edit, firstIndex(log, synth_remote_code_save)) << "the edit left before the save";
            EXPECT_LT(edit, firstIndex(log, synth_remote_code_name));
            EXPECT_EQ(sim.patchModules()[0], value);
            // The working patch and the stored one are checked separately: an edit that arrived
            // after the save would show in the first but be missing from the second.
            EXPECT_EQ(sim.storedModules(place)[0], value) << "the stored copy holds the edit";
            EXPECT_EQ(editor->currentPatch().modules[0], value);
            EXPECT_EQ(editor->currentPatchNumber(), place);
        } else {
            EXPECT_LT(edit, firstIndex(log, synth_remote_code_select_patch)) << "the edit left before the switch";
            EXPECT_EQ(sim.storedModules(place), storedBefore) << "switching stores nothing";
            EXPECT_EQ(editor->currentPatchNumber(), place + 1);
        }
        // Holds for both endings: after the save the edit is stored, and after the switch a
        // different, unedited patch is loaded.
        EXPECT_FALSE(editor->isModified());
    }
}

// The edit may still be waiting in the editor when the switch is requested, yet it must count as a
// change. Answering "No" must then keep the place, the edit and the modified mark.
TEST_F(LinkFixture, AnEditJustBeforeASwitchIsAskedAbout)
{
    sim.setCurrent(3, "Asks", synth_remote_patch_flag_ask_before_discard);
    startReady();
    const uint8_t value = static_cast<uint8_t>((editor->currentPatch().modules[0] + 17) % 100);
    editor->pushTransaction(synth_patch_transaction_set_param({ generalSection, 0, volume }, value));
    editor->bankSelectPatch(7);
    juce::AlertWindow* alert = nullptr;
    ASSERT_TRUE(waitFor([&] { return (alert = findAlert()) != nullptr; })) << "Discard changes? is asked";
    alert->triggerButtonClick("No");
    ASSERT_TRUE(waitFor([&] { return findAlert() == nullptr; }));
    EXPECT_EQ(editor->currentPatchNumber(), 3);
    EXPECT_TRUE(editor->isModified());
    EXPECT_EQ(editor->currentPatch().modules[0], value);
    // Refusing the switch does not hold the edit back: it still reaches the synthesizer.
    ASSERT_TRUE(waitFor([&] { return sim.patchModules()[0] == value; }));
    EXPECT_EQ(countSent(synth_remote_code_select_patch), 0u);
}

TEST_F(LinkFixture, LateAnswersDoNotReplaceTheEditedPatch)
{
    // All zeros after the code, so the list holds no names. If the editor took it in, the name at
    // place 0 would no longer match the simulator's, which is checked at the end.
    std::vector<uint8_t> bankList(synth_remote_bank_list_size, 0);
    bankList[0] = synth_remote_code_bank_list;
    const std::pair<const char*, bool> cases[] = { { "stale patch", true }, { "repeated bank list", false } };
    for (const auto& [what, stalePatch] : cases) {
        SCOPED_TRACE(what);
        restart();
        startReady();
        const auto before = editor->currentPatch();
        // An answer for the place being edited, holding the modules from before the edit. Its
        // place number gives no ground for ignoring it, and if it were applied the edit would be
        // gone.
        std::vector<uint8_t> patchAnswer(synth_remote_patch_size, 0);
        patchAnswer[0] = synth_remote_code_patch;
        patchAnswer[1] = static_cast<uint8_t>(editor->currentPatchNumber());
        std::memcpy(patchAnswer.data() + synth_remote_patch_modules_offset, before.modules, sizeof before.modules);

        const uint8_t value = static_cast<uint8_t>((before.modules[0] + 17) % 100);
        editor->pushTransaction(synth_patch_transaction_set_param({ generalSection, 0, volume }, value));
        // The edit must have reached the simulator first; the answer sent next is then older than
        // the edit in its content but later in its arrival.
        ASSERT_TRUE(waitFor([&] { return sim.patchModules()[0] == value; }));
        sim.sendPayload(stalePatch ? patchAnswer : bankList);
        // A focus behind it shows the late answer was handled.
        sim.sendPayload({ synth_remote_code_focus, 9 });
        ASSERT_TRUE(waitFor([&] { return editor->editing().focus() == synth_metapatch_module_coords_t { 1, 1 }; }));
        pump(200);

        EXPECT_EQ(editor->currentPatch().modules[0], value);
        // A patch taken in from the synthesizer could leave modules[0] right by chance, so the
        // undo history and the modified mark are checked as well.
        EXPECT_TRUE(editor->undoHistory().canUndo());
        EXPECT_TRUE(editor->isModified());
        EXPECT_EQ(countSent(synth_remote_code_patch), 0u) << "the patch is not requested again";
        EXPECT_STREQ(editor->bankMetadataForPatch(0).name, sim.storedName(0).c_str()) << "bank list kept";
        EXPECT_EQ(sim.patchModules()[0], value);
    }
}
