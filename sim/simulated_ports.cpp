// The simulated synthesizers as MIDI ports of the port layer.
#include "link/simulated_ports.h"

#include "sim/offline_bank.h"
#include "sim/simulated_synth.h"

namespace {

// Connects one callback to a synthesizer while the port is started. Destruction stops it too, so
// the synthesizer is not left with a pointer to a callback whose port is gone.
class SimulatedInput final : public MVEMidiInput {
public:
    SimulatedInput(MVESimulatedSynth& synth, juce::MidiInputCallback& callback) : synth_(synth), callback_(callback) {}
    ~SimulatedInput() override { stop(); }
    void start() override { synth_.connectInput(&callback_); }
    // The receiver is cleared only if it is still this callback, so stopping an older port leaves
    // a newer one's callback connected.
    void stop() override { synth_.disconnectInput(&callback_); }

private:
    MVESimulatedSynth& synth_;
    juce::MidiInputCallback& callback_;
};

class SimulatedOutput final : public MVEMidiOutput {
public:
    explicit SimulatedOutput(MVESimulatedSynth& synth) : synth_(synth) {}
    void sendMessageNow(const juce::MidiMessage& message) override { synth_.receive(message); }

private:
    MVESimulatedSynth& synth_;
};

// The offline synthesizer, its bank read from its file when its ports are first opened.
MVESimulatedSynth& offlineSynth()
{
    // The initialiser of the static runs attach() once, even when two threads open ports together.
    // A reopened port therefore keeps the bank in memory instead of reading the file again.
    static const bool attached = (MVEOfflineBank::attach(MVESimulatedSynth::offline()), true);
    (void)attached;
    return MVESimulatedSynth::offline();
}

} // namespace

namespace MVESimulatedPorts {

bool simulatorPortsPresent()
{
    // The order matters: the first instance() starts a thread and may open the log file, so it is
    // not reached while the simulator is off.
    return MVEMidiPorts::simulatorEnabled() && MVESimulatedSynth::instance().portsPresent();
}

std::unique_ptr<MVEMidiInput> openSimulatorInput(juce::MidiInputCallback& callback)
{
    return simulatorPortsPresent() ? std::make_unique<SimulatedInput>(MVESimulatedSynth::instance(), callback) : nullptr;
}

std::unique_ptr<MVEMidiOutput> openSimulatorOutput()
{
    return simulatorPortsPresent() ? std::make_unique<SimulatedOutput>(MVESimulatedSynth::instance()) : nullptr;
}

std::unique_ptr<MVEMidiInput> openOfflineInput(juce::MidiInputCallback& callback)
{
    return std::make_unique<SimulatedInput>(offlineSynth(), callback);
}

std::unique_ptr<MVEMidiOutput> openOfflineOutput()
{
    return std::make_unique<SimulatedOutput>(offlineSynth());
}

juce::File takeDamagedOfflineBank()
{
    return MVEOfflineBank::takeSetAside();
}

} // namespace MVESimulatedPorts
