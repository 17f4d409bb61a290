// morvane-synth-sim: the simulated synthesizer offered on virtual ALSA MIDI ports named
// "Morvane", so that the unmodified editor can be run against it on a desktop without the
// hardware (choose the "Morvane" ports on the connection screen, without MORVANE_SIMULATOR).
// MORVANE_SIMULATOR_LOG=<file> records every message in both directions.
// MORVANE_SIMULATOR_ASK_DISCARD=1 sets the synthesizer's "ask before discard" flag.
#include "sim/simulated_synth.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

namespace
{
constexpr const char* portName = "Morvane";
std::atomic<bool> quitRequested{false};

void requestQuit(int) { quitRequested = true; }

// What the editor sends on its output reaches the simulated synthesizer.
class ToSynth : public juce::MidiInputCallback
{
public:
    void handleIncomingMidiMessage(juce::MidiInput*, const juce::MidiMessage& message) override
    {
        MVESimulatedSynth::instance().receive(message);
    }
};

// What the simulated synthesizer answers leaves on the virtual output, where the editor listens.
class ToEditor : public juce::MidiInputCallback
{
public:
    explicit ToEditor(juce::MidiOutput& output) : output_(output) {}
    void handleIncomingMidiMessage(juce::MidiInput*, const juce::MidiMessage& message) override
    {
        output_.sendMessageNow(message);
    }

private:
    juce::MidiOutput& output_;
};

int usage(std::FILE* to, int status)
{
    std::fprintf(to,
                 "Usage: morvane-synth-sim [--step-delay MS] [--faults RULES]\n"
                 "Offers a simulated Morvane on virtual ALSA MIDI ports named \"%s\" until interrupted.\n"
                 "  --step-delay MS  time the synthesizer takes for each bank import or export step\n"
                 "  --faults RULES   fault rules, as in MORVANE_SIMULATOR_FAULTS (e.g. drop:0x82:2,delay:0x84:300)\n"
                 "Set MORVANE_SIMULATOR_LOG=<file> to record every message in both directions, and\n"
                 "MORVANE_SIMULATOR_ASK_DISCARD=1 to have the editor ask before it leaves a modified patch.\n",
                 portName);
    return status;
}
int malformedRule(const std::string& rule, const char* where)
{
    std::fprintf(stderr, "morvane-synth-sim: malformed rule \"%s\" in %s\n", rule.c_str(), where);
    return 2;
}
} // namespace

int main(int argc, char* argv[])
{
    uint32_t stepDelay = 0;
    sim_fault_setup_t faults;
    std::string bad;
    if (!MVESimulatedSynth::faultsFromEnvironment(faults, bad))
        return malformedRule(bad, "MORVANE_SIMULATOR_FAULTS");
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--step-delay") == 0 && i + 1 < argc)
            stepDelay = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        else if (std::strcmp(argv[i], "--faults") == 0 && i + 1 < argc)
        {
            if (!sim_fault_setup_parse(argv[++i], faults, bad))
                return malformedRule(bad, "--faults");
        }
        else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return usage(stdout, 0);
        else
            return usage(stderr, 2);
    }

    // Virtual ports need the ALSA sequencer; without it JUCE can only fail quietly.
    if (!juce::File("/dev/snd/seq").exists())
    {
        std::fprintf(stderr,
                     "morvane-synth-sim: this machine has no ALSA sequencer (/dev/snd/seq is missing), so it "
                     "cannot offer the virtual MIDI ports \"%s\".\n"
                     "Load the snd-seq kernel module (or run on a desktop with sound), or run the editor "
                     "with MORVANE_SIMULATOR=1 to use the built-in simulator instead.\n",
                     portName);
        return 1;
    }

    ToSynth toSynth;
    std::unique_ptr<juce::MidiInput> input = juce::MidiInput::createNewDevice(portName, &toSynth);
    std::unique_ptr<juce::MidiOutput> output = juce::MidiOutput::createNewDevice(portName);
    if (input == nullptr || output == nullptr)
    {
        std::fprintf(stderr, "morvane-synth-sim: could not create the virtual ALSA MIDI ports \"%s\".\n", portName);
        return 1;
    }

    MVESimulatedSynth& synth = MVESimulatedSynth::instance();
    synth.setBankStepDelay(stepDelay);
    synth.setFaults(faults);
    ToEditor toEditor(*output);
    synth.connectInput(&toEditor);
    input->start();

    std::signal(SIGINT, requestQuit);
    std::signal(SIGTERM, requestQuit);
    std::printf("Simulated Morvane ready on the MIDI ports \"%s\". Press Ctrl+C to quit.\n", portName);
    std::fflush(stdout);
    while (!quitRequested && synth.portsPresent())
        std::this_thread::sleep_for(std::chrono::milliseconds(100));

    // Interrupted, or the ports vanish by a fault rule: closing them removes them from ALSA.
    input->stop();
    synth.disconnectInput(&toEditor);
    input.reset();
    output.reset();
    while (!quitRequested)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return 0;
}
