// Saving, importing and exporting as the user sees them, against the simulated synthesizer: an
// unconfirmed save is repeated at most twice and then given up with a word, the status bar says
// what happens, a switch on the synthesizer during a save follows its end, an import is saved
// at once, and a bank export leaves the edited patch's row as it was.
#include "tests/gui/files_fixture.h"
#include "editor/editor_bank_transfers.h"
#include "editor/editor_files.h"
#include "editor/editor_saving.h"
#include "editor/editor_status_bar.h"

#include <chrono>

namespace {

// The comma expression yields true whatever the call returns; the constant exists only so that the
// call runs during static initialisation, before a test starts.
[[maybe_unused]] const bool windowManagerAtoms = (ensureWindowManagerAtom(), true);

const char* const notConfirmed = "The Morvane did not confirm the save";

// Only builds the edit; it takes effect when a test hands it to pushTransaction.
synth_patch_transaction_t setParam(uint8_t section, uint8_t slot, uint8_t param, uint8_t value)
{
    return synth_patch_transaction_set_param({ section, slot, param }, value);
}

// Returns a copy, so a result stays comparable after the editor has moved to another patch.
std::vector<uint8_t> modulesOf(const synth_patch_t& patch)
{
    return std::vector<uint8_t>(patch.modules, patch.modules + sizeof patch.modules);
}

} // namespace

TEST_F(LinkFixture, AnUnconfirmedSaveIsRepeatedTwiceAtMostAndThenGivenUp)
{
    // `times` is how many answers the fault hits, `amount` its delay in milliseconds, `saves` the
    // save messages expected in all. With answers 3500 ms late, the first save goes out at 0 and
    // the repeat at about 1000; the first answer arrives before the next repeat is due at about
    // 4000, so two are sent.
    const struct {
        const char* what;
        sim_fault fault;
        uint32_t times;
        int32_t amount;
        size_t saves;
        bool confirmed;
    } rows[] = {
        { "answered", sim_fault::drop, 0, 0, 1, true },
        { "one answer lost", sim_fault::drop, 1, 0, 2, true },
        { "answered after 3.5 s", sim_fault::delay, sim_fault_always, 3500, 2, true },
        { "never answered", sim_fault::drop, sim_fault_always, 0, 3, false },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        restart();
        // Set before the editor starts, so that this is the patch it loads. Places count from 0
        // here and from 1 in the status bar: 6 is shown as "place 7".
        sim.setCurrent(6, "Keys", 0);
        startReady();
        if (row.times > 0)
            sim.addFault(row.fault, synth_remote_code_save, row.times, row.amount);
        // Without an edit the patch would not be marked modified, and the checks of that mark
        // after the save would show nothing.
        editor->pushTransaction(setParam(synth_metapatch_section_id_t::general, 0, 0, 70));
        ASSERT_TRUE(waitFor([&] { return editor->isModified(); }));
        clearSent();
        const auto started = std::chrono::steady_clock::now();
        editor->saving().save();
        EXPECT_EQ(editor->status().shownTitle(), "Saving...");
        EXPECT_FALSE(editor->isEnabled());
        // The limit has to exceed the longest row, the one never answered, which takes about 7
        // seconds.
        ASSERT_TRUE(waitFor([&] { return !editor->saving().pending(); }, 9000));
        const auto took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        // Runs on a little after the save has ended, so that a message sent just after the end is
        // counted too.
        pump(300);
        const auto saves = sentTimes(synth_remote_code_save);
        ASSERT_EQ(saves.size(), row.saves);
        if (saves.size() > 1) {
            EXPECT_NEAR(saves[1] - saves[0], 1000.0, 250.0);
        }
        if (saves.size() > 2) {
            EXPECT_NEAR(saves[2] - saves[1], 3000.0, 250.0);
        }
        EXPECT_TRUE(editor->isReady());
        EXPECT_TRUE(editor->isEnabled());
        if (row.confirmed) {
            EXPECT_EQ(editor->status().shownTitle(), "Saved \"Keys\" to place 7");
            EXPECT_FALSE(editor->isModified());
        } else {
            EXPECT_EQ(editor->status().shownTitle(), notConfirmed);
            EXPECT_TRUE(editor->isModified()) << "the edit is not lost to the next switch";
            // The waits add up: 1000 ms to the first repeat, 3000 to the second, and 3000 more
            // before giving up.
            EXPECT_NEAR(took, 7000.0, 400.0);
        }
        // Holds in every row, the unconfirmed one included: the faults touch the synthesizer's
        // answers, not the saves it receives, so the patch is stored even when the editor cannot
        // know it.
        EXPECT_EQ(sim.storedModules(6), modulesOf(editor->currentPatch()));
    }
}

TEST_F(LinkFixture, ASwitchOnTheSynthesizerDuringASaveFollowsItsEnd)
{
    // One lost answer leaves the repeat to be confirmed; with every answer lost the save runs to
    // its end unconfirmed. The switch has to wait in both cases.
    const struct {
        const char* what;
        uint32_t lostAnswers;
        const char* status;
    } rows[] = {
        { "confirmed by the repeat", 1, "Saved \"Strings\" to place 4" },
        { "never confirmed", sim_fault_always, notConfirmed },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        restart();
        sim.setCurrent(3, "Strings", 0);
        startReady();
        sim.dropAnswers(synth_remote_code_save, row.lostAnswers);
        editor->pushTransaction(setParam(synth_metapatch_section_id_t::general, 0, 0, 71));
        ASSERT_TRUE(waitFor([&] { return editor->isModified(); }));
        // Copied now, because after the switch currentPatch() is the patch of place 12.
        const auto edited = modulesOf(editor->currentPatch());
        editor->saving().save();
        // The switch must come after the first save has gone out; otherwise the check that place 3
        // stores the edit would not test a save in progress.
        ASSERT_TRUE(waitFor([&] { return countSent(synth_remote_code_save) == 1; }));
        sim.panelSelect(12);
        // Shorter than the 1000 ms before the repeat, so the save is still unanswered when the
        // next lines look at it.
        pump(400);
        EXPECT_EQ(editor->currentPatchNumber(), 3) << "the save is still out";
        EXPECT_TRUE(editor->saving().pending());
        ASSERT_TRUE(waitFor([&] { return editor->isReady() && editor->currentPatchNumber() == 12; }, 9000));
        // The outcome of the save must still be readable once the switch has been followed.
        EXPECT_EQ(editor->status().shownTitle(), row.status);
        EXPECT_EQ(sim.storedModules(3), edited) << "the first save reached the synthesizer";
        EXPECT_STREQ(editor->bankMetadataForPatch(3).name, "Strings") << "not the name of the place switched to";
    }
}

TEST_F(FilesFixture, AnImportIsSavedAtOnceSoASwitchRightAfterItKeepsIt)
{
    startWithBank(sampleBank());
    const synth_patch_t imported = named("Imported", 7);
    // The buffer starts at the largest size a patch file can have and is then cut to the size the
    // writer returns.
    std::vector<uint8_t> data(synth_patch_file_capacity);
    data.resize(synth_patch_file_write(imported, data.data(), data.size()));
    const auto file = folder.getChildFile("in.morvane-patch");
    ASSERT_TRUE(file.replaceWithData(data.data(), data.size()));
    clearSent();
    ASSERT_TRUE(editor->files().importPatchFromFilename(file.getFullPathName()));
    ASSERT_TRUE(answer("Replace patch?", 1)) << "the place stores a patch: asked first";
    EXPECT_EQ(editor->status().shownTitle(), "Saving...");
    // The moment the whole patch is out, the synthesizer's panel switches.
    ASSERT_TRUE(waitFor([&] { return !sim.lastWholePatch().empty(); }));
    sim.panelSelect(41);
    ASSERT_TRUE(waitFor([&] { return editor->isReady() && editor->currentPatchNumber() == 41; }, 4000));
    const auto pieces = sentTimes(synth_remote_code_chunk);
    const auto saves = sentTimes(synth_remote_code_save);
    ASSERT_EQ(saves.size(), 1u);
    // Measured from the last chunk of the patch to the save message, in the simulator's
    // milliseconds.
    EXPECT_LT(saves[0] - pieces.back(), 50.0) << "the save follows the whole patch";
    EXPECT_EQ(sim.storedModules(0), modulesOf(imported));
    EXPECT_EQ(sim.storedName(0), "Imported");
}

TEST_F(FilesFixture, ABankExportKeepsTheEditedPatchsRow)
{
    startWithBank(sampleBank());
    const auto stored = editor->bankMetadataForPatch(0);
    // Another colour: the edited patch's row shows it.
    const uint8_t colour = static_cast<uint8_t>(stored.color == 3 ? 4 : 3);
    // The colour is 3, or 4 when 3 is already stored, so this edit changes the patch in either
    // case.
    editor->pushTransaction(setParam(synth_metapatch_section_id_t::general, 0, 1, colour));
    ASSERT_TRUE(waitFor([&] { return editor->isModified(); }));
    ASSERT_EQ(editor->bankMetadataForPatch(0).color, colour);

    const auto file = folder.getChildFile("bank.morvane-bank");
    // The file is named first, since exportBank() takes no path.
    chooseFile(file);
    editor->transfers().exportBank();
    ASSERT_TRUE(waitForTransferEnd());
    ASSERT_TRUE(waitFor([&] { return file.existsAsFile(); }));
    EXPECT_TRUE(differingSlots(readBankFile(file), sampleBank()).empty()) << "the file holds what is stored";
    EXPECT_EQ(editor->bankMetadataForPatch(0).color, colour);
    EXPECT_STREQ(editor->bankMetadataForPatch(0).name, "First");
    EXPECT_TRUE(editor->isModified());

    // Leaving the edited patch shows the place as stored again.
    editor->bankSelectPatch(1);
    ASSERT_TRUE(waitFor([&] { return editor->isReady() && editor->currentPatchNumber() == 1; }, 4000));
    EXPECT_EQ(editor->bankMetadataForPatch(0).color, stored.color);
}

TEST_F(FilesFixture, ABankFileAbove1MBIsRefusedWithABox)
{
    startWithBank(sampleBank());
    const auto file = writeBankFile(folder.getChildFile("big.morvane-bank"), sampleBank());
    {
        // A FileOutputStream on an existing file starts at its end, so the valid bank stays in
        // front and only padding is added. The inner scope closes the stream before the size is
        // read again.
        juce::FileOutputStream out(file);
        ASSERT_TRUE(out.openedOk());
        // Fills up to 1024 * 1024 + 1 = 1048577 bytes in total, one byte more than 1 MB.
        out.writeRepeatedByte(0, 1024 * 1024 + 1 - static_cast<size_t>(file.getSize()));
    }
    ASSERT_GT(file.getSize(), 1024 * 1024);
    clearSent();
    EXPECT_FALSE(editor->files().importBankFromFilename(file.getFullPathName()));
    ASSERT_TRUE(waitFor([] { return MVETest::findAlertWindow("Import failed") != nullptr; }));
    EXPECT_EQ(boxMessage("Import failed"), "The file is too large to be a patch or bank file.");
    EXPECT_TRUE(editor->isReady());
    // The refusal comes before the transfer: not even its opening message reaches the synthesizer.
    EXPECT_EQ(countSent(synth_remote_code_bank_begin), 0u);
}
