// Offline editing: the "Morvane (offline)" ports, always listed last, lead to a simulated
// synthesizer whose bank is kept in a file between runs.
#include "tests/gui/app_fixture.h"
#include "editor/editor_bank_transfers.h"
#include "editor/editor_files.h"
#include "editor/editor_link.h"
#include "editor/editor_saving.h"

#include "link/core/patch_file.h"
#include "patch/strings.h"
#include "sim/offline_bank.h"

#include <cstring>

namespace {

const juce::String offlineName = "Morvane (offline)";

// The text of the list's last port (items carry the device's place + 1 as their id).
juce::String lastPort(juce::ComboBox& list, int deviceCount)
{
    // Searches by id, not by position in the list: with three devices the last one carries the id
    // 3, wherever it is shown.
    for (int i = 0; i < list.getNumItems(); ++i)
        if (list.getItemId(i) == deviceCount)
            return list.getItemText(i);
    // No such item gives an empty text, which fails the comparison with the offline name.
    return {};
}

// A bank file whose first place is named `name`, the rest the factory bank.
void writeBankFile(const juce::File& file, const char* name)
{
    static sim_bank_t bank;
    // The bank is static and keeps its contents between calls, so it is reset each time before the
    // first name is set.
    sim_bank_reset(bank);
    str_copy(name, bank.stored[0].name, synth_patch_name_size);
    juce::MemoryBlock data(synth_bank_file_size);
    synth_bank_file_write(bank.stored, static_cast<uint8_t*>(data.getData()));
    // A failed ASSERT leaves this helper but not the test that called it; the failure is still
    // recorded.
    ASSERT_TRUE(file.getParentDirectory().createDirectory());
    ASSERT_TRUE(file.replaceWithData(data.getData(), data.getSize()));
}

} // namespace

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class Offline : public AppFixture {};

TEST_F(Offline, PortsAreListedLastWhateverTheSimulatorSays)
{
    for (const char* simulator : { "0", "1" }) {
        SCOPED_TRACE(simulator);
        // Set before launch(), so that the application finds the value when it starts.
        setenv("MORVANE_SIMULATOR", simulator, 1);
        launch();
        connection().cancel();
        EXPECT_EQ(lastPort(inputList(), MVEMidiPorts::inputDevices().size()), offlineName);
        EXPECT_EQ(lastPort(outputList(), MVEMidiPorts::outputDevices().size()), offlineName);
        // Each round needs an application of its own, started with the other setting.
        quit();
    }
}

TEST_F(Offline, ChosenItConnectsAndSavesLandInTheBankFile)
{
    setenv("MORVANE_SIMULATOR", "0", 1);
    launch();
    ASSERT_TRUE(MVETest::pumpUntil([this] { return showsIdleFace(); }));
    // Ids are the device's place + 1, so the device count is the id of the last port. The
    // synchronous notification lets the list's listeners run before the next line.
    inputList().setSelectedId(MVEMidiPorts::inputDevices().size(), juce::sendNotificationSync);
    outputList().setSelectedId(MVEMidiPorts::outputDevices().size(), juce::sendNotificationSync);
    ASSERT_TRUE(MVETest::pumpUntil([this] { return button("CONNECT").isEnabled(); }));
    button("CONNECT").triggerClick();
    ASSERT_TRUE(MVETest::pumpUntil([this] { return state() == MVEMainWindow::State::editor; }));

    auto& editor = window().editorComponent();
    ASSERT_TRUE(MVETest::pumpUntil([&] { return editor.isEnabled(); }));
    str_copy("Kept offline", editor.currentPatch().name, synth_patch_name_size);
    // The name was written straight into the patch, past any transaction, so it has to be sent by
    // hand. It goes before the save, or the old name would be stored.
    editor.sendRemotePatchNameUpdate();
    editor.saving().saveNow();

    const juce::File file = MVEOfflineBank::file();
    sim_bank_t stored;
    sim_bank_reset(stored);
    // The save travels through the message loop and the simulator, so the file is read again and
    // again until the name appears in it.
    ASSERT_TRUE(MVETest::pumpUntil([&] {
        MVEOfflineBank::load(stored);
        return std::strcmp(stored.stored[0].name, "Kept offline") == 0;
    }));
    // A next run starts from the file, with its first place loaded.
    EXPECT_STREQ(stored.current.name, "Kept offline");
    EXPECT_EQ(file.getSize(), int64_t(synth_bank_file_size));
    EXPECT_FALSE(file.getSiblingFile(file.getFileName() + ".damaged").exists());
}

TEST_F(Offline, DamagedBankFileIsSetAsideToldAndAFreshBankUsed)
{
    const juce::File file = MVEOfflineBank::file();
    ASSERT_TRUE(file.getParentDirectory().createDirectory());
    ASSERT_TRUE(file.replaceWithText("not a bank"));
    sim_bank_t bank;
    sim_bank_reset(bank);
    // A copy from before the load: a damaged file must leave the bank passed in exactly as it was,
    // byte for byte.
    const sim_bank_t fresh = bank;
    MVEOfflineBank::load(bank);
    EXPECT_EQ(std::memcmp(&bank, &fresh, sizeof bank), 0);
    EXPECT_FALSE(file.exists());
    // The damaged file is moved aside with its contents intact, not deleted, so the user can still
    // get at it.
    EXPECT_EQ(file.getSiblingFile("offline-bank.morvane-bank.damaged").loadFileAsString(), "not a bank");

    // A good file is read whole.
    writeBankFile(file, "From file");
    MVEOfflineBank::load(bank);
    EXPECT_STREQ(bank.stored[0].name, "From file");
    EXPECT_EQ(bank.number, 0);

    // The connection to the offline ports tells it once, in a box naming the file kept aside.
    writeSettings(offlinePorts());
    setenv("MORVANE_SIMULATOR", "0", 1);
    launch();
    // The bank file is good again by now. The box comes from the first load, whose set-aside file
    // is remembered until it is taken once.
    ASSERT_TRUE(MVETest::pumpUntil([] { return MVETest::findAlertWindow("Offline bank damaged") != nullptr; }));
    const auto text = MVETest::findAlertWindow("Offline bank damaged")->getDescription();
    EXPECT_TRUE(text.contains(file.getFullPathName() + ".damaged")) << text;
    // Showing the box has already taken the remembered file, so asking again gives an empty one.
    EXPECT_EQ(MVEOfflineBank::takeSetAside(), juce::File()) << "told once";
    // Dismissed boxes are deleted by the message loop: never leave one to the shutdown.
    MVETest::dismissModalComponents();
    MVETest::pumpFor(std::chrono::milliseconds(100));
}

TEST_F(Offline, AtLaunchAPluggedInMorvaneWinsOverTheRememberedOfflinePorts)
{
    writeSettings(offlinePorts());
    setenv("MORVANE_SIMULATOR", "1", 1); // the simulated "Morvane" stands for a plugged-in synthesizer
    launch();
    ASSERT_TRUE(MVETest::pumpUntil([this] { return state() == MVEMainWindow::State::editor; }));
    // The remembered ports are replaced by the ones in use, which is why the settings are written
    // anew for the second run.
    EXPECT_EQ(app->settings()->getValue("MIDIInputPort"), "morvane-simulator-in");
    EXPECT_EQ(app->settings()->getValue("MIDIOutputPort"), "morvane-simulator-out");
    quit();

    // Without it the offline synthesizer is taken, as it was the last connection.
    writeSettings(offlinePorts());
    setenv("MORVANE_SIMULATOR", "0", 1);
    launch();
    ASSERT_TRUE(MVETest::pumpUntil([this] { return state() == MVEMainWindow::State::editor; }));
    EXPECT_EQ(app->settings()->getValue("MIDIInputPort"), "morvane-offline-in");
}

TEST_F(Offline, BankTransfersGoAtTheSynthesizersOwnSpeedWithTheirProgressShown)
{
    writeSettings(offlinePorts());
    setenv("MORVANE_SIMULATOR", "0", 1);
    launch();
    ASSERT_TRUE(MVETest::pumpUntil([this] { return state() == MVEMainWindow::State::editor; }));
    auto& editor = window().editorComponent();
    ASSERT_TRUE(MVETest::pumpUntil([&] { return editor.isReady(); }));
    ASSERT_TRUE(editor.link().isOfflineLink());
    // The progress window lives beside the editor, which is disabled during a transfer.
    auto* progressWindow = MVETest::findChild<juce::AlertWindow>(window());
    ASSERT_NE(progressWindow, nullptr);

    // Every place a patch of its own: each import step is a whole patch, cut into pieces.
    static sim_bank_t full;
    sim_bank_reset(full);
    for (size_t i = 0; i < synth_patch_bank_count; ++i) {
        full.stored[i] = synth_patch_default();
        // Names count from 1: place 0 is "Own1", place 123 "Own124" and place 199 "Own200". The
        // checks after the import rely on this.
        std::snprintf(full.stored[i].name, sizeof full.stored[i].name, "Own%d", static_cast<int>(i + 1));
    }
    const juce::File imported = home.getChildFile("full.morvane-bank");
    juce::MemoryBlock data(synth_bank_file_size);
    synth_bank_file_write(full.stored, static_cast<uint8_t*>(data.getData()));
    ASSERT_TRUE(imported.replaceWithData(data.getData(), data.getSize()));
    const juce::File exported = home.getChildFile("exported.morvane-bank");
    // Takes the place of the file chooser, which would otherwise wait for a user.
    editor.files().fileChoiceForTests = [exported](const juce::String&) { return exported; };

    auto& offline = MVESimulatedSynth::offline();
    const auto floodedPieces = [&] { return offline.withPeer([](synth_peer& p) { return p.link().flooded_pieces(); }); };
    // Returns a copy of the name, so nothing in the peer's bank is used after withPeer() has
    // returned.
    const auto storedName = [&](size_t place) {
        return offline.withPeer([place](synth_peer& p) { return std::string(p.remote().bank().stored[place].name); });
    };
    // Each transfer has a step that starts it and a check that runs once it is over. An ASSERT
    // inside one of these lambdas leaves the lambda, not the loop.
    const struct {
        const char* what;
        std::function<void()> start;
        std::function<void()> check;
    } transfers[] = {
        { "import", [&] { ASSERT_TRUE(editor.files().importBankFromFilename(imported.getFullPathName())); },
          [&] {
              EXPECT_EQ(storedName(0), "Own1");
              EXPECT_EQ(storedName(199), "Own200");
              sim_bank_t kept;
              MVEOfflineBank::load(kept);
              EXPECT_STREQ(kept.stored[123].name, "Own124") << "the offline bank file holds the import";
          } },
        { "export", [&] { editor.transfers().exportBank(); },
          [&] {
              ASSERT_TRUE(MVETest::pumpUntil([&] { return exported.existsAsFile(); }));
              juce::MemoryBlock read;
              static sim_bank_t back;
              ASSERT_TRUE(exported.loadFileAsData(read));
              ASSERT_TRUE(synth_bank_file_read(back.stored, static_cast<const uint8_t*>(read.getData()), read.getSize()));
              for (size_t i = 0; i < synth_patch_bank_count; ++i)
                  ASSERT_STREQ(back.stored[i].name, full.stored[i].name);
          } },
        { "reset",
          [&] {
              editor.transfers().resetBank();
              juce::AlertWindow* question = nullptr;
              ASSERT_TRUE(MVETest::pumpUntil([&] { return (question = MVETest::findAlertWindow("Reset bank")) != nullptr; }));
              // Ends the question with the result 1, as a click on the button with that return
              // value would.
              question->exitModalState(1);
          },
          [&] {
              EXPECT_EQ(storedName(0), std::string(synth_patch_default().name));
              EXPECT_EQ(storedName(199), std::string(synth_patch_default().name));
          } },
    };
    // The progress window shows however short the transfer is.
    struct Shows : juce::ComponentListener {
        explicit Shows(juce::Component& c) : watched(&c) { c.addComponentListener(this); }
        ~Shows() override
        {
            // The safe pointer turns null if the window is deleted first, and then there is
            // nothing left to unregister from.
            if (watched != nullptr)
                watched->removeComponentListener(this);
        }
        void componentVisibilityChanged(juce::Component& c) override { ++(c.isVisible() ? shown : hidden); }
        juce::Component::SafePointer<juce::Component> watched;
        int shown = 0, hidden = 0;
    } shows { *progressWindow };
    for (const auto& transfer : transfers) {
        SCOPED_TRACE(transfer.what);
        // A transfer starts from an idle editor, so the end of the previous one cannot run into
        // it.
        ASSERT_TRUE(MVETest::pumpUntil([&] { return editor.isIdle(); }));
        const uint32_t floodedBefore = floodedPieces();
        const int shownBefore = shows.shown;
        transfer.start();
        // The window has to have been shown since the start. Without that condition the wait could
        // succeed before the transfer began, when the window is still hidden and nothing is
        // running.
        ASSERT_TRUE(MVETest::pumpUntil(
            [&] { return shows.shown > shownBefore && !progressWindow->isVisible() && !editor.transfers().running(); },
            std::chrono::seconds(20)));
        // Each showing is matched by a hiding, so the window is not left open.
        EXPECT_EQ(shows.shown, shows.hidden);
        transfer.check();
        if (std::strcmp(transfer.what, "import") == 0) {
            // More than 1000 further pieces over 200 places is over five for each place on
            // average, which shows that whole patches went out without the usual pacing.
            EXPECT_GT(floodedPieces(), floodedBefore + 1000) << "the pieces of each step left back to back";
        }
    }
    MVETest::dismissModalComponents();
    MVETest::pumpFor(std::chrono::milliseconds(100));
}
