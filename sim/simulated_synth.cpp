#include "sim/simulated_synth.h"

#include <cstdlib>
#include <string>

MVESimulatedSynth& MVESimulatedSynth::instance()
{
    static MVESimulatedSynth synth(true);
    return synth;
}

MVESimulatedSynth& MVESimulatedSynth::offline()
{
    static MVESimulatedSynth synth(false);
    return synth;
}

MVESimulatedSynth::MVESimulatedSynth(bool keepsLog)
    : peer_(&MVESimulatedSynth::queueAnswer, this)
{
    if (const char* path = std::getenv("MORVANE_SIMULATOR_LOG"); keepsLog && path != nullptr && *path != '\0') {
        logFile_ = std::fopen(path, "w");
        if (logFile_ != nullptr)
            peer_.log().set_listener(&MVESimulatedSynth::writeLogLine, this);
        else
            std::fprintf(stderr, "Morvane simulator: cannot write the log file %s\n", path);
    }
    sim_fault_setup_t setup;
    std::string bad;
    // Only the simulator takes the rules, not the offline synthesizer. The program refuses a
    // malformed set before it gets here; a half-read set is never used.
    if (keepsLog && faultsFromEnvironment(setup, bad))
        setFaults(setup);
    asksBeforeDiscard_ = keepsLog && askBeforeDiscardFromEnvironment();
    peer_.remote().bank().ask_before_discard = asksBeforeDiscard_;
    thread_ = std::thread([this] { run(); });
}

bool MVESimulatedSynth::askBeforeDiscardFromEnvironment()
{
    const char* value = std::getenv("MORVANE_SIMULATOR_ASK_DISCARD");
    return value != nullptr && std::string(value) == "1";
}

bool MVESimulatedSynth::faultsFromEnvironment(sim_fault_setup_t& setup, std::string& bad)
{
    return sim_fault_setup_parse(std::getenv("MORVANE_SIMULATOR_FAULTS"), setup, bad);
}

void MVESimulatedSynth::setFaults(const sim_fault_setup_t& setup)
{
    {
        std::lock_guard lock(mutex_);
        peer_.faults() = setup.faults;
        vanishAfterMs_ = setup.vanish_after_ms;
        vanishScheduled_ = false;
    }
    wake_.notify_all();
}

MVESimulatedSynth::~MVESimulatedSynth()
{
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    thread_.join();
    if (logFile_ != nullptr)
        std::fclose(logFile_);
}

uint32_t MVESimulatedSynth::nowMs() const
{
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count());
}

void MVESimulatedSynth::reset()
{
    {
        std::lock_guard lock(mutex_);
        peer_.reset();
        peer_.remote().bank().ask_before_discard = asksBeforeDiscard_;
        outbox_.clear();
        delay_ = std::chrono::milliseconds(0);
        vanishAfterMs_ = 0;
        vanishScheduled_ = false;
    }
    portsPresent_ = true;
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

void MVESimulatedSynth::setBankStepDelay(uint32_t milliseconds)
{
    std::lock_guard lock(mutex_);
    peer_.remote().set_bank_step_delay(milliseconds);
}

uint32_t MVESimulatedSynth::handshakeRequests()
{
    std::lock_guard lock(mutex_);
    return peer_.handshake_requests();
}

std::vector<sim_log_entry_t> MVESimulatedSynth::logEntries()
{
    std::lock_guard lock(mutex_);
    const auto& entries = peer_.log().entries();
    return { entries.begin(), entries.end() };
}

void MVESimulatedSynth::clearLog()
{
    std::lock_guard lock(mutex_);
    peer_.log().clear();
}

void MVESimulatedSynth::setPortsPresent(bool present)
{
    portsPresent_ = present;
}

void MVESimulatedSynth::connectInput(juce::MidiInputCallback* callback)
{
    {
        std::lock_guard lock(deliveryMutex_);
        receiver_ = callback;
    }
    {
        std::lock_guard lock(mutex_);
        if (vanishAfterMs_ == 0 || vanishScheduled_)
            return;
        vanishScheduled_ = true;
        vanishAt_ = Clock::now() + std::chrono::milliseconds(vanishAfterMs_);
    }
    wake_.notify_all();
}

void MVESimulatedSynth::disconnectInput(juce::MidiInputCallback* callback)
{
    std::lock_guard lock(deliveryMutex_);
    if (receiver_ == callback)
        receiver_ = nullptr;
}

void MVESimulatedSynth::receive(const juce::MidiMessage& message)
{
    if (!message.isSysEx() || !portsPresent_)
        return;
    {
        std::lock_guard lock(mutex_);
        peer_.advance(nowMs());
        peer_.receive(message.getRawData(), static_cast<size_t>(message.getRawDataSize()));
        bankMayHaveChanged();
    }
    wake_.notify_all();
}

void MVESimulatedSynth::setBankListener(BankListener listener)
{
    std::lock_guard lock(mutex_);
    bankListener_ = std::move(listener);
}

// With mutex_ held.
void MVESimulatedSynth::bankMayHaveChanged()
{
    if (bankListener_)
        bankListener_(peer_.remote().bank());
}

// Called by the peer, with mutex_ held.
void MVESimulatedSynth::queueAnswer(void* context, const uint8_t* message, size_t size)
{
    auto* self = static_cast<MVESimulatedSynth*>(context);
    self->outbox_.push_back({ Clock::now() + self->delay_, std::vector<uint8_t>(message, message + size) });
}

// Called by the peer's log, with mutex_ held.
void MVESimulatedSynth::writeLogLine(void* context, const sim_log_entry_t& entry)
{
    auto* self = static_cast<MVESimulatedSynth*>(context);
    const std::string line = sim_log::line(entry);
    std::fprintf(self->logFile_, "%s\n", line.c_str());
    std::fflush(self->logFile_);
}

void MVESimulatedSynth::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        if (quit_)
            return;
        peer_.advance(nowMs()); // messages the core held back go to the outbox when due
        bankMayHaveChanged();
        const Clock::time_point now = Clock::now();
        if (vanishScheduled_ && vanishAt_ <= now && portsPresent_)
            portsPresent_ = false;
        if (!outbox_.empty() && outbox_.front().due <= now) {
            Pending next = std::move(outbox_.front());
            outbox_.pop_front();
            lock.unlock();
            {
                std::lock_guard delivery(deliveryMutex_);
                if (receiver_ != nullptr && portsPresent_)
                    receiver_->handleIncomingMidiMessage(
                        nullptr, juce::MidiMessage(next.message.data(), static_cast<int>(next.message.size())));
            }
            lock.lock();
            continue;
        }
        // Sleep until the next message of either queue is due, or something new arrives.
        Clock::time_point wake = Clock::time_point::max();
        if (!outbox_.empty())
            wake = outbox_.front().due;
        if (vanishScheduled_ && portsPresent_)
            wake = std::min(wake, vanishAt_);
        if (uint32_t due = 0; peer_.next_due(due)) {
            const auto coreDue = start_ + std::chrono::milliseconds(due);
            // A due time in the past (the core's clock wraps after 49 days) means now.
            wake = std::min(wake, coreDue < now ? now + std::chrono::milliseconds(1) : coreDue);
        }
        if (wake == Clock::time_point::max())
            wake_.wait(lock);
        else
            wake_.wait_until(lock, wake);
    }
}
