#include "sim/simulated_synth.h"

MVESimulatedSynth& MVESimulatedSynth::instance()
{
    static MVESimulatedSynth synth;
    return synth;
}

MVESimulatedSynth::MVESimulatedSynth()
    : peer_(&MVESimulatedSynth::queueAnswer, this), thread_([this] { run(); })
{
}

MVESimulatedSynth::~MVESimulatedSynth()
{
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void MVESimulatedSynth::reset()
{
    std::lock_guard lock(mutex_);
    peer_.reset();
    outbox_.clear();
    delay_ = std::chrono::milliseconds(0);
}

void MVESimulatedSynth::setVersion(const juce::String& text)
{
    std::lock_guard lock(mutex_);
    peer_.set_version(text.toRawUTF8());
}

void MVESimulatedSynth::setVersionBytes(const std::vector<uint8_t>& text)
{
    std::lock_guard lock(mutex_);
    peer_.set_version(text.data(), text.size());
}

void MVESimulatedSynth::setAnswersHandshake(bool answers)
{
    std::lock_guard lock(mutex_);
    peer_.set_answers_handshake(answers);
}

void MVESimulatedSynth::setReplyDelay(std::chrono::milliseconds delay)
{
    std::lock_guard lock(mutex_);
    delay_ = delay;
}

uint32_t MVESimulatedSynth::handshakeRequests()
{
    std::lock_guard lock(mutex_);
    return peer_.handshake_requests();
}

void MVESimulatedSynth::connectInput(juce::MidiInputCallback* callback)
{
    std::lock_guard lock(deliveryMutex_);
    receiver_ = callback;
}

void MVESimulatedSynth::disconnectInput(juce::MidiInputCallback* callback)
{
    std::lock_guard lock(deliveryMutex_);
    if (receiver_ == callback)
        receiver_ = nullptr;
}

void MVESimulatedSynth::receive(const juce::MidiMessage& message)
{
    if (!message.isSysEx())
        return;
    {
        std::lock_guard lock(mutex_);
        peer_.receive(message.getRawData(), static_cast<size_t>(message.getRawDataSize()));
    }
    wake_.notify_all();
}

// Called by the peer, with mutex_ held.
void MVESimulatedSynth::queueAnswer(void* context, const uint8_t* message, size_t size)
{
    auto* self = static_cast<MVESimulatedSynth*>(context);
    self->outbox_.push_back({ Clock::now() + self->delay_, std::vector<uint8_t>(message, message + size) });
}

void MVESimulatedSynth::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        if (quit_)
            return;
        if (outbox_.empty()) {
            wake_.wait(lock);
            continue;
        }
        if (Clock::now() < outbox_.front().due) {
            wake_.wait_until(lock, outbox_.front().due);
            continue;
        }
        Pending next = std::move(outbox_.front());
        outbox_.pop_front();
        lock.unlock();
        {
            std::lock_guard delivery(deliveryMutex_);
            if (receiver_ != nullptr)
                receiver_->handleIncomingMidiMessage(
                    nullptr, juce::MidiMessage(next.message.data(), static_cast<int>(next.message.size())));
        }
        lock.lock();
    }
}
