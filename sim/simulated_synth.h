#pragma once
#include "sim/core/synth_peer.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The in-process simulated synthesizer behind the "Morvane" ports that the MIDI port layer lists
// when MORVANE_SIMULATOR=1 (and behind the virtual ALSA ports of morvane-synth-sim). It feeds what
// the editor sends to the framework-free synth_peer and delivers the peer's messages, when they
// are due, on a thread of its own, like real MIDI input. With MORVANE_SIMULATOR_LOG=<file> set,
// every message in both directions is written to that file as it crosses, one line each:
// "<ms> editor>synth F0 ..." or "<ms> synth>editor F0 ...".
//
// Reaching it from a test (all calls are thread-safe):
//     MVESimulatedSynth& synth = MVESimulatedSynth::instance();
//     synth.reset();                                   // factory state; do it first in every test
//     synth.withPeer([](synth_peer& peer) {            // anything of the core, under its lock:
//         peer.faults().add(sim_fault::drop, 0x81, 1); //   drop the next bank list
//         peer.remote().panel_edit(8, 1, 64);          //   an edit on the synthesizer's panel
//         peer.remote().bank().ask_before_discard = true;
//     });
//     synth.logEntries();                              // copy of the message log
//     synth.setPortsPresent(false);                    // the "Morvane" ports vanish
// Time in the core is milliseconds since the adapter started; delays set through faults or the
// bank step delay run on it.
//
// MORVANE_SIMULATOR_FAULTS=<rules> sets fault rules from the start (syntax: sim_fault_setup_parse
// in sim/core/sim_faults.h), so a bad link can be reproduced from outside the program.
// MORVANE_SIMULATOR_ASK_DISCARD=1 makes the simulator report its "ask before discard" flag with
// every patch, so that the editor asks before it leaves a modified patch.
// MORVANE_SIMULATOR_FAULTS_FILE=<file> changes the rules while the program runs: the file is read
// again whenever its text changes (checked every 200 ms), and its rules (same syntax) replace
// those in force. There a vanish rule takes the ports away that long after the file was read,
// and a set without one brings them back. A malformed set is reported on standard error and left
// out; the rules in force stay.
// MORVANE_STATE_DUMP=<folder> makes dumpStateIfAsked(), called as the program ends, write what
// the simulator holds:
// "synth.morvane-bank" (its stored places), "synth-current.morvane-patch" (the playing patch) and
// "synth-list.txt" (synth_bank_state_write, as the editor writes its own).
class MVESimulatedSynth {
public:
    static MVESimulatedSynth& instance();
    // The simulated synthesizer behind the "Morvane (offline)" ports, for editing without the
    // hardware: it keeps no message log and its bank lasts between runs (sim/offline_bank.h).
    static MVESimulatedSynth& offline();

    // Called with the simulator's lock held whenever the peer may have changed its bank: after
    // each message from the editor and after each step of the simulator's own clock.
    using BankListener = std::function<void(const sim_bank_t&)>;
    void setBankListener(BankListener listener);

    // Test switches. reset() restores the defaults: prompt answers with the editor's version,
    // the factory bank, no faults, the ports present. The log is kept (clearLog() empties it).
    void reset();
    // Replaces the fault rules; with `vanish_after_ms` set the ports vanish that long after an
    // input is first connected.
    void setFaults(const sim_fault_setup_t& setup);
    // Reads MORVANE_SIMULATOR_FAULTS (an unset variable is an empty set); false with the first
    // malformed rule in `bad`.
    static bool faultsFromEnvironment(sim_fault_setup_t& setup, std::string& bad);
    // Whether MORVANE_SIMULATOR_ASK_DISCARD is "1".
    static bool askBeforeDiscardFromEnvironment();
    void setVersion(const juce::String& text);
    void setVersionBytes(const std::vector<uint8_t>& text);
    void setAnswersHandshake(bool answers);
    // Holds every message of the synthesizer this long after the core sent it.
    void setReplyDelay(std::chrono::milliseconds delay);
    void setBankStepDelay(uint32_t milliseconds);
    uint32_t handshakeRequests();
    // Writes the files of MORVANE_STATE_DUMP when it is set (see above).
    void dumpStateIfAsked();

    // Runs f(synth_peer&) under the simulator's lock and returns what it returns; messages it
    // makes the peer send are delivered afterwards by the simulator's thread.
    template <typename F>
    auto withPeer(F&& f)
    {
        struct Wake {
            MVESimulatedSynth& self;
            ~Wake() { self.wake_.notify_all(); }
        } wake { *this };
        std::lock_guard lock(mutex_);
        peer_.advance(nowMs());
        return f(peer_);
    }

    std::vector<sim_log_entry_t> logEntries();
    void clearLog();

    // While absent the port layer lists no "Morvane" ports and nothing crosses them.
    void setPortsPresent(bool present);
    bool portsPresent() const { return portsPresent_; }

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

    explicit MVESimulatedSynth(bool keepsLog);
    ~MVESimulatedSynth();
    void bankMayHaveChanged();
    // Reads the fault rules file when its text changed; without mutex_ held.
    void pollFaultsFile();
    // Writes the files of MORVANE_STATE_DUMP; with mutex_ held.
    void dumpState(const char* folder);
    uint32_t nowMs() const;
    static void queueAnswer(void* context, const uint8_t* message, size_t size);
    static void writeLogLine(void* context, const sim_log_entry_t& entry);
    void run();

    const bool keepsLog_; // the simulator (not the offline synthesizer): log, faults, state
    const Clock::time_point start_ = Clock::now();
    std::mutex mutex_; // guards the peer, the outbox, the delay and quit_
    std::condition_variable wake_;
    synth_peer peer_;
    std::deque<Pending> outbox_;
    std::chrono::milliseconds delay_ { 0 };
    bool quit_ = false;
    bool asksBeforeDiscard_ = false;    // kept across reset(): it comes from the environment
    std::atomic<bool> portsPresent_ { true };
    uint32_t vanishAfterMs_ = 0;        // 0: the ports stay
    Clock::time_point vanishAt_ {};     // set when an input is first connected
    bool vanishScheduled_ = false;
    std::FILE* logFile_ = nullptr;
    std::string faultsFile_;            // empty: the rules are set only from the start
    std::string faultsText_;            // the text of the file last read
    Clock::time_point nextFaultsPoll_ {};
    BankListener bankListener_;

    std::mutex deliveryMutex_; // held while the connected callback runs
    juce::MidiInputCallback* receiver_ = nullptr;

    std::thread thread_;
};
