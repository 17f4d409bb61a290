// Bank transfers against the simulated synthesizer through the message loop: export, reset and
// import, with the synthesizer misbehaving in the ways a MIDI link can.
#include "tests/gui/files_fixture.h"
#include "editor/editor_bank_transfers.h"
#include "editor/editor_feedback.h"
#include "editor/editor_files.h"
#include "editor/editor_undo.h"
#include "editor/editor_view_settings.h"

#include <sys/resource.h>

#include <csignal>

namespace {

// The comma expression runs the call during static initialization, before a test can open a
// window, and then yields true. The constant exists for that side effect; its value is not read.
[[maybe_unused]] const bool windowManagerAtoms = (ensureWindowManagerAtom(), true);

const char* const disconnected = "The Morvane was disconnected before the bank transfer finished.";

// The first slot of every import step the editor sent, in order.
std::vector<int> importSteps(const std::vector<LinkFixture::Sent>& sent)
{
    // Two passes collect the steps: the first takes runs of empty slots, the second single slots
    // carrying a patch. Duplicates are not removed, so a comparison with an exact list also shows
    // steps sent twice.
    std::vector<int> steps;
    for (const auto& m : sent)
        if (m.payload.size() >= 2 && m.payload[0] == synth_remote_code_bank_empty_run)
            steps.push_back(m.payload[1]);
    // Chunked 0xE2 steps: the slot follows the code at the start of the reassembled payload.
    chop_reader_buffered<synth_remote_chunk_payload_max> reader;
    // The reader lives outside the loop because one step may span several chunk messages and it
    // keeps the pieces between them. The chunk code is stripped first, and a slot is recorded only
    // when process() reports success and the assembled payload starts with the import code.
    for (const auto& m : sent)
        if (m.payload.size() >= 2 && m.payload[0] == synth_remote_code_chunk
            && reader.process(m.payload.data() + 1, m.payload.size() - 1) && reader.size() >= 2
            && reader.data()[0] == synth_remote_code_bank_import)
            steps.push_back(reader.data()[1]);
    // The passes gather by kind of message, so the sending order is already lost; sorting by slot
    // gives a list that can be compared with fixed numbers.
    std::sort(steps.begin(), steps.end());
    return steps;
}

} // namespace

TEST_F(FilesFixture, ExportResetAndImportRoundTrip)
{
    const Bank sample = sampleBank();
    startWithBank(sample);
    const auto file = folder.getChildFile("bank.morvane-bank");
    chooseFile(file);
    // Without the remote display its timer would not run, and the later check that the transfer
    // stops it would prove nothing.
    editor->viewSettings().setShowsRemoteDisplay(true);
    ASSERT_TRUE(editor->feedback().isSnapshotTimerRunning() && editor->feedback().isRemoteDisplayTimerRunning());

    editor->transfers().exportBank();
    EXPECT_FALSE(editor->isReady());
    EXPECT_FALSE(editor->isEnabled());
    // Feedback rests during the transfer and resumes after it.
    EXPECT_FALSE(editor->feedback().isSnapshotTimerRunning());
    EXPECT_FALSE(editor->feedback().isRemoteDisplayTimerRunning());
    ASSERT_TRUE(waitForTransferEnd());
    EXPECT_TRUE(editor->feedback().isSnapshotTimerRunning());
    EXPECT_TRUE(editor->feedback().isRemoteDisplayTimerRunning());
    ASSERT_TRUE(waitFor([&] { return file.existsAsFile(); }));
    // 200 slots of 1024 bytes: 200 * 1024 = 204800.
    EXPECT_EQ(file.getSize(), 204800);
    EXPECT_TRUE(differingSlots(readBankFile(file), sample).empty()) << "a one-byte patch is no empty slot";
    EXPECT_TRUE(editor->isReady());
    // The transfer is framed by 0xE0 and 0xE1; feedback requests may follow once it has ended.
    const auto& sent = sentLog();
    const auto end = std::find_if(sent.begin(), sent.end(), [](const auto& m) {
        return m.payload == std::vector<uint8_t>{ synth_remote_code_bank_end };
    });
    EXPECT_EQ(sent.front().payload, std::vector<uint8_t>{ synth_remote_code_bank_begin });
    // This has to stop the test on failure, because end + 1 below would otherwise step past the
    // end of the log.
    ASSERT_NE(end, sent.end());
    EXPECT_TRUE(std::all_of(end + 1, sent.end(), [](const auto& m) {
        return m.payload == std::vector<uint8_t>{ synth_remote_code_snapshot }
            || m.payload == std::vector<uint8_t>{ synth_remote_code_screen };
    }));

    clearSent();
    editor->transfers().resetBank();
    ASSERT_TRUE(answer("Reset bank", 1));
    ASSERT_TRUE(waitForTransferEnd());
    EXPECT_TRUE(differingSlots(simBank(), Bank(synth_patch_bank_count, synth_patch_default())).empty());
    EXPECT_EQ(countSent(synth_remote_code_bank_empty_run), 13u) << "12 runs of 16 and one of 8";
    ASSERT_TRUE(waitFor([&] { return editor->isReady(); }));

    clearSent();
    ASSERT_TRUE(editor->files().importBankFromFilename(file.getFullPathName()));
    ASSERT_TRUE(waitForTransferEnd());
    EXPECT_TRUE(differingSlots(simBank(), sample).empty());
    // Slots 0, 1, 40, 41 and 199 hold patches and take a step each. The gaps go in runs of at most
    // 16 that stop before the next patch: 2 to 17, 18 to 33, then 34 to 39 with just 6 slots, and
    // at the end 186 to 198 with 13.
    EXPECT_EQ(importSteps(sentLog()), (std::vector<int>{ 0, 1, 2, 18, 34, 40, 41, 42, 58, 74, 90, 106, 122, 138,
                                                         154, 170, 186, 199 }));
    // The current slot comes back from the imported bank as a clean whole patch.
    ASSERT_TRUE(waitFor([&] { return editor->isReady(); }));
    EXPECT_STREQ(editor->currentPatch().name, "First");
    EXPECT_FALSE(editor->isModified());
    EXPECT_FALSE(editor->undoHistory().canUndo());
    std::vector<uint8_t> whole;
    ASSERT_TRUE(waitFor([&] { return !(whole = sim.lastWholePatch()).empty(); }));
    EXPECT_EQ(whole[1], 1) << "clean";
}

TEST_F(FilesFixture, ImportSurvivesAMisbehavingLink)
{
    const Bank sample = sampleBank();
    const auto file = writeBankFile(folder.getChildFile("in.morvane-bank"), sample);
    // The meaning of amount depends on the kind of fault: an offset added to the slot index for
    // wrong_index, milliseconds for delay, and nothing for drop and duplicate, which pass 0.
    const struct {
        const char* what;
        sim_fault kind;
        uint8_t code;
        int32_t amount;
    } rows[] = {
        { "acknowledgement dropped", sim_fault::drop, synth_remote_code_bank_import, 0 },
        { "acknowledgement twice", sim_fault::duplicate, synth_remote_code_bank_import, 0 },
        { "acknowledgement for the next slot", sim_fault::wrong_index, synth_remote_code_bank_import, 1 },
        { "acknowledgement index + 200", sim_fault::wrong_index, synth_remote_code_bank_import, 200 },
        { "acknowledgement 2.5 s late", sim_fault::delay, synth_remote_code_bank_import, 2500 },
        { "start answer dropped", sim_fault::drop, synth_remote_code_bank_begin, 0 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Starting from a default bank gives the final comparison its weight: the sample can be
        // there only if the import wrote it, despite the fault.
        startWithBank(Bank(synth_patch_bank_count, synth_patch_default()));
        fault(row.kind, row.code, 1, row.amount);
        ASSERT_TRUE(editor->files().importBankFromFilename(file.getFullPathName()));
        ASSERT_TRUE(waitForTransferEnd());
        EXPECT_TRUE(differingSlots(simBank(), sample).empty());
        EXPECT_EQ(MVETest::findAlertWindow("Import failed"), nullptr);
        EXPECT_EQ(countSent(synth_remote_code_bank_end), 1u);
    }
}

TEST_F(FilesFixture, ExportSurvivesAMisbehavingLinkOrFailsWithoutAFile)
{
    const Bank sample = sampleBank();
    // Here times decides the outcome: the same overwrite is survived once but ends the export when
    // it strikes three times. The amount for overwrite packs two numbers, (3 << 8) | 2 = 3 * 256 +
    // 2 = 770, and the -1 for wrong_size cuts the slot short.
    const struct {
        const char* what;
        sim_fault kind;
        uint8_t code;
        uint32_t times;
        int32_t amount;
        bool fails;
    } rows[] = {
        { "slot cut short", sim_fault::wrong_size, synth_remote_code_bank_export, 1, -1, false },
        { "start answer dropped", sim_fault::drop, synth_remote_code_bank_begin, 1, 0, false },
        { "slot answered twice", sim_fault::duplicate, synth_remote_code_bank_export, 1, 0, false },
        { "one unreadable block", sim_fault::overwrite, synth_remote_code_bank_export, 1, (3 << 8) | 2, false },
        { "block version 2 every time", sim_fault::overwrite, synth_remote_code_bank_export, 3, (3 << 8) | 2, true },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        startWithBank(sample);
        // A fresh name per row keeps a file written by an earlier row from satisfying or spoiling
        // the checks on existence.
        const auto file = folder.getNonexistentChildFile("out", ".morvane-bank");
        chooseFile(file);
        fault(row.kind, row.code, row.times, row.amount);
        editor->transfers().exportBank();
        ASSERT_TRUE(waitForTransferEnd());
        if (row.fails) {
            ASSERT_TRUE(waitFor([] { return MVETest::findAlertWindow("Export failed") != nullptr; }));
            EXPECT_EQ(boxMessage("Export failed"), "The Morvane sent a patch this version cannot read.");
            // The box could appear ahead of a late write, so the loop runs another 300 ms before
            // the absence of the file is checked.
            pump(300);
            EXPECT_FALSE(file.exists());
            EXPECT_TRUE(editor->isReady());
        } else {
            ASSERT_TRUE(waitFor([&] { return file.existsAsFile(); }));
            EXPECT_TRUE(differingSlots(readBankFile(file), sample).empty());
        }
        closeAlerts();
    }
}

TEST_F(FilesFixture, ALostSynthesizerEndsTheTransferWithABoxAndNoFile)
{
    for (const bool exporting : { false, true }) {
        SCOPED_TRACE(exporting ? "export" : "import");
        const auto file = folder.getNonexistentChildFile("lost", ".morvane-bank");
        startWithBank(sampleBank());
        if (exporting) {
            chooseFile(file);
            editor->transfers().exportBank();
        } else {
            ASSERT_TRUE(editor->files().importBankFromFilename(
                writeBankFile(folder.getChildFile("in.morvane-bank"), sampleBank()).getFullPathName()));
        }
        ASSERT_TRUE(waitFor([&] { return editor->transfers().progress() > 0.2; }, 10000));
        sim.vanishPorts();
        const juce::String title = exporting ? "Export failed" : "Import failed";
        ASSERT_TRUE(waitFor([&] { return MVETest::findAlertWindow(title) != nullptr; }, 3000));
        EXPECT_EQ(boxMessage(title), disconnected);
        EXPECT_FALSE(editor->transfers().running());
        // The lookup is dereferenced directly: the progress window has to remain a child of the
        // editor after the transfer, hidden and not deleted.
        EXPECT_FALSE(MVETest::findChild<juce::AlertWindow>(*editor)->isVisible()) << "progress window hidden";
        EXPECT_FALSE(file.exists());
        closeAlerts();
    }
}

TEST_F(FilesFixture, AFailedBankWriteKeepsTheOldFile)
{
    startWithBank(sampleBank());
    const auto file = folder.getChildFile("old.morvane-bank");
    ASSERT_TRUE(file.replaceWithText("the old bank"));
    chooseFile(file);

    // Files may not grow past 100 000 bytes: root is bound by it too.
    rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Crossing the file size limit raises SIGXFSZ, whose default action kills the process. With
    // the signal ignored the write fails with an error instead, which is the case under test.
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    // Copying the saved limits keeps the hard limit as it is, so the soft one can be raised again
    // later. At 100000 bytes the bank of 204800 bytes cannot be written in full.
    rlimit small = saved;
    small.rlim_cur = 100000;
    setrlimit(RLIMIT_FSIZE, &small);

    editor->transfers().exportBank();
    // The results are stored and asserted later: a failing ASSERT returns from the test at once
    // and would leave the whole process under the small limit.
    const bool ended = waitForTransferEnd();
    const bool boxed = waitFor([] { return MVETest::findAlertWindow("Export failed") != nullptr; });
    // The limit goes back before the signal handler, so that no write meets the small limit with
    // the default action in force.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    ASSERT_TRUE(ended);
    ASSERT_TRUE(boxed);
    EXPECT_EQ(boxMessage("Export failed"), "Unable to write the file.");
    EXPECT_EQ(file.loadFileAsString(), "the old bank");
    EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1) << "no temporary file left";
}

TEST_F(FilesFixture, ASwitchOnTheSynthesizerWaitsForTheEndOfTheTransfer)
{
    const Bank sample = sampleBank();
    startWithBank(Bank(synth_patch_bank_count, synth_patch_default()));
    ASSERT_TRUE(editor->files().importBankFromFilename(
        writeBankFile(folder.getChildFile("in.morvane-bank"), sample).getFullPathName()));
    ASSERT_TRUE(waitFor([&] { return editor->transfers().progress() > 0.1; }, 10000));
    sim.panelSelect(41);
    // The pump delivers the switch while the import is under way; it must neither end the transfer
    // nor unlock the editor.
    pump(200);
    EXPECT_TRUE(editor->transfers().running());
    EXPECT_FALSE(editor->isEnabled());
    ASSERT_TRUE(waitForTransferEnd());
    EXPECT_TRUE(differingSlots(simBank(), sample).empty());
    ASSERT_TRUE(waitFor([&] { return editor->isReady(); }, 3000));
    EXPECT_EQ(editor->currentPatchNumber(), 41);
    // The bank held default patches before the import, so this name shows that the patch was
    // fetched after slot 41 had been written.
    EXPECT_STREQ(editor->currentPatch().name, "Forty-one");
}

TEST_F(FilesFixture, ADroppedBankFileIsImportedOnlyWhenConfirmed)
{
    startWithBank(Bank(synth_patch_bank_count, synth_patch_default()));
    const auto path = writeBankFile(folder.getChildFile("Drop.MORVANE-BANK"), sampleBank()).getFullPathName();
    EXPECT_TRUE(editor->isInterestedInFileDrag({ path }));
    EXPECT_FALSE(editor->isInterestedInFileDrag({ path, path })) << "two files";
    EXPECT_FALSE(editor->isInterestedInFileDrag({ folder.getChildFile("a.syx").getFullPathName() }));

    editor->fileDragEnter({ path }, 10, 10);
    editor->filesDropped({ path }, 10, 10);
    // Answer 0 declines, answer 1 further down accepts. The 300 ms give a wrongly started import
    // time to show up in the log.
    ASSERT_TRUE(answer("Replace the bank?", 0));
    pump(300);
    EXPECT_FALSE(editor->transfers().running());
    EXPECT_EQ(countSent(synth_remote_code_bank_begin), 0u);

    editor->filesDropped({ path }, 10, 10);
    ASSERT_TRUE(answer("Replace the bank?", 1));
    EXPECT_TRUE(editor->transfers().running());
    EXPECT_FALSE(editor->isInterestedInFileDrag({ path })) << "not while the editor waits";
    ASSERT_TRUE(waitForTransferEnd());
    EXPECT_TRUE(differingSlots(simBank(), sampleBank()).empty());
}
