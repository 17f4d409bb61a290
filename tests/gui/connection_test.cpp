/*
 * Runs the application against a simulated synthesizer and checks how the connection screen
 * reaches the editor, waits, is cancelled or falls back to an offline pair. The tests set the
 * simulator's replies, the environment and the stored settings before launch(), because the
 * attempt at start-up depends on them. Ports, answers and repeated requests arrive through the
 * message loop, so their effects are awaited with pumpUntil, while a key press is checked right
 * after it is sent.
 */
#include "editor/command_ids.h"
#include "editor/editor_link.h"
#include "editor/editor_status_bar.h"
#include "editor/settings.h"
#include "tests/gui/app_fixture.h"

using namespace std::chrono_literals;
using MVETest::pumpFor;
using MVETest::pumpUntil;
using State = MVEMainWindow::State;

namespace {

// commandModifier means Ctrl on Linux and Windows but Cmd on macOS.
const juce::KeyPress ctrlR('r', juce::ModifierKeys::commandModifier, 0);
const juce::KeyPress ctrlPeriod('.', juce::ModifierKeys::commandModifier, 0);

} // namespace

TEST_F(AppFixture, ConnectsAtLaunchWithRememberedPortsAndDisconnects)
{
    writeSettings(simulatorPorts());
    launch();
    ASSERT_TRUE(pumpUntil([&] { return state() == State::editor; }));
    EXPECT_TRUE(window().editorComponent().isVisible());
    EXPECT_FALSE(connection().isVisible());
    EXPECT_GE(synth.handshakeRequests(), 1u);
    // The default of true makes a missing key fail as well, so this passes only if false was
    // really stored.
    EXPECT_FALSE(app->settings()->getBoolValue(MVESettingsKey::lastScreenWasSettings, true));

    // Ctrl+R is the editor's "Rename patch" now: the connection screen is out of the chain.
    ASSERT_TRUE(pumpUntil([&] { return window().editorComponent().isReady(); }));
    pressKey(ctrlR);
    EXPECT_EQ(state(), State::editor);
    EXPECT_TRUE(pressKey(ctrlPeriod));
    EXPECT_EQ(state(), State::connection);
    EXPECT_TRUE(showsIdleFace());
    // The same key is left unhandled once the connection screen is showing, as there is no editor
    // to leave.
    EXPECT_FALSE(pressKey(ctrlPeriod));
}

TEST_F(AppFixture, ConnectsByNameWhenTheIdentifierChanged)
{
    // Neither "24:0" nor "24:1" is an identifier of the simulator's ports, so only the names can
    // lead to the connection.
    writeSettings({ { MVESettingsKey::midiInputPort, "24:0" },
                    { MVESettingsKey::midiInputPortName, "Morvane" },
                    { MVESettingsKey::midiOutputPort, "24:1" },
                    { MVESettingsKey::midiOutputPortName, "Morvane" } });
    launch();
    ASSERT_TRUE(pumpUntil([&] { return state() == State::editor; }));
    // The lists selected the ports by name and stored their current identifiers.
    EXPECT_EQ(app->settings()->getValue(MVESettingsKey::midiInputPort), "morvane-simulator-in");
    EXPECT_EQ(app->settings()->getValue(MVESettingsKey::midiOutputPort), "morvane-simulator-out");
}

TEST_F(AppFixture, DelayedAnswerConnectsAfterTheWaitingFace)
{
    // The delay must exceed the 500ms repeat interval: requests leave at about 0 and 500ms, and
    // the first answer comes at 700ms, when two have been counted.
    synth.setReplyDelay(700ms);
    launch();
    EXPECT_TRUE(showsWaitingFace());
    ASSERT_TRUE(pumpUntil([&] { return state() == State::editor; }));
    // The request repeated while waiting; the late second answer finds no listener and changes nothing.
    EXPECT_GE(synth.handshakeRequests(), 2u);
    // The second request's answer is due near 1200ms, some 500ms after connecting, so pumping for
    // 800ms takes it in.
    pumpFor(800ms);
    EXPECT_EQ(state(), State::editor);
}

TEST_F(AppFixture, VersionMismatchKeepsIdleFaceAndWarns)
{
    synth.setVersion("1.3");
    launch();
    ASSERT_TRUE(pumpUntil([] { return MVETest::findAlertWindow("Please update your Morvane") != nullptr; }));
    EXPECT_EQ(state(), State::connection);
    EXPECT_TRUE(showsIdleFace());

    // The user can try again once the synthesizer is updated.
    MVETest::dismissModalComponents();
    synth.setVersion("1.2.1");
    // triggerClick posts the click instead of running it at once, so its result shows only after
    // messages are pumped.
    button("CONNECT").triggerClick();
    ASSERT_TRUE(pumpUntil([&] { return state() == State::editor; }));
}

TEST_F(AppFixture, OverlongVersionIsIgnoredAndTheRequestRepeats)
{
    synth.setVersionBytes(std::vector<uint8_t>(65, '1'));
    launch();
    // A third request shows that earlier answers did not end the attempt; an overlong version
    // counts as no answer, not as a mismatch, hence no alert below.
    ASSERT_TRUE(pumpUntil([&] { return synth.handshakeRequests() >= 3; }));
    EXPECT_TRUE(showsWaitingFace());
    EXPECT_EQ(MVETest::findAlertWindow("Please update your Morvane"), nullptr);
}

TEST_F(AppFixture, UnansweredRequestRepeatsEvery500msUntilCancelled)
{
    synth.setAnswersHandshake(false);
    launch();
    EXPECT_TRUE(showsWaitingFace());

    // The first entry is the time the counting began, not an arrival.
    std::vector<std::chrono::steady_clock::time_point> arrivals { std::chrono::steady_clock::now() };
    while (arrivals.size() < 4) {
        const auto seen = synth.handshakeRequests();
        ASSERT_TRUE(pumpUntil([&] { return synth.handshakeRequests() > seen; }));
        arrivals.push_back(std::chrono::steady_clock::now());
    }
    // Starting at 2 skips the gap from that starting time, which may be of any length. Four
    // entries leave two real gaps, and 400ms allows for polling jitter around the 500ms interval.
    for (size_t i = 2; i < arrivals.size(); ++i)
        EXPECT_GE(arrivals[i] - arrivals[i - 1], 400ms) << "request " << i;

    // Ctrl+R cancels the attempt; no request follows.
    EXPECT_TRUE(pressKey(ctrlR));
    EXPECT_TRUE(showsIdleFace());
    const auto sent = synth.handshakeRequests();
    // 1200ms spans two repeat intervals, so a timer left running would show up.
    EXPECT_FALSE(pumpUntil([&] { return synth.handshakeRequests() > sent; }, 1200ms));

    // Ctrl+R twice: an attempt starts, then is cancelled.
    EXPECT_TRUE(pressKey(ctrlR));
    EXPECT_TRUE(showsWaitingFace());
    EXPECT_TRUE(pressKey(ctrlR));
    EXPECT_TRUE(showsIdleFace());
}

TEST_F(AppFixture, APairThatDoesNotAnswerGetsAHintAfterFiveSeconds)
{
    synth.setAnswersHandshake(false);
    launch();
    ASSERT_TRUE(showsWaitingFace());
    const auto hinted = [&] { return connection().messageText().contains("No answer: check that input and output"); };
    // Together the two waits bracket the five seconds: no hint in the first 4s, then one before
    // about 6s. The hint does not end the attempt.
    EXPECT_FALSE(pumpUntil(hinted, 4000ms));
    EXPECT_TRUE(pumpUntil(hinted, 2000ms));
    EXPECT_TRUE(showsWaitingFace());
    // Cancelling and trying again starts the wait afresh.
    EXPECT_TRUE(pressKey(ctrlR));
    EXPECT_TRUE(pressKey(ctrlR));
    EXPECT_FALSE(hinted());
}

TEST_F(AppFixture, WithoutDevicesTheListsShowDisabledPlaceholders)
{
    unsetenv("MORVANE_SIMULATOR");
    // A remembered name with no matching port becomes the placeholder; with nothing remembered,
    // the offline pair is selected instead.
    writeSettings({ { MVESettingsKey::midiInputPortName, "Studio In" },
                    { MVESettingsKey::midiOutputPortName, "Studio Out" } });
    launch();
    EXPECT_TRUE(showsIdleFace());
    for (auto [list, name] : { std::pair { &inputList(), "Studio In" }, std::pair { &outputList(), "Studio Out" } }) {
        EXPECT_EQ(list->getSelectedId(), -1);
        EXPECT_EQ(list->getText(), name);
        EXPECT_FALSE(list->isItemEnabled(-1));
        // Half of an opaque 255 is 127.5, which eight bits cannot hold, so one step of tolerance
        // is needed.
        EXPECT_NEAR(list->findColour(juce::ComboBox::textColourId).getFloatAlpha(),
                    0.5f * list->getLookAndFeel().findColour(juce::ComboBox::textColourId).getFloatAlpha(),
                    1.0f / 255); // alpha is kept in eight bits
    }
    EXPECT_FALSE(button("CONNECT").isEnabled());
    // Called directly, past the disabled button, to check that connect() itself refuses
    // placeholders.
    EXPECT_FALSE(connection().connect());
    EXPECT_TRUE(showsIdleFace());
    // Placeholders store nothing.
    EXPECT_FALSE(app->settings()->containsKey(MVESettingsKey::midiInputPort));
}

TEST_F(AppFixture, FirstRunWithoutDevicesPreselectsTheOfflinePairAndSaysWhy)
{
    unsetenv("MORVANE_SIMULATOR");
    launch();
    EXPECT_EQ(state(), State::connection); // pre-selected, not connected to unasked
    for (auto* list : { &inputList(), &outputList() }) {
        EXPECT_EQ(list->getText(), "Morvane (offline)");
        EXPECT_EQ(list->getNumItems(), 1) << "no empty placeholder line";
    }
    const auto message = connection().messageText();
    EXPECT_TRUE(message.contains("No MIDI devices: the ALSA sequencer is not available")) << message;
    // Stored only once the user connects, which one click does.
    EXPECT_FALSE(app->settings()->containsKey(MVESettingsKey::midiInputPort));
    ASSERT_TRUE(button("CONNECT").isEnabled());
    button("CONNECT").triggerClick();
    // The editor state alone is not enough, since the link, title and notice are read next; the
    // wait also covers the editor becoming ready.
    ASSERT_TRUE(pumpUntil([&] { return state() == State::editor && window().editorComponent().isReady(); }));
    EXPECT_TRUE(window().editorComponent().link().isOfflineLink());
    EXPECT_TRUE(window().getName().endsWith(" (Offline)")) << window().getName();
    EXPECT_TRUE(window().editorComponent().status().notice().startsWith("Offline")) << window().editorComponent().status().notice();
}

TEST_F(AppFixture, PortsAppearingAreOfferedAndRemembered)
{
    unsetenv("MORVANE_SIMULATOR");
    launch();
    ASSERT_EQ(inputList().getText(), "Morvane (offline)");
    // The simulator's ports show up: the next refresh selects them by the default name.
    setenv("MORVANE_SIMULATOR", "1", 1);
    ASSERT_TRUE(pumpUntil([&] { return inputList().getText() == "Morvane"; }));
    EXPECT_TRUE(button("CONNECT").isEnabled());
    // These ports are stored without a click on CONNECT, unlike the offline pair, which is stored
    // only on connecting.
    ASSERT_TRUE(pumpUntil([&] { return app->settings()->containsKey(MVESettingsKey::midiOutputPort); }));
    EXPECT_EQ(app->settings()->getValue(MVESettingsKey::midiInputPort), "morvane-simulator-in");
    EXPECT_EQ(state(), State::connection); // only the first screen after start-up connects by itself
}
