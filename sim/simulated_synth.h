#pragma once
#include "sim/core/synth_peer.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

// The in-process simulated synthesizer behind the "Morvane" ports that the MIDI port layer lists
// when MORVANE_SIMULATOR=1. It feeds what the editor sends to the framework-free synth_peer and
// delivers the peer's answers, after the set delay, on a thread of its own, like real MIDI input.
class MVESimulatedSynth {
public:
    static MVESimulatedSynth& instance();

    // Test switches. reset() restores the defaults: prompt answers with the editor's version.
    void reset();
    void setVersion(const juce::String& text);
    void setVersionBytes(const std::vector<uint8_t>& text);
    void setAnswersHandshake(bool answers);
    void setReplyDelay(std::chrono::milliseconds delay);
    uint32_t handshakeRequests();

    // Port side. Only one input is connected at a time; after disconnectInput() returns, the
    // callback is no longer running and will not be called again.
    void connectInput(juce::MidiInputCallback* callback);
    void disconnectInput(juce::MidiInputCallback* callback);
    void receive(const juce::MidiMessage& message);

    MVESimulatedSynth(const MVESimulatedSynth&) = delete;
    MVESimulatedSynth& operator=(const MVESimulatedSynth&) = delete;

private:
    using Clock = std::chrono::steady_clock;
    struct Pending {
        Clock::time_point due;
        std::vector<uint8_t> message;
    };

    MVESimulatedSynth();
    ~MVESimulatedSynth();
    static void queueAnswer(void* context, const uint8_t* message, size_t size);
    void run();

    std::mutex mutex_; // guards the peer, the outbox, the delay and quit_
    std::condition_variable wake_;
    synth_peer peer_;
    std::deque<Pending> outbox_;
    std::chrono::milliseconds delay_ { 0 };
    bool quit_ = false;

    std::mutex deliveryMutex_; // held while the connected callback runs
    juce::MidiInputCallback* receiver_ = nullptr;

    std::thread thread_;
};
