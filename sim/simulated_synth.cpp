/*
 * Wraps the framework-free peer in a thread, two locks and a queue, so that its messages reach a
 * MIDI callback asynchronously. Incoming SysEx goes straight into the peer on the caller's thread;
 * what the peer sends lands in the outbox, and run() hands it to the connected callback when due.
 * mutex_ covers the peer and its queue, while deliveryMutex_ covers the receiver and its callback.
 * A callback may call receive(), which takes mutex_ while deliveryMutex_ is held, so code holding
 * mutex_ must not take deliveryMutex_.
 */
#include "sim/simulated_synth.h"

#include "link/core/bank_state.h"
#include "link/core/patch_file.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

MVESimulatedSynth& MVESimulatedSynth::instance()
{
    // Built on the first call, which also starts its thread; the destructor joins that thread when
    // the program's statics are destroyed.
    static MVESimulatedSynth synth(true);
    return synth;
}

MVESimulatedSynth& MVESimulatedSynth::offline()
{
    static MVESimulatedSynth synth(false);
    return synth;
}

MVESimulatedSynth::MVESimulatedSynth(bool keepsLog)
    : keepsLog_(keepsLog), peer_(&MVESimulatedSynth::queueAnswer, this)
{
    if (const char* path = std::getenv("MORVANE_SIMULATOR_LOG"); keepsLog && path != nullptr && *path != '\0') {
        // Mode "w" empties a log left by an earlier run. The listener is set only when the file
        // opened, which is why writeLogLine() needs no null check.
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
    if (const char* path = std::getenv("MORVANE_SIMULATOR_FAULTS_FILE"); keepsLog && path != nullptr)
        faultsFile_ = path;
    asksBeforeDiscard_ = keepsLog && askBeforeDiscardFromEnvironment();
    peer_.remote().bank().ask_before_discard = asksBeforeDiscard_;
    // Started last: run() reads the faults file name, the log file and the discard flag, which
    // must all be in place by then.
    thread_ = std::thread([this] { run(); });
}

bool MVESimulatedSynth::askBeforeDiscardFromEnvironment()
{
    const char* value = std::getenv("MORVANE_SIMULATOR_ASK_DISCARD");
    // Exactly "1" counts; "true" or "01" leave the flag off.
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
        // The countdown starts in the next connectInput(), not here, so the rules must be set
        // before the input is connected.
        vanishScheduled_ = false;
    }
    wake_.notify_all();
}

MVESimulatedSynth::~MVESimulatedSynth()
{
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so that run() cannot test quit_, miss the notification and then sleep
        // on.
        quit_ = true;
    }
    wake_.notify_all();
    // Joined before the log file is closed, because the thread can still write log lines while it
    // advances the peer.
    thread_.join();
    if (logFile_ != nullptr)
        std::fclose(logFile_);
}

void MVESimulatedSynth::dumpStateIfAsked()
{
    // Only the simulator writes its state, not the offline synthesizer.
    if (const char* folder = std::getenv("MORVANE_STATE_DUMP"); keepsLog_ && folder != nullptr && *folder != '\0') {
        std::lock_guard lock(mutex_);
        dumpState(folder);
    }
}

namespace {

bool writeFile(const std::string& path, const void* data, size_t size)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(data, 1, size, file) == size;
    // fclose() runs even after a short write, and its result counts too, since buffered bytes may
    // fail only when they are flushed.
    return std::fclose(file) == 0 && written;
}

} // namespace

void MVESimulatedSynth::dumpState(const char* folder)
{
    const sim_bank_t& bank = peer_.remote().bank();
    const std::string base = std::string(folder) + "/";
    bool written = true;

    std::vector<uint8_t> bankBytes(synth_bank_file_size);
    // &= evaluates its right side even when an earlier file failed, so one bad write does not keep
    // the others from being tried.
    written &= writeFile(base + "synth.morvane-bank", bankBytes.data(),
                         synth_bank_file_write(bank.stored, bankBytes.data()));

    std::vector<uint8_t> patchBytes(synth_patch_file_capacity);
    const size_t patchSize = synth_patch_file_write(bank.current, patchBytes.data(), patchBytes.size());
    // A size of 0 from the writer counts as failure and leaves no file behind.
    written &= patchSize > 0 && writeFile(base + "synth-current.morvane-patch", patchBytes.data(), patchSize);

    synth_patch_metadata_t stored[synth_patch_bank_count];
    for (size_t i = 0; i < synth_patch_bank_count; ++i)
        stored[i] = synth_patch_metadata(bank.stored[i]);
    std::vector<char> text(synth_bank_state_capacity);
    const size_t textSize = synth_bank_state_write(stored, synth_patch_metadata(bank.current), bank.number,
                                                   bank.modified, text.data(), text.size());
    written &= textSize > 0 && writeFile(base + "synth-list.txt", text.data(), textSize);
    if (!written)
        std::fprintf(stderr, "Morvane simulator: cannot write its state to %s\n", folder);
}

// Runs on the simulator's thread only, so faultsText_ needs no lock; mutex_ is taken just to
// install the parsed rules, which keeps file reading from holding up receive().
void MVESimulatedSynth::pollFaultsFile()
{
    std::ifstream file(faultsFile_);
    std::stringstream read;
    read << file.rdbuf(); // a missing file reads as no rules
    std::string text = read.str();
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    // faultsText_ starts empty, so a file that is missing from the start leaves the rules from the
    // environment in force.
    if (text == faultsText_)
        return;
    // Remembered before parsing, so a malformed set is reported once and not at every poll.
    faultsText_ = text;
    sim_fault_setup_t setup;
    std::string bad;
    if (!sim_fault_setup_parse(text.c_str(), setup, bad)) {
        std::fprintf(stderr, "Morvane simulator: malformed rule \"%s\" in %s\n", bad.c_str(), faultsFile_.c_str());
        return;
    }
    {
        std::lock_guard lock(mutex_);
        peer_.faults() = setup.faults;
        // Counted from now: the link opened long ago. Without a vanish rule the ports are back.
        vanishAfterMs_ = setup.vanish_after_ms;
        vanishScheduled_ = setup.vanish_after_ms != 0;
        vanishAt_ = Clock::now() + std::chrono::milliseconds(setup.vanish_after_ms);
        if (!vanishScheduled_)
            portsPresent_ = true;
    }
    wake_.notify_all();
}

uint32_t MVESimulatedSynth::nowMs() const
{
    // The cast wraps modulo 2^32: 4294967296 ms after start_ reads as 0 again.
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count());
}

void MVESimulatedSynth::reset()
{
    {
        std::lock_guard lock(mutex_);
        peer_.reset();
        // Put back after the peer's reset, which returns the bank to its factory state.
        peer_.remote().bank().ask_before_discard = asksBeforeDiscard_;
        outbox_.clear();
        delay_ = std::chrono::milliseconds(0);
        vanishAfterMs_ = 0;
        vanishScheduled_ = false;
    }
    // Comes after the pending vanish is cancelled; in the other order run() could take the ports
    // away again.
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
    // Copied while the lock is held, since the peer's own list can change as soon as it is
    // released.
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
        // Only the first connection starts the countdown. With 3000 ms, connecting at 10 s sets
        // the vanish for 13 s, and reconnecting at 12 s leaves it there.
        if (vanishAfterMs_ == 0 || vanishScheduled_)
            return;
        vanishScheduled_ = true;
        vanishAt_ = Clock::now() + std::chrono::milliseconds(vanishAfterMs_);
    }
    wake_.notify_all();
}

void MVESimulatedSynth::disconnectInput(juce::MidiInputCallback* callback)
{
    // Waits for a running callback to finish, so the callback itself must not call this: the mutex
    // is not recursive.
    std::lock_guard lock(deliveryMutex_);
    // A late disconnect of an earlier callback leaves a newer one connected.
    if (receiver_ == callback)
        receiver_ = nullptr;
}

void MVESimulatedSynth::receive(const juce::MidiMessage& message)
{
    if (!message.isSysEx() || !portsPresent_)
        return;
    {
        std::lock_guard lock(mutex_);
        // Brings the clock up to date first, so that messages already due go out ahead of any
        // answer to this one.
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
    // The listener runs with mutex_ held, so it must not call methods that lock it, such as
    // withPeer(). It is also called when nothing changed and has to find that out itself.
    if (bankListener_)
    {
        // Read only: the peer's bank list stays made.
        const synth_peer& peer = peer_;
        bankListener_(peer.remote().bank());
    }
}

// Called by the peer, with mutex_ held.
void MVESimulatedSynth::queueAnswer(void* context, const uint8_t* message, size_t size)
{
    auto* self = static_cast<MVESimulatedSynth*>(context);
    // Copies the bytes, so the entry does not depend on the peer's buffer. Entries leave in order
    // of arrival: one queued at 1000 ms with a 500 ms delay is due at 1500, and one queued at 1100
    // without delay still waits behind it.
    self->outbox_.push_back({ Clock::now() + self->delay_, std::vector<uint8_t>(message, message + size) });
}

// Called by the peer's log, with mutex_ held.
void MVESimulatedSynth::writeLogLine(void* context, const sim_log_entry_t& entry)
{
    auto* self = static_cast<MVESimulatedSynth*>(context);
    const std::string line = sim_log::line(entry);
    std::fprintf(self->logFile_, "%s\n", line.c_str());
    // Flushed line by line, so the file is current even if the program ends abruptly.
    std::fflush(self->logFile_);
}

void MVESimulatedSynth::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        if (quit_)
            return;
        if (!faultsFile_.empty() && Clock::now() >= nextFaultsPoll_) {
            nextFaultsPoll_ = Clock::now() + std::chrono::milliseconds(200);
            lock.unlock();
            pollFaultsFile();
            lock.lock();
            // The lock was released meanwhile, so quit_ and the queues are looked at afresh.
            continue;
        }
        peer_.advance(nowMs()); // messages the core held back go to the outbox when due
        bankMayHaveChanged();
        const Clock::time_point now = Clock::now();
        if (vanishScheduled_ && vanishAt_ <= now && portsPresent_)
            portsPresent_ = false;
        if (!outbox_.empty() && outbox_.front().due <= now) {
            Pending next = std::move(outbox_.front());
            outbox_.pop_front();
            // Released before the callback, which may answer through receive() and would otherwise
            // block on mutex_. The message was moved out first, so a concurrent reset() can clear
            // the outbox.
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
        // Once the ports are gone vanishAt_ lies in the past; counting it would make the loop spin
        // without sleeping.
        if (vanishScheduled_ && portsPresent_)
            wake = std::min(wake, vanishAt_);
        if (!faultsFile_.empty())
            wake = std::min(wake, nextFaultsPoll_);
        if (uint32_t due = 0; peer_.next_due(due)) {
            const auto coreDue = start_ + std::chrono::milliseconds(due);
            // A due time in the past (the core's clock wraps after 49 days) means now.
            wake = std::min(wake, coreDue < now ? now + std::chrono::milliseconds(1) : coreDue);
        }
        // No predicate is needed: after a spurious wake-up the loop checks everything again and
        // goes back to sleep.
        if (wake == Clock::time_point::max())
            wake_.wait(lock);
        else
            wake_.wait_until(lock, wake);
    }
}
