#pragma once
#include "link/core/fifo.h"
#include "link/core/sysex8_envelope.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_events/juce_events.h>

#include <functional>
#include <memory>

// The hop of incoming remote messages from the MIDI input thread to the message thread: each
// SysEx message is decoded on the input thread into a payload and queued; the message thread
// pops the payloads in arrival order and hands each to `onPayload`. A full queue drops the
// message.
class MVELinkReceiver : public juce::MidiInputCallback, private juce::AsyncUpdater {
public:
    explicit MVELinkReceiver(std::function<void(const uint8_t* payload, size_t length)> onPayload);
    ~MVELinkReceiver() override;

    // Forgets what is queued and not yet handled (a new connection).
    void clear();

    void handleIncomingMidiMessage(juce::MidiInput* source, const juce::MidiMessage& message) override;

private:
    struct packet_t {
        uint8_t data[sysex8_envelope_payload_max];
        uint64_t size;
    };

    void handleAsyncUpdate() override;

    std::function<void(const uint8_t*, size_t)> onPayload;
    std::unique_ptr<fifo_buffered<packet_t, 64, fifo_atomic_index_t<uint32_t>>> packets;
    std::unique_ptr<packet_t> incoming; // decoded on the MIDI input thread
    std::unique_ptr<packet_t> popped;   // handled on the message thread

    JUCE_DECLARE_NON_COPYABLE(MVELinkReceiver)
};
