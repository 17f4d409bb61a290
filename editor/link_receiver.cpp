/*
 * Carries decoded SysEx payloads from the MIDI input thread through a queue to the message thread,
 * where the handler receives them.
 */
#include "editor/link_receiver.h"

#include <utility>

// Each thread has a packet buffer of its own, incoming for decoding and popped for delivery.
MVELinkReceiver::MVELinkReceiver(std::function<void(const uint8_t*, size_t)> handler)
    : onPayload(std::move(handler)),
      packets(std::make_unique<fifo_buffered<packet_t, 64, fifo_atomic_index_t<uint32_t>>>()),
      incoming(std::make_unique<packet_t>()),
      popped(std::make_unique<packet_t>())
{
}

MVELinkReceiver::~MVELinkReceiver()
{
    cancelPendingUpdate();
}

void MVELinkReceiver::clear()
{
    packets->clear();
}

void MVELinkReceiver::handleIncomingMidiMessage(juce::MidiInput*, const juce::MidiMessage& message)
{
    // MIDI input thread: decode, queue, wake the message thread. Nothing else.
    if (!message.isSysEx())
        return;
    auto& packet = *incoming;
    size_t size = 0;
    if (!sysex8_envelope_read(message.getSysExData(), static_cast<size_t>(message.getSysExDataSize()),
                              packet.data, sizeof packet.data, size))
        return;
    packet.size = size;
    // A payload the queue refuses is dropped.
    if (packets->push(packet))
        triggerAsyncUpdate();
}

void MVELinkReceiver::handleAsyncUpdate()
{
    auto& packet = *popped;
    // JUCE merges several triggers into one call, so the queue is emptied each time.
    while (packets->pop(packet))
        onPayload(packet.data, static_cast<size_t>(packet.size));
}
