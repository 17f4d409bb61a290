#include "link/midi_ports.h"

#include "sim/simulated_synth.h"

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

// The simulated synthesizer's ports.
class SimulatedInput final : public MVEMidiInput {
public:
    explicit SimulatedInput(juce::MidiInputCallback& callback) : callback_(callback) {}
    ~SimulatedInput() override { stop(); }
    void start() override { MVESimulatedSynth::instance().connectInput(&callback_); }
    void stop() override { MVESimulatedSynth::instance().disconnectInput(&callback_); }

private:
    juce::MidiInputCallback& callback_;
};

class SimulatedOutput final : public MVEMidiOutput {
public:
    void sendMessageNow(const juce::MidiMessage& message) override
    {
        MVESimulatedSynth::instance().receive(message);
    }
};

const juce::MidiDeviceInfo simulatedInputInfo { "Morvane", "morvane-simulator-in" };
const juce::MidiDeviceInfo simulatedOutputInfo { "Morvane", "morvane-simulator-out" };

} // namespace

namespace MVEMidiPorts {

bool simulatorEnabled()
{
    const char* value = std::getenv("MORVANE_SIMULATOR");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

// The simulated ports are listed and can be opened while the simulator says they are present.
static bool simulatedPortsPresent()
{
    return simulatorEnabled() && MVESimulatedSynth::instance().portsPresent();
}

juce::Array<juce::MidiDeviceInfo> inputDevices()
{
    auto devices = juce::MidiInput::getAvailableDevices();
    if (simulatedPortsPresent())
        devices.add(simulatedInputInfo);
    return devices;
}

juce::Array<juce::MidiDeviceInfo> outputDevices()
{
    auto devices = juce::MidiOutput::getAvailableDevices();
    if (simulatedPortsPresent())
        devices.add(simulatedOutputInfo);
    return devices;
}

std::unique_ptr<MVEMidiInput> openInput(const juce::String& identifier, juce::MidiInputCallback& callback)
{
    if (identifier.isEmpty())
        return nullptr;
    if (identifier == simulatedInputInfo.identifier)
        return simulatedPortsPresent() ? std::make_unique<SimulatedInput>(callback) : nullptr;
    if (auto port = juce::MidiInput::openDevice(identifier, &callback))
        return std::make_unique<SystemInput>(std::move(port));
    return nullptr;
}

std::unique_ptr<MVEMidiOutput> openOutput(const juce::String& identifier)
{
    if (identifier.isEmpty())
        return nullptr;
    if (identifier == simulatedOutputInfo.identifier)
        return simulatedPortsPresent() ? std::make_unique<SimulatedOutput>() : nullptr;
    if (auto port = juce::MidiOutput::openDevice(identifier))
        return std::make_unique<SystemOutput>(std::move(port));
    return nullptr;
}

} // namespace MVEMidiPorts
