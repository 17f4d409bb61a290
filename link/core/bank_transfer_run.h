#pragma once
#include "link/core/bank_transfer.h"
#include "link/core/remote_protocol.h"

#include <cstddef>
#include <cstdint>

// One bank transfer between the editor and the synthesizer, from its 0xE0 to its 0xE1: an import
// (a reset is an import of default patches) writes the 200 places step by step, an export reads
// them. The run is driven by the messages received and by explicit time (milliseconds, wrapping),
// never by a clock of its own; what it decides leaves through its output: the messages to send,
// the progress, the places done, when to wake it again and how it ended. It allocates nothing and
// throws nothing.
//
// Paced for a MIDI cable (the default), a step follows its acknowledgement after a pause (50 ms
// after empty places, 200 ms after a patch) that gives the synthesizer's memory time; unpaced (a
// synthesizer in the same process) it follows at once. A watchdog repeats whatever has been
// unanswered for 2 s: the 0xE0 before it was accepted, the current step afterwards.

enum class synth_bank_operation : uint8_t { none, import, export_bank };

// How a message of the run leaves.
enum class synth_bank_send : uint8_t {
    now,      // as one message, at once
    in_order, // as one message, behind a chunked transfer still on its way (the 0xE0)
    chunked,  // in pieces; not sent while another chunked transfer runs (the watchdog repeats it)
};

enum class synth_bank_end : uint8_t {
    finished,  // every place was done
    failed,    // export: the synthesizer kept sending a patch this version cannot read
    stopped,   // at the user's word, after the import step on its way
    abandoned, // the link closed under the run
};

struct synth_bank_ending_t
{
    synth_bank_operation operation;
    synth_bank_end how;
    uint8_t done;         // places done, counted from place 1 (0..200)
    bool switch_deferred; // a switch on the synthesizer waited for the end; never when abandoned
};

class synth_bank_transfer_output
{
public:
    virtual void bank_send(const uint8_t* payload, size_t length, synth_bank_send how) = 0;
    // A step starts at place `index` (0..199).
    virtual void bank_step(uint8_t index) = 0;
    // Places first..last are done: written on the synthesizer, or read into patches().
    virtual void bank_places_done(uint8_t first, uint8_t last) = 0;
    // The run wants tick() `delay_ms` from now; it replaces the wake asked for before.
    virtual void bank_wake(uint32_t delay_ms) = 0;
    // The run is over (the 0xE1 has been sent) and the transfer is idle again. Called last: the
    // run touches nothing of its own afterwards, so the output may destroy it.
    virtual void bank_ended(const synth_bank_ending_t& ending) = 0;

protected:
    ~synth_bank_transfer_output() = default;
};

class synth_bank_transfer
{
public:
    explicit synth_bank_transfer(synth_bank_transfer_output& output) : out_(output) {}
    synth_bank_transfer(const synth_bank_transfer&) = delete;
    synth_bank_transfer& operator=(const synth_bank_transfer&) = delete;

    // The bank: an import sends these patches, an export fills them.
    synth_patch_t (&patches())[synth_patch_bank_count] { return patches_; }
    const synth_patch_t (&patches() const)[synth_patch_bank_count] { return patches_; }

    void set_paced(bool paced) { paced_ = paced; }
    bool paced() const { return paced_; }

    // Starts a run: 0xE0 leaves. Ignored while one runs.
    void begin(synth_bank_operation operation, uint32_t now_ms);
    // A message received, as the link classified it: the 0xE0 accepted, an import step
    // acknowledged, an exported patch or run of empty places. Other kinds are ignored.
    void receive(synth_remote_message kind, const uint8_t* payload, size_t length, uint32_t now_ms);
    // The time has come for a step or the watchdog (a tick before it does nothing).
    void tick(uint32_t now_ms);
    // A switch made on the synthesizer: while a run goes on it waits for the end (true).
    bool hold_switch();
    // Stops the run at the user's word: an import step on its way is waited for (until it is
    // acknowledged or the watchdog gives up on it), so that the places it covers are either
    // written and counted or not written at all; otherwise the run ends now.
    void stop(uint32_t now_ms);
    // The link is closing: the run ends now with 0xE1, which the synthesizer may still hear.
    void abandon();

    bool running() const { return operation_ != synth_bank_operation::none; }
    synth_bank_operation operation() const { return operation_; }
    bool stopping() const { return stopping_; }
    // Places done so far; the next step starts at this place.
    uint8_t done() const { return index_; }

private:
    void send_begin(uint32_t now_ms);
    void next_step(uint32_t now_ms);
    // Decides which places from `index` on an import step may cover are empty. A place is judged
    // when the first step that can reach it is made, not when the run begins: a run that stops
    // early packs no place it never sends, and a place is judged as it is when it is sent.
    void judge_places(uint8_t index);
    // After a step: the next one once the pause is over (at once when unpaced).
    void step_after(uint32_t pause_ms, uint32_t now_ms);
    void wake(uint32_t now_ms);
    void end(synth_bank_end how);

    void import_acknowledged(const uint8_t* payload, size_t length, uint32_t now_ms);
    void exported_patch(const uint8_t* payload, size_t length, uint32_t now_ms);
    void exported_empty(const uint8_t* payload, size_t length, uint32_t now_ms);

    synth_bank_transfer_output& out_;
    synth_bank_operation operation_ = synth_bank_operation::none;
    bool paced_ = true;
    bool started_ = false;   // the synthesizer accepted the 0xE0
    bool stopping_ = false;
    bool deferred_ = false;  // a switch on the synthesizer waits for the end
    uint8_t index_ = 0;
    uint8_t rejections_ = 0; // unreadable answers for the place being exported
    synth_bank_import_step_t step_ { 0xFF, 0xFF, false };
    bool step_armed_ = false;
    bool watchdog_armed_ = false;
    uint32_t step_due_ = 0;
    uint32_t watchdog_due_ = 0;
    synth_patch_t patches_[synth_patch_bank_count] = {};
    bool empty_[synth_patch_bank_count] = {};
    size_t judged_ = 0; // places 0..judged_-1 of an import have been judged
};
