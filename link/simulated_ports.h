#pragma once
#include "link/midi_ports.h"

// The ports of the simulated synthesizers, which the port layer lists beside the system's: the
// simulator (with MORVANE_SIMULATOR=1) and the offline synthesizer. The simulator (sim/) defines
// these, so the port layer needs nothing of its code.
namespace MVESimulatedPorts {

// True while the simulator's ports can be listed and opened (the simulator may unplug them).
bool simulatorPortsPresent();

// The simulator's ports; empty while they are not present.
std::unique_ptr<MVEMidiInput> openSimulatorInput(juce::MidiInputCallback& callback);
std::unique_ptr<MVEMidiOutput> openSimulatorOutput();

// The offline synthesizer's ports; its bank is read from its file when they are first opened.
std::unique_ptr<MVEMidiInput> openOfflineInput(juce::MidiInputCallback& callback);
std::unique_ptr<MVEMidiOutput> openOfflineOutput();

// The file an unreadable offline bank was moved to, once; File() when there is nothing to tell.
juce::File takeDamagedOfflineBank();

} // namespace MVESimulatedPorts
