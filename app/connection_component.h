#pragma once
#include "link/midi_ports.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>
#include <memory>

class MVEShared;

// The screen shown while no synthesizer is connected: lists the MIDI ports, remembers the
// choice, opens the chosen pair, repeats the editor request every 500 ms and checks the answer.
class MVEConnectionComponent : public juce::Component,
                               private juce::Timer,
                               private juce::MidiInputCallback,
                               private juce::AsyncUpdater,
                               public juce::ApplicationCommandTarget {
public:
    explicit MVEConnectionComponent(MVEShared& shared);
    ~MVEConnectionComponent() override;

    // Called after a successful handshake.
    std::function<void()> onConnect;

    // Called when the main window shows this screen; firstTime tries the remembered ports at once.
    void start(bool firstTime);
    void stop();
    // Opens the ports and sends the editor request; false when a port could not be opened.
    bool connect();
    // Ends any attempt and shows the idle face.
    void cancel();
    void lookupDevices();
    // The idle face, saying that the link to the ports remembered in the settings was lost.
    void showLinkLost();
    void sendEditorRequest();

    bool isConnecting() const { return connecting.load(); }
    juce::String messageText() const { return message.getText(); }

    void resized() override;
    // The port lists keep a copy of the text colour: it follows a new look and feel.
    void lookAndFeelChanged() override;

    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands(juce::Array<juce::CommandID>& commands) override;
    void getCommandInfo(juce::CommandID commandID, juce::ApplicationCommandInfo& result) override;
    bool perform(const InvocationInfo& info) override;

private:
    void timerCallback() override;
    void handleIncomingMidiMessage(juce::MidiInput* source, const juce::MidiMessage& message) override;
    void handleAsyncUpdate() override;

    // The settings keys and the device list of one port direction.
    struct Direction {
        const char* identifierKey;
        const char* nameKey;
        juce::Array<juce::MidiDeviceInfo> (*devices)();
    };
    static const Direction inputDirection, outputDirection;

    void closePorts();
    void preferPluggedInSynth();
    std::unique_ptr<MVEMidiInput> openInput();
    std::unique_ptr<MVEMidiOutput> openOutput();
    void updatePorts(juce::ComboBox& list, const Direction& direction);
    void preselectOnlyPair();
    void colourPortList(juce::ComboBox& list);
    void storeSelection(juce::ComboBox& list, const Direction& direction);
    void showWaitingFace(bool waiting);
    void showMismatchWarning();
    // A box naming the file an unreadable offline bank was moved to, when one was.
    void showDamagedOfflineBank();

    MVEShared& shared;
    juce::Label title, message, inputCaption, outputCaption;
    juce::TextButton connectButton { "CONNECT" }, cancelButton { "CANCEL" };
    juce::ComboBox inputList, outputList;
    std::unique_ptr<MVEMidiInput> input;
    std::unique_ptr<MVEMidiOutput> output;
    std::atomic<bool> connecting { false };
    juce::uint32 connectingSince = 0; // ms (framework counter) of the last connect()
    bool offlinePreselected = false;  // the offline pair is selected but not yet stored
    std::atomic<bool> versionMismatch { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MVEConnectionComponent)
};
