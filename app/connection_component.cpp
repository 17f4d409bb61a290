/*
 * Takes the user from choosing a pair of MIDI ports to an accepted or refused handshake with the
 * synthesizer. Choices in the two lists are written to the settings, and connect() opens the ports
 * from the settings, not from the lists. From start() to stop() a timer runs: during an attempt it
 * repeats the request, otherwise it refreshes the lists. Answers are judged on the MIDI input
 * thread, which hands the verdict to the message thread through an atomic flag and an async
 * update. There the attempt is ended first, and then onConnect runs or a warning appears.
 */
#include "app/connection_component.h"

#include "editor/command_ids.h"
#include "editor/settings.h"
#include "editor/shared.h"
#include "link/core/handshake.h"

#include "build_constants.h"

namespace {

// Port name looked for when the remembered identifier is gone.
const juce::String defaultPortName { "Morvane" };

// Upper-cased as a whole because the name inside it is written in mixed case.
const juce::String idleTitle = juce::String("PLEASE CONNECT YOUR Morvane").toUpperCase();
const juce::String idleMessage { "Please connect your Morvane, turn it on, select the relevant MIDI input and output "
                                 "ports below, and click \"Connect\".\nThe ports should be named \"Morvane\"." };
const juce::String waitingTitle { "CONNECTING..." };
const juce::String waitingMessage { "Waiting for a response from the Morvane..." };
const juce::String noMidiMessage { "No MIDI devices: the ALSA sequencer is not available.\n"
                                   "\"Morvane (offline)\" lets you edit without the synthesizer." };
const juce::String noAnswerHint { "No answer: check that input and output are the Morvane's pair (not another "
                                  "device or a MIDI Through port), that it is on, and that no other program holds "
                                  "the ports." };

constexpr int requestIntervalMs = 500;
// A pair that has not answered after this long gets the hint.
constexpr juce::uint32 noAnswerHintMs = 5000;

// The layout: a box centred in the screen, the title at its top, the buttons at its bottom.
constexpr int boxWidth = 440, boxHeight = 290;
constexpr int titleHeight = 48, buttonWidth = 96, buttonHeight = 24, captionHeight = 18, listHeight = 24;
constexpr int messageGap = 8; // between the message and the INPUT caption

} // namespace

// The values follow the order of the fields in Direction: identifier key, name key, function that
// lists the devices. One set of methods can so serve both directions.
const MVEConnectionComponent::Direction MVEConnectionComponent::inputDirection {
    MVESettingsKey::midiInputPort, MVESettingsKey::midiInputPortName, &MVEMidiPorts::inputDevices
};
const MVEConnectionComponent::Direction MVEConnectionComponent::outputDirection {
    MVESettingsKey::midiOutputPort, MVESettingsKey::midiOutputPortName, &MVEMidiPorts::outputDevices
};

MVEConnectionComponent::MVEConnectionComponent(MVEShared& sharedToUse) : shared(sharedToUse)
{
    setVisible(false);
    setWantsKeyboardFocus(true);

    title.setFont(juce::Font(13.0f, juce::Font::bold));
    title.setJustificationType(juce::Justification::centred);
    message.setJustificationType(juce::Justification::centredTop);
    for (auto* caption : { &inputCaption, &outputCaption }) {
        caption->setFont(juce::Font(12.0f, juce::Font::bold).withExtraKerningFactor(-0.04f));
        caption->setJustificationType(juce::Justification::topLeft);
    }
    inputCaption.setText("INPUT", juce::dontSendNotification);
    outputCaption.setText("OUTPUT", juce::dontSendNotification);

    for (auto* child : std::initializer_list<juce::Component*> { &title, &message, &inputCaption, &outputCaption,
                                                                 &inputList, &outputList, &connectButton })
        addAndMakeVisible(child);
    // Added hidden: it has the same bounds as the connect button, and showWaitingFace() shows one
    // of the two at a time.
    addChildComponent(cancelButton);

    // Storing on each change keeps the settings in step with the lists, which connect() relies on.
    // Selections made by updatePorts() arrive here too, through their asynchronous notification.
    inputList.onChange = [this] { storeSelection(inputList, inputDirection); };
    outputList.onChange = [this] { storeSelection(outputList, outputDirection); };
    connectButton.onClick = [this] { connect(); };
    cancelButton.onClick = [this] { cancel(); };

    showWaitingFace(false);
    shared.applicationCommandManager().registerAllCommandsForTarget(this);
}

MVEConnectionComponent::~MVEConnectionComponent()
{
    stopTimer();
    // The input is stopped before the pending update is dropped; the other way round, a late
    // answer could trigger a new update on an object being destroyed.
    closePorts();
    cancelPendingUpdate();
}

// The first start tries to connect at once and falls back to the idle face when a port cannot be
// opened; later starts go straight to the idle face.
void MVEConnectionComponent::start(bool firstTime)
{
    // Comes before the lookup and the attempt because it may rewrite the settings that both of
    // them read.
    if (firstTime)
        preferPluggedInSynth();
    lookupDevices();
    // A pair only pre-selected in the lists is never connected to unasked.
    offlinePreselected = false;
    // cancel() looks the devices up again and may set offlinePreselected anew, so a later click on
    // CONNECT still stores the preselected pair.
    if (!firstTime || !connect())
        cancel();
    startTimer(requestIntervalMs);
    if (isShowing())
        grabKeyboardFocus();
}

void MVEConnectionComponent::stop()
{
    cancel();
    stopTimer();
}

// At launch a pair of ports named "Morvane" wins over the offline pair remembered from the last
// run: the offline synthesizer never hides a synthesizer that is plugged in.
void MVEConnectionComponent::preferPluggedInSynth()
{
    auto* settings = shared.settings();
    // One offline half is enough to go on, so a remembered pair that mixes an offline and a real
    // port is replaced as well.
    if (!MVEMidiPorts::isOffline(settings->getValue(inputDirection.identifierKey))
        && !MVEMidiPorts::isOffline(settings->getValue(outputDirection.identifierKey)))
        return;
    // Gives the first device with exactly the default name; a device with an empty identifier
    // stands for "not found".
    const auto find = [](const Direction& direction) {
        for (const auto& device : direction.devices())
            if (device.name == defaultPortName)
                return device;
        return juce::MidiDeviceInfo();
    };
    const auto in = find(inputDirection), out = find(outputDirection);
    // Both ports or none: when just an input named "Morvane" is present, the remembered pair stays
    // in the settings unchanged.
    if (in.identifier.isEmpty() || out.identifier.isEmpty())
        return;
    settings->setValue(inputDirection.identifierKey, in.identifier);
    settings->setValue(inputDirection.nameKey, in.name);
    settings->setValue(outputDirection.identifierKey, out.identifier);
    settings->setValue(outputDirection.nameKey, out.name);
}

// Tries the stored identifier first and then the stored name, so a port whose identifier has
// changed since the last run is still found. With no name stored, the default name is looked for.
// The first device with that name decides the result, and `*this` receives its messages in
// handleIncomingMidiMessage().
std::unique_ptr<MVEMidiInput> MVEConnectionComponent::openInput()
{
    auto* settings = shared.settings();
    if (auto port = MVEMidiPorts::openInput(settings->getValue(inputDirection.identifierKey), *this))
        return port;
    const auto name = settings->getValue(inputDirection.nameKey, defaultPortName);
    for (const auto& device : MVEMidiPorts::inputDevices())
        if (device.name == name)
            return MVEMidiPorts::openInput(device.identifier, *this);
    return nullptr;
}

// The same two steps as openInput(), without a callback. The settings are left as they are even
// when the name, not the identifier, led to the port.
std::unique_ptr<MVEMidiOutput> MVEConnectionComponent::openOutput()
{
    auto* settings = shared.settings();
    if (auto port = MVEMidiPorts::openOutput(settings->getValue(outputDirection.identifierKey)))
        return port;
    const auto name = settings->getValue(outputDirection.nameKey, defaultPortName);
    for (const auto& device : MVEMidiPorts::outputDevices())
        if (device.name == name)
            return MVEMidiPorts::openOutput(device.identifier);
    return nullptr;
}

// True means that both ports are open and the first request was handed to the output, not that the
// synthesizer answered; that is reported later through onConnect.
bool MVEConnectionComponent::connect()
{
    // The pair shown selected is the one connected to.
    if (offlinePreselected && !connecting) {
        // Written before openInput() and openOutput() read the settings; the preselection sent no
        // notification, so nothing has stored it so far.
        storeSelection(inputList, inputDirection);
        storeSelection(outputList, outputDirection);
        offlinePreselected = false;
    }
    // Gives up the ports of an attempt already running, so that the same pair can be opened again.
    closePorts();
    input = openInput();
    if (input == nullptr)
        return false;
    output = openOutput();
    if (output == nullptr) {
        // An input without its output is of no use here, so it is released and the port is free
        // for others.
        input.reset();
        return false;
    }
    showDamagedOfflineBank();
    showWaitingFace(true);
    input->start();
    connectingSince = juce::Time::getMillisecondCounter();
    connecting = true;
    // Sent last: the input must already be running and `connecting` set, because the MIDI thread
    // judges an answer by that flag.
    sendEditorRequest();
    return true;
}

// May be called with no port open. The input is stopped before it is destroyed, and `connecting`
// ends up false in either case.
void MVEConnectionComponent::closePorts()
{
    if (input != nullptr)
        input->stop();
    input.reset();
    output.reset();
    connecting = false;
}

// Ends successful attempts too, as handleAsyncUpdate() calls it before it reacts to an answer. It
// puts the idle text back, which also removes the hint of a long wait.
void MVEConnectionComponent::cancel()
{
    closePorts();
    // The input is stopped: an answer that came before can no longer complete this attempt.
    cancelPendingUpdate();
    showWaitingFace(false);
    lookupDevices();
}

void MVEConnectionComponent::showWaitingFace(bool waiting)
{
    title.setText(waiting ? waitingTitle : idleTitle, juce::dontSendNotification);
    // Without any MIDI device the idle face says why the lists hold the offline pair alone.
    const bool noMidi = !MVEMidiPorts::systemMidiAvailable() && !MVEMidiPorts::simulatorEnabled();
    message.setText(waiting ? waitingMessage : noMidi ? idleMessage + "\n\n" + noMidiMessage : idleMessage,
                    juce::dontSendNotification);
    for (auto* child : std::initializer_list<juce::Component*> { &inputList, &outputList, &inputCaption,
                                                                 &outputCaption, &connectButton })
        child->setVisible(!waiting);
    cancelButton.setVisible(waiting);
}

void MVEConnectionComponent::lookupDevices()
{
    updatePorts(inputList, inputDirection);
    updatePorts(outputList, outputDirection);
    preselectOnlyPair();
    // A real device has an id of 1 or more; the placeholder for an absent port is -1 and an empty
    // selection is 0. Both lists must show a real device.
    connectButton.setEnabled(inputList.getSelectedId() >= 1 && outputList.getSelectedId() >= 1);
}

// With no pair remembered (the first start) and the offline pair all there is, it is selected,
// so that CONNECT works at once. The choice is stored only when the user connects: until then
// the next start does not take it for the last connection. A remembered pair that is absent
// stays shown, dimmed.
void MVEConnectionComponent::preselectOnlyPair()
{
    offlinePreselected = false;
    auto* settings = shared.settings();
    // The placeholder's id of -1 passes the first two tests, so the stored names are what tells a
    // first run from a remembered pair that is absent.
    if (inputList.getSelectedId() >= 1 || outputList.getSelectedId() >= 1
        || settings->getValue(inputDirection.nameKey).isNotEmpty() || settings->getValue(outputDirection.nameKey).isNotEmpty())
        return;
    const auto inputs = inputDirection.devices(), outputs = outputDirection.devices();
    if (inputs.size() != 1 || outputs.size() != 1 || !MVEMidiPorts::isOffline(inputs[0].identifier)
        || !MVEMidiPorts::isOffline(outputs[0].identifier))
        return;
    for (auto [list, name] : { std::pair { &inputList, inputs[0].name }, std::pair { &outputList, outputs[0].name } }) {
        list->clear(juce::dontSendNotification); // without the empty placeholder
        list->addItem(name, 1);
        // Without a notification, since onChange would store the pair at once.
        list->setSelectedId(1, juce::dontSendNotification);
        colourPortList(*list);
    }
    offlinePreselected = true;
}

// Item ids are the device's index plus one: the third device has index 2 and id 3, and
// storeSelection() reads devices[3 - 1]. A device with an empty name gets no item, but the ids of
// those after it still count it. The remembered identifier is tried before the name.
void MVEConnectionComponent::updatePorts(juce::ComboBox& list, const Direction& direction)
{
    auto* settings = shared.settings();
    const auto devices = direction.devices();
    const auto addDevices = [&] {
        list.clear(juce::dontSendNotification);
        for (int i = 0; i < devices.size(); ++i)
            if (devices[i].name.isNotEmpty())
                list.addItem(devices[i].name, i + 1);
    };

    bool found = false;
    addDevices();
    const auto identifier = settings->getValue(direction.identifierKey);
    for (int i = 0; i < devices.size(); ++i)
        if (identifier.isNotEmpty() && devices[i].identifier == identifier) {
            // The notification runs storeSelection() later on the message thread.
            list.setSelectedId(i + 1, juce::sendNotificationAsync);
            found = true;
        }

    if (!found) {
        addDevices();
        const auto name = settings->getValue(direction.nameKey, defaultPortName);
        for (int i = 0; i < devices.size(); ++i)
            if (devices[i].name == name) {
                // Here the notification has a purpose of its own: the port was found by name, and
                // storeSelection() then replaces the outdated identifier in the settings.
                list.setSelectedId(i + 1, juce::sendNotificationAsync);
                found = true;
            }
    }

    if (!found) {
        // The remembered port, absent. ComboBox::addItem refuses empty texts, so the item goes
        // straight into the list's menu: on the very first run it is an empty line.
        juce::PopupMenu::Item placeholder(settings->getValue(direction.nameKey));
        // Not 0, which JUCE keeps for "nothing selected", and below 1, so that it never counts as
        // a device.
        placeholder.itemID = -1;
        placeholder.isEnabled = false;
        list.getRootMenu()->addItem(std::move(placeholder));
        list.setSelectedId(-1, juce::dontSendNotification);
    }

    colourPortList(list);
}

void MVEConnectionComponent::colourPortList(juce::ComboBox& list)
{
    // A remembered port that is absent shows its name dimmed.
    const bool found = list.getSelectedId() >= 1;
    // Taken from the look and feel, not from the list. The timer leads here again and again, and
    // halving the list's own colour each time would fade it to 0.5, 0.25, 0.125 and so on.
    const auto colour = getLookAndFeel().findColour(juce::ComboBox::textColourId);
    list.setColour(juce::ComboBox::textColourId, colour.withMultipliedAlpha(found ? 1.0f : 0.5f));
}

void MVEConnectionComponent::lookAndFeelChanged()
{
    colourPortList(inputList);
    colourPortList(outputList);
}

void MVEConnectionComponent::storeSelection(juce::ComboBox& list, const Direction& direction)
{
    const int id = list.getSelectedId();
    // The placeholder and an empty selection store nothing, so an absent synthesizer stays
    // remembered until another port is chosen.
    if (id < 1)
        return;
    const auto devices = direction.devices();
    if (id > devices.size())
        return; // the device went away since the list was filled
    auto* settings = shared.settings();
    settings->setValue(direction.identifierKey, devices[id - 1].identifier);
    settings->setValue(direction.nameKey, devices[id - 1].name);
}

void MVEConnectionComponent::sendEditorRequest()
{
    // The method is public and can be called while no port is open.
    if (output == nullptr)
        return;
    uint8_t request[synth_handshake_request_size];
    const size_t size = synth_handshake_request(request);
    output->sendMessageNow(juce::MidiMessage(request, static_cast<int>(size), 0.0));
}

void MVEConnectionComponent::timerCallback()
{
    if (!connecting) {
        // While idle, each tick picks up devices that were plugged in or removed.
        lookupDevices();
        return;
    }
    sendEditorRequest();
    // The unsigned subtraction stays right when the counter wraps: from 0xFFFFFF00 to 0x00001300
    // it gives 0x1400, which is 5120 ms and enough for the hint. The attempt goes on after the
    // hint, with no time limit of its own.
    if (juce::Time::getMillisecondCounter() - connectingSince >= noAnswerHintMs)
        message.setText(waitingMessage + "\n\n" + noAnswerHint, juce::dontSendNotification);
}

// MIDI input thread: judge the answer, hand the reaction to the message thread.
void MVEConnectionComponent::handleIncomingMidiMessage(juce::MidiInput*, const juce::MidiMessage& midi)
{
    const int size = midi.getSysExDataSize(); // negative for a lone F0
    // The size is tested before the cast below, where a negative value would turn into a huge
    // size_t.
    if (!midi.isSysEx() || size <= 0)
        return;
    // The flag is read once for each message. The data passed on lacks the F0 and F7 bytes that
    // frame a SysEx message.
    const auto verdict = synth_handshake_check_answer(connecting.load(), midi.getSysExData(),
                                                      static_cast<size_t>(size), MORVANE_VERSION);
    if (verdict == synth_handshake_ignored)
        return;
    // Set before the update is triggered, so that the message thread finds the verdict in place.
    versionMismatch = verdict == synth_handshake_mismatch;
    triggerAsyncUpdate();
}

void MVEConnectionComponent::handleAsyncUpdate()
{
    if (!connecting)
        return; // cancelled since the answer came
    // The ports are closed before either reaction, so onConnect runs with this screen holding
    // neither of them. cancel() leaves versionMismatch alone, and it can still be tested
    // afterwards.
    cancel();
    if (versionMismatch)
        showMismatchWarning();
    else if (onConnect)
        onConnect();
}

// Replaces just the message text, so it has to come after start() or cancel(), which would
// overwrite it with the idle text. The timer's lookups do not touch the message.
void MVEConnectionComponent::showLinkLost()
{
    auto* settings = shared.settings();
    message.setText("The connection to the Morvane was lost (input \"" + settings->getValue(inputDirection.nameKey)
                        + "\", output \"" + settings->getValue(outputDirection.nameKey) + "\").\nCheck that it is on and connected, then click \"Connect\".",
                    juce::dontSendNotification);
}

void MVEConnectionComponent::showDamagedOfflineBank()
{
    const juce::File aside = MVEMidiPorts::takeDamagedOfflineBank();
    if (aside == juce::File())
        return;
    // The box does not block: connect() goes on with its attempt while it is open.
    juce::NativeMessageBox::showAsync(juce::MessageBoxOptions()
                                          .withIconType(juce::MessageBoxIconType::WarningIcon)
                                          .withTitle("Offline bank damaged")
                                          .withMessage("The offline bank could not be read. It is kept as "
                                                       + aside.getFullPathName() + ", and a fresh bank is used.")
                                          .withButton("OK")
                                          .withAssociatedComponent(this),
                                      nullptr);
}

void MVEConnectionComponent::showMismatchWarning()
{
    // The maker's web address is a build setting; a build without one names no address.
    const juce::String homepage(MORVANE_HOMEPAGE_URL);
    const juce::String from = homepage.isEmpty() ? juce::String("the maker's web site") : homepage;
    juce::NativeMessageBox::showAsync(
        juce::MessageBoxOptions()
            .withIconType(juce::MessageBoxIconType::WarningIcon)
            .withTitle("Please update your Morvane")
            .withMessage("Connection with the Morvane could be established, but its version does not match that "
                         "of the editor.\n\nPlease download and apply the latest update from " + from + ".")
            .withButton("OK")
            .withAssociatedComponent(this),
        nullptr);
}

void MVEConnectionComponent::resized()
{
    // The message has room for six lines above the INPUT caption, and the buttons for their
    // text on one line.
    auto box = getLocalBounds().withSizeKeepingCentre(boxWidth, boxHeight);
    // After the title, the rows are cut off from the bottom upwards, so the calls below run from
    // the lowest row to the highest.
    title.setBounds(box.removeFromTop(titleHeight));
    const auto buttons = box.removeFromBottom(buttonHeight).removeFromRight(buttonWidth);
    connectButton.setBounds(buttons);
    cancelButton.setBounds(buttons);
    box.removeFromBottom(10);
    outputList.setBounds(box.removeFromBottom(listHeight));
    outputCaption.setBounds(box.removeFromBottom(captionHeight));
    box.removeFromBottom(5);
    inputList.setBounds(box.removeFromBottom(listHeight));
    inputCaption.setBounds(box.removeFromBottom(captionHeight));
    box.removeFromBottom(messageGap);
    // The message gets what is left: 290 - 48 - 24 - 10 - 24 - 18 - 5 - 24 - 18 - 8 = 111 pixels.
    // A larger row or gap takes its height from here.
    message.setBounds(box);
}

juce::ApplicationCommandTarget* MVEConnectionComponent::getNextCommandTarget()
{
    // Null ends the chain of command targets at this component.
    return nullptr;
}

void MVEConnectionComponent::getAllCommands(juce::Array<juce::CommandID>& commands)
{
    commands.add(MVECommandID::connect);
}

void MVEConnectionComponent::getCommandInfo(juce::CommandID commandID, juce::ApplicationCommandInfo& result)
{
    if (commandID != MVECommandID::connect)
        return;
    // One command both connects and cancels, so its name depends on the same flag that perform()
    // tests.
    if (connecting)
        result.setInfo("Cancel Connect", "Cancel the current connection attempt", "File", 0);
    else
        result.setInfo("Connect", "Connect to the Morvane", "File", 0);
    // commandModifier is Ctrl on Linux and Windows and Cmd on macOS.
    result.addDefaultKeypress('r', juce::ModifierKeys::commandModifier);
}

bool MVEConnectionComponent::perform(const InvocationInfo& info)
{
    if (info.commandID != MVECommandID::connect)
        return false;
    if (connecting)
        cancel();
    else
        connect();
    // True says that the command was handled here, even when connect() could not open a port.
    return true;
}
