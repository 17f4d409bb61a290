// Leaving without losing work: quitting asks when something would be lost and stops a bank
// transfer cleanly; disconnecting mid-transfer says how far it got; one file chooser at a time,
// whose late answer acts on nothing; the lost link is told.
#include "editor/command_ids.h"
#include "editor/editor_bank_transfers.h"
#include "editor/editor_commands.h"
#include "editor/editor_files.h"
#include "editor/editor_leaving.h"
#include "editor/editor_status_bar.h"
#include "editor/editor_utilities.h"
#include "editor/editor_view_hosting.h"
#include "editor/settings.h"
#include "tests/gui/app_fixture.h"
#include "tests/gui/files_fixture.h"

#include <optional>
#include <regex>

namespace {

// The comma expression runs ensureWindowManagerAtom() during static initialization, ahead of the
// tests; the constant exists only to carry that call.
[[maybe_unused]] const bool windowManagerAtoms = (ensureWindowManagerAtom(), true);

// Every place holds a patch of its own: an import takes 200 steps of a whole patch each.
std::vector<synth_patch_t> fullBank(const char* prefix)
{
    std::vector<synth_patch_t> bank;
    // Names count from 1, as the messages to the user do: index 0 of the "Old" bank is "Old1" and
    // index 199 is "Old200". Each name thus tells both the bank and the place a patch came from,
    // which the checks of a half-replaced bank rely on.
    for (int i = 0; i < static_cast<int>(synth_patch_bank_count); ++i) {
        synth_patch_t patch = synth_patch_default();
        std::snprintf(patch.name, sizeof patch.name, "%s%d", prefix, i + 1);
        bank.push_back(patch);
    }
    return bank;
}

} // namespace

// Fixture for tests that interrupt something in progress. It can bring an import to a point
// partway through, check the simulator's bank and the sent messages after a stop, and keep a file
// chooser open for as long as a test needs. The hooks are set on the current editor, so they must
// be installed after startWithBank(), which makes a fresh one.
class Leaving : public FilesFixture {
protected:
    // A ready editor on a bank of "Old" patches, importing a bank of "New" patches.
    void startImporting()
    {
        // The ASSERTs here return from this helper only, so a caller goes on after a failure and
        // the test is merely marked as failed.
        startWithBank(fullBank("Old"));
        ASSERT_TRUE(editor->files().importBankFromFilename(
            writeBankFile(folder.getChildFile("new.morvane-bank"), fullBank("New")).getFullPathName()));
        // Returning at just over 3 % leaves the import with some places written and most still to
        // come, so that a stop by the caller lands in the middle.
        ASSERT_TRUE(waitFor([&] { return editor->transfers().progress() > 0.03; }, 10000));
    }

    // The synthesizer's bank after a stopped import: the first `written` places new, the others
    // old, nothing torn; and the operation ended with 0xE1 after the last step.
    void expectStoppedImport(int written)
    {
        // Nothing is awaited here: the caller must already have seen the transfer end, by its quit
        // callback or by a message box.
        EXPECT_FALSE(editor->transfers().running());
        const Bank bank = simBank(), old = fullBank("Old"), imported = fullBank("New");
        // Comparing names is enough because each is unique to its bank and place. With `written`
        // 7, indexes 0 to 6 must be "New1" to "New7" and index 7 onwards "Old8" to "Old200".
        for (int i = 0; i < static_cast<int>(synth_patch_bank_count); ++i)
            ASSERT_STREQ(bank[static_cast<size_t>(i)].name, (i < written ? imported : old)[static_cast<size_t>(i)].name)
                << "place " << i + 1;
        // The log is searched from its back, so `end` is the last message whose payload is exactly
        // the one bank-end byte.
        const auto sent = sentLog();
        const auto end = std::find_if(sent.rbegin(), sent.rend(), [](const Sent& m) {
            return m.payload == std::vector<uint8_t> { synth_remote_code_bank_end };
        });
        ASSERT_NE(end, sent.rend()) << "no 0xE1";
        // In reverse order the range from rbegin() to `end` is what was sent after that message,
        // which itself is left out. Other traffic may follow it, but no chunk and no code from
        // 0xE0 up. Empty payloads are skipped before their first byte is read.
        EXPECT_TRUE(std::none_of(sent.rbegin(), end, [](const Sent& m) {
            return !m.payload.empty() && (m.payload[0] == synth_remote_code_chunk || m.payload[0] >= 0xE0);
        })) << "a bank step after 0xE1";
    }

    // Holds every chooser's answer until answerChooser() gives it.
    void holdChooserAnswers(const juce::File& file)
    {
        // The hook below reads this member when it is called instead of capturing the file, so a
        // test can assign another file between two choosers without installing the hooks again.
        chosenFile = file;
        editor->files().fileChoiceForTests = [this](const juce::String& title) {
            chooserTitles.add(title);
            return chosenFile;
        };
        // There is room for one answer: a second chooser opened before answerChooser() would
        // replace the first one's.
        editor->files().fileAnswerForTests = [this](std::function<void()> answer) { heldAnswer = std::move(answer); };
    }
    void answerChooser()
    {
        ASSERT_TRUE(heldAnswer != nullptr) << "no chooser open";
        // The member is emptied before the call, since the answer may lead to another chooser that
        // stores its own callback here. Clearing it afterwards could wipe that one, and not
        // clearing it would let a wait for the next chooser succeed on the old answer.
        auto answer = std::move(heldAnswer);
        heldAnswer = nullptr;
        answer();
    }

    // Asks the command target directly for the command's present state, so no menu or key press is
    // needed to see whether it is disabled.
    bool commandActive(juce::CommandID id)
    {
        juce::ApplicationCommandInfo info(id);
        editor->commands().getCommandInfo(id, info);
        return (info.flags & juce::ApplicationCommandInfo::isDisabled) == 0;
    }

    // An empty File stands for a cancelled chooser.
    juce::File chosenFile;
    juce::StringArray chooserTitles;
    std::function<void()> heldAnswer;
};

TEST_F(Leaving, QuittingAsksWhatWouldBeLostAndQuitsOnlyOnTheUsersWord)
{
    struct Case {
        const char* name;
        // Runs after startWithBank(), on the fresh editor of its case. An ASSERT failing inside it
        // leaves only the lambda.
        std::function<void()> setUp;
        const char* question; // a regular expression; null: quits at once
    };
    const Case cases[] = {
        { "nothing to lose", [] {}, nullptr },
        { "modified patch", [this] { editor->utilities().randomizeCurrentPatch(); }, R"(Quit without saving ".+"\?)" },
        { "import running", [this] { startImporting(); },
          R"(A bank import is running \(patch \d+ of 200\)\. Stop it and quit\?)" },
        { "exported bank not written",
          [this] {
              // The answer is held and never given, so the export finishes fetching and its bank
              // stays unwritten while the quit is asked for.
              holdChooserAnswers(juce::File());
              editor->transfers().exportBank();
              ASSERT_TRUE(waitForTransferEnd());
          },
          R"(Quit without writing the exported bank\?)" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startWithBank(sampleBank());
        c.setUp();
        // The callbacks add different amounts, so the sum tells which ran: 1 is the one expected
        // quit, while 100 or more means the ignored second request was kept and called.
        int quits = 0;
        editor->leaving().askToQuit([&] { ++quits; });
        if (c.question == nullptr) {
            // With nothing to lose the callback has to run inside askToQuit() itself; no messages
            // are dispatched before this check.
            EXPECT_EQ(quits, 1);
            EXPECT_EQ(MVETest::findAlertWindow("Quit"), nullptr);
            continue;
        }
        ASSERT_TRUE(waitFor([] { return MVETest::findAlertWindow("Quit") != nullptr; }));
        // regex_match needs the whole message to fit, so extra or missing text fails too. The
        // patch number is left open because the import moves on while the box is up.
        EXPECT_TRUE(std::regex_match(boxMessage("Quit").toStdString(), std::regex(c.question))) << boxMessage("Quit");
        editor->leaving().askToQuit([&] { quits += 100; }); // a second request while asking is ignored
        ASSERT_TRUE(answer("Quit", 0));
        // Gives a wrongly posted quit time to arrive before the count is checked.
        pump(100);
        EXPECT_EQ(quits, 0) << "Cancel quits";

        // Asking again after Cancel must bring up a new box; this also shows that the cancelled
        // request no longer blocks later ones.
        editor->leaving().askToQuit([&] { ++quits; });
        ASSERT_TRUE(answer("Quit", 1));
        // The quit may come later than the button, as a running import first has to stop.
        ASSERT_TRUE(waitFor([&] { return quits == 1; }, 5000));
        EXPECT_FALSE(editor->transfers().running());
        // Boxes are looked up by title over the whole desktop, so one left open here could be
        // taken for the next case's.
        closeAlerts();
    }
}

TEST_F(Leaving, StopAndQuitEndsTheImportAfterTheStepOnItsWayAndLeavesTheBankWhole)
{
    startImporting();
    bool quit = false;
    editor->leaving().askToQuit([&] { quit = true; });
    ASSERT_TRUE(answer("Quit", 1));
    ASSERT_TRUE(waitFor([&] { return quit; }, 5000));
    // Counts the leading places whose name begins with 'N', as "New1" does and "Old1" does not.
    // The box gives no final count here, so it is taken from the simulator's bank.
    int written = 0;
    while (written < static_cast<int>(synth_patch_bank_count) && simBank()[static_cast<size_t>(written)].name[0] == 'N')
        ++written;
    // Both bounds are needed: with 0 or 200 places written, the bank would be whole without any
    // stop in the middle having been tested.
    EXPECT_GT(written, 0);
    EXPECT_LT(written, static_cast<int>(synth_patch_bank_count));
    expectStoppedImport(written);
}

TEST_F(Leaving, DisconnectingMidTransferSaysHowFarItGot)
{
    for (const bool exporting : { false, true }) {
        SCOPED_TRACE(exporting ? "export" : "import");
        // A name not yet in use, so that finding the file later can only mean that this export
        // wrote it.
        const auto file = folder.getNonexistentChildFile("out", ".morvane-bank");
        if (exporting) {
            startWithBank(fullBank("Old"));
            // The chooser would be answered at once with a writable file, so a missing file shows
            // that the stopped export never got as far as writing.
            chooseFile(file);
            editor->transfers().exportBank();
            ASSERT_TRUE(waitFor([&] { return editor->transfers().progress() > 0.03; }, 10000));
        } else {
            startImporting();
        }
        editor->leaving().disconnectByUser();
        ASSERT_TRUE(waitFor([] { return MVETest::findAlertWindow("Disconnected") != nullptr; }, 5000));
        EXPECT_FALSE(editor->isConnected());
        const std::string message = boxMessage("Disconnected").toStdString();
        std::smatch match;
        if (exporting) {
            EXPECT_TRUE(std::regex_match(message, std::regex(R"(Bank export stopped at patch \d+ of 200; no file was written\.)")))
                << message;
            EXPECT_FALSE(file.exists());
        } else {
            // The three numbers must fit together: stopped at patch 7 means places 1-7 are new and
            // places 8-200 are old. The count is then checked against the simulator, whose bank
            // can still be read after the editor has disconnected.
            ASSERT_TRUE(std::regex_match(message, match,
                                         std::regex(R"(Bank import stopped at patch (\d+) of 200: places 1-(\d+) were replaced, places (\d+)-200 still hold the old patches\.)")))
                << message;
            const int written = std::stoi(match[1]);
            EXPECT_EQ(std::stoi(match[2]), written);
            EXPECT_EQ(std::stoi(match[3]), written + 1);
            expectStoppedImport(written);
        }
        EXPECT_EQ(MVETest::findAlertWindow("Export failed"), nullptr) << "the user's act is no failure of the link";
        EXPECT_EQ(MVETest::findAlertWindow("Import failed"), nullptr);
        closeAlerts();
    }
}

TEST_F(Leaving, StopInTheProgressWindowEndsTheImportCleanlyAndSaysWhatWasReplaced)
{
    startImporting();
    // In a window the editor has a parent, which holds the progress window while the editor is
    // disabled.
    juce::Component host;
    // The host is local to the test and goes before the fixture's editor does; a JUCE component
    // does not delete its children, so the editor survives it.
    host.setSize(400, 300);
    host.addAndMakeVisible(*editor);
    // Laid out once the parent is in place, since the search for the button starts at the host and
    // not at the editor.
    editor->viewHosting().layOut();
    auto* stop = MVETest::findChild<juce::TextButton>(host, [](auto& b) { return b.getButtonText() == "Stop"; });
    ASSERT_NE(stop, nullptr);
    ASSERT_TRUE(stop->isVisible() && stop->isEnabled());
    // triggerClick() only posts the click, so its effect has to be awaited before the second one
    // is sent.
    stop->triggerClick();
    // A second click while the stop waits for its step changes nothing.
    ASSERT_TRUE(waitFor([&] { return !stop->isEnabled() || !editor->transfers().running(); }));
    stop->triggerClick();
    ASSERT_TRUE(waitFor([] { return MVETest::findAlertWindow("Bank import stopped") != nullptr; }, 5000));
    const std::string message = boxMessage("Bank import stopped").toStdString();
    std::smatch match;
    ASSERT_TRUE(std::regex_match(message, match,
                                 std::regex(R"(Bank import stopped at patch (\d+) of 200: places 1-(\d+) were replaced, places (\d+)-200 still hold the old patches\.)")))
        << message;
    const int written = std::stoi(match[1]);
    EXPECT_EQ(std::stoi(match[2]), written);
    expectStoppedImport(written);
    // The editor stays connected and takes edits again.
    EXPECT_TRUE(editor->isConnected());
    // Being connected is not yet being ready, so this is awaited while the line above is checked
    // at once.
    EXPECT_TRUE(waitFor([&] { return editor->isReady(); }));
    EXPECT_EQ(editor->status().shownTitle(), "Bank import stopped");
    // One begin message in the log shows that neither click started another bank operation.
    EXPECT_EQ(countSent(synth_remote_code_bank_begin), 1u);
}

TEST_F(Leaving, AnOpenChooserHoldsBackSwitchesTransfersAndOtherChoosers)
{
    using namespace MVECommandID;
    const juce::CommandID heldBack[] = { importBank, exportBank, resetBank, importPatch, exportPatch, nextPatch };
    // Each name is also the title its chooser must report, which is compared further down.
    const std::pair<const char*, std::function<void(MVEEditorComponent&)>> openers[] = {
        { "Import bank", [](MVEEditorComponent& e) { e.files().importBank(); } },
        { "Import patch", [](MVEEditorComponent& e) { e.files().importToCurrentPatch(); } },
        { "Export patch", [](MVEEditorComponent& e) { e.files().exportCurrentPatch(); } },
    };
    startWithBank(sampleBank());
    for (const auto& [title, open] : openers) {
        SCOPED_TRACE(title);
        holdChooserAnswers(juce::File());
        // The titles add up over the loop, which keeps one editor for all three choosers.
        chooserTitles.clear();
        open(*editor);
        ASSERT_TRUE(editor->files().isChoosing());
        for (const auto id : heldBack)
            EXPECT_FALSE(commandActive(id)) << "command " << id;
        EXPECT_TRUE(commandActive(savePatch)) << "editing and saving go on";
        // The keys and the bank list are refused as well.
        editor->files().importBank();
        editor->transfers().exportBank();
        // Patch 0 is current and must stay so; the pump after this lets a wrongly accepted switch
        // or transfer show itself.
        editor->bankSelectPatch(5);
        pump(100);
        // A refused importBank() leaves no trace here; had it opened a chooser, "Import bank"
        // would have been added to the list.
        EXPECT_EQ(chooserTitles, juce::StringArray { juce::String(title) });
        EXPECT_FALSE(editor->transfers().running());
        EXPECT_EQ(editor->currentPatchNumber(), 0);

        // The commands must be active again as soon as the answer returns, with no messages
        // dispatched in between.
        answerChooser(); // cancelled
        EXPECT_FALSE(editor->files().isChoosing());
        for (const auto id : heldBack)
            EXPECT_TRUE(commandActive(id)) << "command " << id;
    }
}

TEST_F(Leaving, AFinishedExportKeepsItsBankUntilWrittenOrCancelled)
{
    const Bank sample = sampleBank();
    startWithBank(sample);
    // The parent folder does not exist, which makes the write fail.
    const auto unwritable = folder.getChildFile("no such folder").getChildFile("bank.morvane-bank");
    holdChooserAnswers(unwritable);
    editor->transfers().exportBank();
    ASSERT_TRUE(waitForTransferEnd());
    // An export opens its chooser after the fetch, so the end of the transfer alone does not mean
    // that an answer is already held.
    ASSERT_TRUE(waitFor([&] { return heldAnswer != nullptr; }));
    EXPECT_FALSE(commandActive(MVECommandID::importPatch)) << "Ctrl+O would drop the fetched bank";

    answerChooser();
    ASSERT_TRUE(waitFor([] { return MVETest::findAlertWindow("Export failed") != nullptr; }));
    EXPECT_EQ(boxMessage("Export failed"), "Unable to write the file.");
    const auto good = folder.getChildFile("bank.morvane-bank");
    // Set before the box is dismissed, because dismissing it is what opens the next chooser.
    chosenFile = good;
    ASSERT_TRUE(answer("Export failed", 0));
    // Asked again, the fetched bank still there.
    ASSERT_TRUE(waitFor([&] { return heldAnswer != nullptr; }));
    EXPECT_EQ(chooserTitles, juce::StringArray({ "Export bank", "Export bank" }));
    answerChooser();
    ASSERT_TRUE(waitFor([&] { return good.existsAsFile(); }));
    // The slots are compared in their wire form. An unreadable file gives an empty bank, whose
    // first at() throws, so it cannot pass as equal.
    EXPECT_TRUE(differingSlots(readBankFile(good), sample).empty());
    EXPECT_FALSE(editor->files().isChoosing());

    // Cancelled, it is dropped and the editor is free again.
    holdChooserAnswers(juce::File());
    editor->transfers().exportBank();
    ASSERT_TRUE(waitForTransferEnd());
    ASSERT_TRUE(waitFor([&] { return heldAnswer != nullptr; }));
    answerChooser();
    EXPECT_TRUE(editor->isIdle());
    bool quit = false;
    // The callback has to run within the call, as nothing is pumped before the check.
    editor->leaving().askToQuit([&] { quit = true; });
    EXPECT_TRUE(quit) << "nothing waits any more";
}

TEST_F(Leaving, AChooserAnsweredAfterThePatchChangedActsOnNothingAndSaysSo)
{
    const auto patchFile = folder.getChildFile("some.morvane-patch");
    const auto data = MVEDataFromPatch(named("From file"));
    ASSERT_TRUE(patchFile.replaceWithData(data.data(), data.size()));
    struct Case {
        const char* title;
        std::function<void(MVEEditorComponent&)> open;
        juce::File file;
        const char* box;
        const char* message;
    };
    const auto exported = folder.getChildFile("exported.morvane-patch");
    const Case cases[] = {
        { "import", [](MVEEditorComponent& e) { e.files().importToCurrentPatch(); }, patchFile, "Import failed",
          "The patch changed while the file was being chosen, so nothing was imported." },
        { "export", [](MVEEditorComponent& e) { e.files().exportCurrentPatch(); }, exported, "Export failed",
          "The patch changed while the file was being chosen, so nothing was exported." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        startWithBank(sampleBank());
        holdChooserAnswers(c.file);
        c.open(*editor);
        // The switch comes from the synthesizer's side, since the editor's own switches are held
        // back while a chooser is open. Place 1 of the sample bank is "Second".
        sim.panelSelect(1);
        ASSERT_TRUE(waitFor([&] { return editor->currentPatchNumber() == 1 && editor->isReady(); }));
        // Taken after the switch, and the log is cleared next, so whatever differs or is sent from
        // here on was caused by the late answer.
        const auto before = sim.patchModules();
        clearSent();
        answerChooser();
        ASSERT_TRUE(waitFor([&] { return MVETest::findAlertWindow(c.box) != nullptr; }));
        EXPECT_EQ(boxMessage(c.box), c.message);
        pump(200);
        EXPECT_EQ(sim.patchModules(), before);
        // No module update, whole patch (chunked), name or save.
        EXPECT_EQ(countSent([](const Sent& m) {
                      return !m.payload.empty()
                          && (m.payload[0] <= synth_remote_code_chunk || m.payload[0] == synth_remote_code_save
                              || m.payload[0] == synth_remote_code_name);
                  }),
                  0u);
        // The name would be "From file" had the import gone through.
        EXPECT_STREQ(editor->currentPatch().name, "Second");
        EXPECT_FALSE(exported.exists());
        closeAlerts();
    }
}

// The screens around the editor ---------------------------------------------------------------

class LeavingApp : public AppFixture {
protected:
    bool connectionSays(const juce::String& text)
    {
        // Looks through all labels of the connection screen for a part of the text, so the same
        // helper serves for the full sentence and for the short "was lost".
        return MVETest::findChild<juce::Label>(connection(), [&](juce::Label& l) { return l.getText().contains(text); })
            != nullptr;
    }
};

TEST_F(LeavingApp, ALostLinkIsToldOnTheConnectionScreenWithItsPorts)
{
    const juce::String lost = "The connection to the Morvane was lost (input \"Morvane\", output \"Morvane\").";
    // The settings must be written before the launch, so that the window connects to the simulator
    // without the user choosing ports.
    writeSettings(simulatorPorts());
    launch();
    ASSERT_TRUE(MVETest::pumpUntil([&] { return window().editorComponent().isReady(); }));
    synth.setPortsPresent(false);
    ASSERT_TRUE(MVETest::pumpUntil([&] { return state() == MVEMainWindow::State::connection; }));
    EXPECT_TRUE(connectionSays(lost));

    // A disconnection by the user is no lost link.
    synth.setPortsPresent(true);
    // Reconnects from the connection screen; the same window is used on, so a message left from
    // the lost link would still be found below.
    ASSERT_TRUE(pressKey(juce::KeyPress('r', juce::ModifierKeys::commandModifier, 0)));
    ASSERT_TRUE(MVETest::pumpUntil([&] { return window().editorComponent().isReady(); }));
    ASSERT_TRUE(pressKey(juce::KeyPress('.', juce::ModifierKeys::commandModifier, 0)));
    // Checked without pumping: the user's own disconnection changes the screen at once, while the
    // lost link above had to be waited for.
    EXPECT_EQ(state(), MVEMainWindow::State::connection);
    EXPECT_FALSE(connectionSays("was lost"));
}
