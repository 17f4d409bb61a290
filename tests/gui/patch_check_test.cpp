// What the editor shows is what the synthesizer holds: chunk pieces keep their distance however
// busy the message thread is, and the read-back check finds, repairs or reports a whole patch the
// synthesizer did not take. Through the message loop against the simulated synthesizer.
#include "tests/gui/files_fixture.h"
#include "editor/editor_bank_transfers.h"
#include "editor/editor_check.h"
#include "editor/editor_editing.h"
#include "editor/editor_feedback.h"
#include "editor/editor_files.h"
#include "editor/editor_saving.h"
#include "editor/editor_undo.h"
#include "editor/editor_utilities.h"
#include "editor/editor_view_settings.h"

#include "app/message_load.h"
#include "views/status_bar.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Drives whole patches, a bank import and a save from the editor into the simulated synthesizer
// and judges the outcome from both ends: the module bytes on either side and the log of sent
// messages. The table-driven tests set a fault first, then start the transfer, pump the message
// loop until the editor is idle or a box appears, and count afterwards. The fault has to be in
// place before the transfer, and the log is cleared where only later traffic should count. The
// fixture's helpers turn the simulator's notes, the sent log and the open windows into values the
// tests can compare.
[[maybe_unused]] const bool windowManagerAtoms = (ensureWindowManagerAtom(), true);

const char* const differenceText = "The Morvane holds a different patch than the editor shows";

class PatchCheckFixture : public FilesFixture {
protected:
    // Returns a copy, so a test can keep the bytes from before a change and compare them after
    // later edits, as the box test does with its two snapshots.
    std::vector<uint8_t> editorModules()
    {
        const auto& m = editor->currentPatch().modules;
        return { m, m + synth_remote_module_bytes };
    }

    // The synthesizer holds the editor's patch and no check is left.
    bool settled()
    {
        // Both halves are needed: the bytes can already agree while the answer to the read-back is
        // still outstanding.
        return !editor->patchCheck().pending() && sim.patchModules() == editorModules();
    }

    juce::String statusNotice()
    {
        auto* bar = MVETest::findChild<MVEStatusBarComponent>(*editor);
        // A missing bar yields a text of its own, so a test expecting an empty notice fails
        // instead of passing by accident.
        return bar != nullptr ? bar->notice() : juce::String("(no status bar)");
    }

    // The gaps the simulator noted before each piece of a chunked transfer.
    std::vector<int> pieceGaps()
    {
        std::vector<int> gaps;
        // A rfind limited to position 0 is a starts-with test. The prefix is 10 characters long,
        // so "piece gap 12" leaves "12" for stoi.
        for (const auto& note : sim.notes())
            if (note.rfind("piece gap ", 0) == 0)
                gaps.push_back(std::stoi(note.substr(10)));
        return gaps;
    }

    size_t wholePatchesSent()
    {
        // A whole patch travels in several pieces, so only the one flagged as first is counted,
        // which makes one hit per patch however many pieces follow. The size is tested first
        // because the next two conditions read payload[1] and payload[2].
        return countSent([](const Sent& m) {
            return m.payload.size() >= 3 && m.payload[0] == synth_remote_code_chunk
                && (m.payload[1] & chop_flag_first) != 0 && m.payload[2] == synth_remote_code_whole_patch;
        });
    }

    static void clickButton(juce::AlertWindow& alert, const juce::String& text)
    {
        // Matches on the visible label, so a changed button text ends here with the null check.
        // That ASSERT returns from this helper alone; the calling test runs on.
        auto* button = MVETest::findChild<juce::TextButton>(
            alert, [&](juce::TextButton& b) { return b.getButtonText() == text; });
        ASSERT_NE(button, nullptr) << text;
        // triggerClick posts the click to the message loop instead of running it here, so callers
        // have to pump before they look at the result.
        button->triggerClick();
    }
};

} // namespace

TEST_F(PatchCheckFixture, PiecesKeepTenMillisecondsApartOnABusyMessageThread)
{
    const Bank sample = sampleBank();
    const auto file = writeBankFile(folder.getChildFile("in.morvane-bank"), sample);
    const struct {
        const char* what;
        std::function<void()> transfer;
        std::function<bool()> done;
    } rows[] = {
        { "five quick Randomize presses, each a whole patch",
          [&] {
              for (int i = 0; i < 5; ++i) {
                  editor->utilities().randomizeCurrentPatch();
                  pump(120);
              }
          },
          [&] { return settled(); } },
        { "a bank import, most steps chunked",
          [&] { ASSERT_TRUE(editor->files().importBankFromFilename(file.getFullPathName())); },
          [&] { return !editor->transfers().running() && differingSlots(simBank(), sample).empty(); } },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Starting from a bank of default patches gives the import differing places to send, and
        // its done condition compares the simulator's bank with the sample.
        startWithBank(Bank(synth_patch_bank_count, synth_patch_default()));
        // An input that loses every piece coming sooner than 5 ms after the one before.
        fault(sim_fault::refuse_flooded, synth_remote_code_chunk, 1000);
        {
            // Busy 25 ms of every 30: the chunk timer is late, then catches up.
            MVEMessageLoad load(25, 30);
            // The load lives just for this block, so the checks below run on a free thread. An
            // ASSERT inside a row's transfer leaves that lambda only, and the wait still follows.
            row.transfer();
            ASSERT_TRUE(waitFor(row.done, 30000));
        }
        const auto gaps = pieceGaps();
        // A minimum over a handful of gaps would prove little, and over none it would dereference
        // the end iterator, so at least 20 are required first.
        ASSERT_GE(gaps.size(), 20u);
        // The bound is twice the 5 ms below which the simulator drops a piece, so this fails on a
        // shrinking distance before pieces are actually lost.
        EXPECT_GE(*std::min_element(gaps.begin(), gaps.end()), 10) << "the smallest gap between two pieces";
        for (const auto& note : sim.notes())
            EXPECT_EQ(note.find("flooded"), std::string::npos) << note;
    }
}

TEST_F(PatchCheckFixture, AWholePatchIsReadBackAndSentAgainOnceBeforeTheUserIsTold)
{
    // The editor sends at most twice by itself. With one loss, the first read-back differs and the
    // second sending arrives: two patches, nobody told. With two losses both sendings vanish, and
    // the user is told instead of a third being tried.
    const struct {
        const char* what;
        uint32_t lost;         // whole patches the synthesizer does not take
        size_t wholePatches;   // whole patches the editor sends in all
        bool told;
    } rows[] = {
        { "taken at once", 0, 1, false },
        { "lost once: sent again silently", 1, 2, false },
        { "lost twice: the status bar and a box say so", 2, 2, true },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        startReady();
        editor->viewSettings().setShowsRemoteDisplay(true);
        // Taken before the edit, because a read-back handled like a newly loaded patch could move
        // the focus.
        const auto focusBefore = editor->editing().focus();
        sim.addFault(sim_fault::ignore_received, synth_remote_code_whole_patch, row.lost);
        editor->utilities().randomizeCurrentPatch();
        ASSERT_TRUE(waitFor([&] { return !editor->patchCheck().pending() && !editor->transfers().running(); }, 3000));
        // Extra time in which a surplus sending or read-back would show up; without it the exact
        // counts below could pass too early.
        pump(200);
        EXPECT_EQ(wholePatchesSent(), row.wholePatches);
        EXPECT_EQ(countSent(synth_remote_code_patch), row.wholePatches) << "each whole patch read back once";
        // The two sides differ exactly in the rows where the user is told, so a silent mismatch
        // and a false alarm both fail.
        EXPECT_EQ(sim.patchModules() == editorModules(), !row.told);
        EXPECT_EQ(editor->patchCheck().showsDifference(), row.told);
        EXPECT_EQ(statusNotice(), row.told ? differenceText : "");
        EXPECT_EQ(MVETest::findAlertWindow(differenceText) != nullptr, row.told);
        // The answers were a check, not a new patch: undo, focus and feedback stay.
        EXPECT_TRUE(editor->undoHistory().canUndo());
        EXPECT_EQ(editor->editing().focus().section, focusBefore.section);
        EXPECT_EQ(editor->editing().focus().module, focusBefore.module);
        EXPECT_TRUE(editor->feedback().isSnapshotTimerRunning());
        closeAlerts();
        restart();
    }
}

TEST_F(PatchCheckFixture, TheBoxSendsAgainOrTakesTheSynthesizersPatch)
{
    // The first two losses use up the automatic attempts and bring up the box. With 2 lost, the
    // sending made by the button arrives; with 3 lost, that one vanishes too and the box returns.
    const struct {
        const char* button;
        uint32_t lost; // whole patches lost, the two before the box included
        bool editorKeepsItsPatch;
        bool toldAgain;
    } rows[] = {
        { "Send again", 2, true, false },
        { "Send again", 3, true, true },
        { "Take the Morvane's", 2, false, false },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.button) + ", " + std::to_string(row.lost) + " lost");
        startReady();
        // The synthesizer ignores the randomized patch, so these bytes stay its content and are
        // what taking its patch must bring back.
        const auto before = editorModules();
        sim.addFault(sim_fault::ignore_received, synth_remote_code_whole_patch, row.lost);
        editor->utilities().randomizeCurrentPatch();
        const auto shown = editorModules();
        juce::AlertWindow* box = nullptr;
        ASSERT_TRUE(waitFor([&] { return (box = MVETest::findAlertWindow(differenceText)) != nullptr; }, 3000));
        // From here the log holds only what the button causes, so the two automatic sendings do
        // not count.
        clearSent();
        clickButton(*box, row.button);
        ASSERT_TRUE(waitFor([&] { return MVETest::findAlertWindow(differenceText) == nullptr; }));
        // A second box carries the same title, so the test first sees the old one go and then
        // allows time for a new one to open.
        pump(300);
        if (row.toldAgain) {
            EXPECT_NE(MVETest::findAlertWindow(differenceText), nullptr);
            // A sending asked for by the user gets no silent repeat: one loss is enough to bring
            // the box back.
            EXPECT_EQ(wholePatchesSent(), 1u) << "sent once, then told again";
        } else {
            EXPECT_TRUE(settled());
            EXPECT_EQ(statusNotice(), "");
            EXPECT_EQ(editorModules(), row.editorKeepsItsPatch ? shown : before);
            EXPECT_EQ(wholePatchesSent(), row.editorKeepsItsPatch ? 1u : 0u);
        }
        // Taking the synthesizer's patch is one undo step back to the randomized one.
        if (!row.editorKeepsItsPatch) {
            editor->undoHistory().undo();
            EXPECT_EQ(editorModules(), shown);
            // Both losses of this row are already spent, so the undone state reaches the
            // synthesizer and the two sides agree again.
            ASSERT_TRUE(waitFor([&] { return settled(); }, 3000));
        }
        closeAlerts();
        restart();
    }
}

TEST_F(PatchCheckFixture, ASavedPatchIsReadBackAndOnlyAPendingCheckTakesAnAnswer)
{
    startReady();
    // Gives the patch an unsaved edit, so that the wait below for the modified state to clear
    // shows the save went through.
    editor->pushTransaction(synth_patch_transaction_set_param({ synth_metapatch_section_id_t::general, 0, 0 }, 21));
    editor->saving().save();
    ASSERT_TRUE(waitFor([&] { return editor->isReady() && !editor->isModified(); }));
    ASSERT_TRUE(waitFor([&] { return countSent(synth_remote_code_patch) == 1; }));
    const auto log = sentLog();
    const auto save = std::find_if(log.begin(), log.end(), [](const Sent& m) {
        return m.payload == std::vector<uint8_t> { synth_remote_code_save };
    });
    const auto request = std::find_if(log.begin(), log.end(), [](const Sent& m) {
        return m.payload == std::vector<uint8_t> { synth_remote_code_patch };
    });
    // With no save in the log, the first search would return the end, which lies behind the
    // request, and the comparison would fail as it should.
    EXPECT_LT(save - log.begin(), request - log.begin()) << "read back after the save";
    // The real answer has to be consumed first; while a check is pending, the stray one below
    // could be taken in its place.
    ASSERT_TRUE(waitFor([&] { return !editor->patchCheck().pending(); }));

    // An answer nobody waits for changes nothing and tells nothing.
    std::vector<uint8_t> stray(synth_remote_patch_size, 7);
    stray[0] = synth_remote_code_patch;
    // Carrying the current patch number, the stray answer cannot be dismissed as belonging to
    // another place; its filler bytes of 7 would show in the modules if it were taken.
    stray[1] = static_cast<uint8_t>(editor->currentPatchNumber());
    stray[2] = 0;
    const auto before = editorModules();
    sim.sendPayload(stray);
    pump(200);
    EXPECT_EQ(editorModules(), before);
    EXPECT_FALSE(editor->patchCheck().showsDifference());
    // The undo step of the edit survives, which it might not if the answer were loaded as a new
    // patch.
    EXPECT_TRUE(editor->undoHistory().canUndo());
}
