#pragma once
#include <juce_audio_devices/juce_audio_devices.h>

#include <memory>

// The only code that touches the framework's MIDI ports. With MORVANE_SIMULATOR=1 in the
// environment the lists also hold an input and an output named "Morvane" that lead to the
// in-process simulated synthesizer. The lists always end with an input and an output named
// "Morvane (offline)", a simulated synthesizer whose bank lasts between runs, for editing
// without the hardware.

// An open input port. Its callback runs on a thread of the port's own (never the message
// thread), between start() and stop(); closing the port stops it.
class MVEMidiInput {
public:
    virtual ~MVEMidiInput() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
};

// An open output port.
class MVEMidiOutput {
public:
    virtual ~MVEMidiOutput() = default;
    // Sends the message at once, ignoring its time stamp.
    virtual void sendMessageNow(const juce::MidiMessage& message) = 0;
};

namespace MVEMidiPorts {

// True when MORVANE_SIMULATOR=1 is set: the simulated ports are listed.
bool simulatorEnabled();

// False when the system has no MIDI devices at all (no ALSA sequencer): the lists then hold the
// simulated and offline ports alone.
bool systemMidiAvailable();

// True for the identifier of an offline port.
bool isOffline(const juce::String& identifier);

// The file an unreadable offline bank was moved to when the offline ports were opened (a fresh
// bank is used then), once; File() when there is nothing to tell.
juce::File takeDamagedOfflineBank();

// Current devices, with their names and identifiers.
juce::Array<juce::MidiDeviceInfo> inputDevices();
juce::Array<juce::MidiDeviceInfo> outputDevices();

// Open the device with that identifier; empty when it does not exist or cannot be opened.
std::unique_ptr<MVEMidiInput> openInput(const juce::String& identifier, juce::MidiInputCallback& callback);
std::unique_ptr<MVEMidiOutput> openOutput(const juce::String& identifier);

} // namespace MVEMidiPorts
