/*
 * Lists and opens MIDI ports from three origins: the system's ALSA devices through the framework,
 * the simulator, and the offline synthesizer. A caller takes an identifier from one of the lists
 * and hands it to the matching open function, which compares it with the fixed simulated
 * identifiers before asking the framework. System ports come back wrapped in the adapters below,
 * the others straight from the simulator's side, so callers see one interface. Framework calls
 * that list or open devices run only after the check for the ALSA sequencer.
 */
#include "link/midi_ports.h"

#include "link/simulated_ports.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The framework's ALSA ports.
class SystemInput final : public MVEMidiInput {
public:
    explicit SystemInput(std::unique_ptr<juce::MidiInput> port) : port_(std::move(port)) {}
    // Runs before `port_` is destroyed, so the callback is stopped while the port still exists,
    // even if the owner never called stop().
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

} // namespace

// Without the ALSA sequencer every device call of the framework makes the ALSA library print a
// line, once a second while the lists refresh. The calls are skipped then, and one line says so.
bool MVEMidiPorts::systemMidiAvailable()
{
    // Looked up on every call rather than remembered, so a sequencer that appears later is picked
    // up at the next refresh.
    if (juce::File("/dev/snd/seq").exists())
        return true;
    static std::atomic<bool> told { false };
    // The exchange lets exactly one caller see false, so the line is printed once even when
    // threads arrive together.
    if (!told.exchange(true))
        std::fprintf(stderr, "Morvane Editor: MIDI devices are unavailable (no ALSA sequencer, /dev/snd/seq)\n");
    return false;
}

namespace {

// The identifiers are the keys that opening compares against; input and output share a display
// name and differ only here.
const juce::MidiDeviceInfo simulatedInputInfo { "Morvane", "morvane-simulator-in" };
const juce::MidiDeviceInfo simulatedOutputInfo { "Morvane", "morvane-simulator-out" };
const juce::MidiDeviceInfo offlineInputInfo { "Morvane (offline)", "morvane-offline-in" };
const juce::MidiDeviceInfo offlineOutputInfo { "Morvane (offline)", "morvane-offline-out" };

} // namespace

namespace MVEMidiPorts {

bool simulatorEnabled()
{
    const char* value = std::getenv("MORVANE_SIMULATOR");
    // Only the exact text "1" counts: "true", "01" or an unset variable gives false.
    return value != nullptr && std::strcmp(value, "1") == 0;
}

juce::File takeDamagedOfflineBank()
{
    return MVESimulatedPorts::takeDamagedOfflineBank();
}

bool isOffline(const juce::String& identifier)
{
    return identifier == offlineInputInfo.identifier || identifier == offlineOutputInfo.identifier;
}

juce::Array<juce::MidiDeviceInfo> inputDevices()
{
    auto devices = systemMidiAvailable() ? juce::MidiInput::getAvailableDevices() : juce::Array<juce::MidiDeviceInfo> {};
    // Asked anew for each list, so this entry can come and go between two refreshes.
    if (MVESimulatedPorts::simulatorPortsPresent())
        devices.add(simulatedInputInfo);
    devices.add(offlineInputInfo);
    return devices;
}

juce::Array<juce::MidiDeviceInfo> outputDevices()
{
    auto devices = systemMidiAvailable() ? juce::MidiOutput::getAvailableDevices() : juce::Array<juce::MidiDeviceInfo> {};
    if (MVESimulatedPorts::simulatorPortsPresent())
        devices.add(simulatedOutputInfo);
    devices.add(offlineOutputInfo);
    return devices;
}

std::unique_ptr<MVEMidiInput> openInput(const juce::String& identifier, juce::MidiInputCallback& callback)
{
    if (identifier.isEmpty())
        return nullptr;
    // The simulated identifiers are tested before the ALSA check, so these ports open on a system
    // without a sequencer.
    if (identifier == simulatedInputInfo.identifier)
        return MVESimulatedPorts::openSimulatorInput(callback);
    if (identifier == offlineInputInfo.identifier)
        return MVESimulatedPorts::openOfflineInput(callback);
    if (!systemMidiAvailable())
        return nullptr;
    // The framework gives null on failure; wrapping only a real port keeps `port_` non-null, which
    // SystemInput dereferences unchecked. The callback is passed by address and must outlive the
    // port.
    if (auto port = juce::MidiInput::openDevice(identifier, &callback))
        return std::make_unique<SystemInput>(std::move(port));
    return nullptr;
}

std::unique_ptr<MVEMidiOutput> openOutput(const juce::String& identifier)
{
    if (identifier.isEmpty())
        return nullptr;
    // Only output identifiers match here; a simulated input's identifier would fall through to the
    // framework's lookup.
    if (identifier == simulatedOutputInfo.identifier)
        return MVESimulatedPorts::openSimulatorOutput();
    if (identifier == offlineOutputInfo.identifier)
        return MVESimulatedPorts::openOfflineOutput();
    if (!systemMidiAvailable())
        return nullptr;
    if (auto port = juce::MidiOutput::openDevice(identifier))
        return std::make_unique<SystemOutput>(std::move(port));
    return nullptr;
}

} // namespace MVEMidiPorts
