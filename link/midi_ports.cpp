#include "link/midi_ports.h"

#include "sim/offline_bank.h"
#include "sim/simulated_synth.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The framework's ALSA ports.
class SystemInput final : public MVEMidiInput {
public:
    explicit SystemInput(std::unique_ptr<juce::MidiInput> port) : port_(std::move(port)) {}
    ~SystemInput() override { port_->stop(); }
    void start() override { port_->start(); }
    void stop() override { port_->stop(); }

private:
    std::unique_ptr<juce::MidiInput> port_;
};

class SystemOutput final : public MVEMidiOutput {
public:
    explicit SystemOutput(std::unique_ptr<juce::MidiOutput> port) : port_(std::move(port)) {}
    void sendMessageNow(const juce::MidiMessage& message) override { port_->sendMessageNow(message); }

private:
    std::unique_ptr<juce::MidiOutput> port_;
};

// The ports of a simulated synthesizer.
class SimulatedInput final : public MVEMidiInput {
public:
    SimulatedInput(MVESimulatedSynth& synth, juce::MidiInputCallback& callback) : synth_(synth), callback_(callback) {}
    ~SimulatedInput() override { stop(); }
    void start() override { synth_.connectInput(&callback_); }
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

// Without the ALSA sequencer every device call of the framework makes the ALSA library print a
// line, once a second while the lists refresh. The calls are skipped then, and one line says so.
bool systemMidiAvailable()
{
    if (juce::File("/dev/snd/seq").exists())
        return true;
    static std::atomic<bool> told { false };
    if (!told.exchange(true))
        std::fprintf(stderr, "Morvane Editor: MIDI devices are unavailable (no ALSA sequencer, /dev/snd/seq)\n");
    return false;
}

const juce::MidiDeviceInfo simulatedInputInfo { "Morvane", "morvane-simulator-in" };
const juce::MidiDeviceInfo simulatedOutputInfo { "Morvane", "morvane-simulator-out" };
const juce::MidiDeviceInfo offlineInputInfo { "Morvane (offline)", "morvane-offline-in" };
const juce::MidiDeviceInfo offlineOutputInfo { "Morvane (offline)", "morvane-offline-out" };

// The offline synthesizer, its bank read from its file when its ports are first opened.
MVESimulatedSynth& offlineSynth()
{
    static const bool attached = (MVEOfflineBank::attach(MVESimulatedSynth::offline()), true);
    (void)attached;
    return MVESimulatedSynth::offline();
}

} // namespace

namespace MVEMidiPorts {

bool simulatorEnabled()
{
    const char* value = std::getenv("MORVANE_SIMULATOR");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

juce::File takeDamagedOfflineBank()
{
    return MVEOfflineBank::takeSetAside();
}

bool isOffline(const juce::String& identifier)
{
    return identifier == offlineInputInfo.identifier || identifier == offlineOutputInfo.identifier;
}

// The simulated ports are listed and can be opened while the simulator says they are present.
static bool simulatedPortsPresent()
{
    return simulatorEnabled() && MVESimulatedSynth::instance().portsPresent();
}

juce::Array<juce::MidiDeviceInfo> inputDevices()
{
    auto devices = systemMidiAvailable() ? juce::MidiInput::getAvailableDevices() : juce::Array<juce::MidiDeviceInfo> {};
    if (simulatedPortsPresent())
        devices.add(simulatedInputInfo);
    devices.add(offlineInputInfo);
    return devices;
}

juce::Array<juce::MidiDeviceInfo> outputDevices()
{
    auto devices = systemMidiAvailable() ? juce::MidiOutput::getAvailableDevices() : juce::Array<juce::MidiDeviceInfo> {};
    if (simulatedPortsPresent())
        devices.add(simulatedOutputInfo);
    devices.add(offlineOutputInfo);
    return devices;
}

std::unique_ptr<MVEMidiInput> openInput(const juce::String& identifier, juce::MidiInputCallback& callback)
{
    if (identifier.isEmpty())
        return nullptr;
    if (identifier == simulatedInputInfo.identifier)
        return simulatedPortsPresent() ? std::make_unique<SimulatedInput>(MVESimulatedSynth::instance(), callback) : nullptr;
    if (identifier == offlineInputInfo.identifier)
        return std::make_unique<SimulatedInput>(offlineSynth(), callback);
    if (!systemMidiAvailable())
        return nullptr;
    if (auto port = juce::MidiInput::openDevice(identifier, &callback))
        return std::make_unique<SystemInput>(std::move(port));
    return nullptr;
}

std::unique_ptr<MVEMidiOutput> openOutput(const juce::String& identifier)
{
    if (identifier.isEmpty())
        return nullptr;
    if (identifier == simulatedOutputInfo.identifier)
        return simulatedPortsPresent() ? std::make_unique<SimulatedOutput>(MVESimulatedSynth::instance()) : nullptr;
    if (identifier == offlineOutputInfo.identifier)
        return std::make_unique<SimulatedOutput>(offlineSynth());
    if (!systemMidiAvailable())
        return nullptr;
    if (auto port = juce::MidiOutput::openDevice(identifier))
        return std::make_unique<SystemOutput>(std::move(port));
    return nullptr;
}

} // namespace MVEMidiPorts
