// Offline editing: the "Morvane (offline)" ports, always listed last, lead to a simulated
// synthesizer whose bank is kept in a file between runs.
#include "tests/gui/app_fixture.h"

#include "link/core/patch_file.h"
#include "patch/strings.h"
#include "sim/offline_bank.h"

#include <cstring>

namespace {

const juce::String offlineName = "Morvane (offline)";

// The text of the list's last port (items carry the device's place + 1 as their id).
juce::String lastPort(juce::ComboBox& list, int deviceCount)
{
    for (int i = 0; i < list.getNumItems(); ++i)
        if (list.getItemId(i) == deviceCount)
            return list.getItemText(i);
    return {};
}

// A bank file whose first place is named `name`, the rest the factory bank.
void writeBankFile(const juce::File& file, const char* name)
{
    static sim_bank_t bank;
    sim_bank_reset(bank);
    str_copy(name, bank.stored[0].name, synth_patch_name_size);
    juce::MemoryBlock data(synth_bank_file_size);
    synth_bank_file_write(bank.stored, static_cast<uint8_t*>(data.getData()));
    ASSERT_TRUE(file.getParentDirectory().createDirectory());
    ASSERT_TRUE(file.replaceWithData(data.getData(), data.getSize()));
}

} // namespace

class Offline : public AppFixture {};

TEST_F(Offline, PortsAreListedLastWhateverTheSimulatorSays)
{
    for (const char* simulator : { "0", "1" }) {
        SCOPED_TRACE(simulator);
        setenv("MORVANE_SIMULATOR", simulator, 1);
        launch();
        connection().cancel();
        EXPECT_EQ(lastPort(inputList(), MVEMidiPorts::inputDevices().size()), offlineName);
        EXPECT_EQ(lastPort(outputList(), MVEMidiPorts::outputDevices().size()), offlineName);
        quit();
    }
}

TEST_F(Offline, ChosenItConnectsAndSavesLandInTheBankFile)
{
    setenv("MORVANE_SIMULATOR", "0", 1);
    launch();
    ASSERT_TRUE(MVETest::pumpUntil([this] { return showsIdleFace(); }));
    inputList().setSelectedId(MVEMidiPorts::inputDevices().size(), juce::sendNotificationSync);
    outputList().setSelectedId(MVEMidiPorts::outputDevices().size(), juce::sendNotificationSync);
    ASSERT_TRUE(MVETest::pumpUntil([this] { return button("CONNECT").isEnabled(); }));
    button("CONNECT").triggerClick();
    ASSERT_TRUE(MVETest::pumpUntil([this] { return state() == MVEMainWindow::State::editor; }));

    auto& editor = window().editorComponent();
    ASSERT_TRUE(MVETest::pumpUntil([&] { return editor.isEnabled(); }));
    str_copy("Kept offline", editor.currentPatch().name, synth_patch_name_size);
    editor.sendRemotePatchNameUpdate();
    editor.saveNow();

    const juce::File file = MVEOfflineBank::file();
    sim_bank_t stored;
    sim_bank_reset(stored);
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
    const sim_bank_t fresh = bank;
    MVEOfflineBank::load(bank);
    EXPECT_EQ(std::memcmp(&bank, &fresh, sizeof bank), 0);
    EXPECT_FALSE(file.exists());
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
    ASSERT_TRUE(MVETest::pumpUntil([] { return MVETest::findAlertWindow("Offline bank damaged") != nullptr; }));
    const auto text = MVETest::findAlertWindow("Offline bank damaged")->getDescription();
    EXPECT_TRUE(text.contains(file.getFullPathName() + ".damaged")) << text;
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
