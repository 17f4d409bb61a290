// The editor's framework-free link state driven by arbitrary messages and times: incoming
// payloads (whole or in chunks) classified and handed where the editor hands them, a bank
// transfer begun, stopped, abandoned and ticked, the read-back check asked and answered, the
// save repeats and the repeated requests. Each step checks the invariants of the state it drove;
// a broken one aborts.
//
// Input: a byte of start time and one of pacing, then records of one op byte and its operands,
// read until the input ends.
#include "link/core/bank_transfer_run.h"
#include "link/core/chop.h"
#include "link/core/patch_check.h"
#include "link/core/remote_protocol.h"
#include "link/core/save_repeat.h"
#include "schema/metapatch.h"

#include <cstdlib>
#include <cstring>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool done() const { return at_ >= size_; }
    uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    // Up to `n` bytes from the input; fewer at its end.
    const uint8_t* take(size_t& n)
    {
        const size_t left = size_ - (at_ < size_ ? at_ : size_);
        n = n < left ? n : left;
        const uint8_t* p = data_ + at_;
        at_ += n;
        return p;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// Places whose patch may differ from the default, each listed once: only these are restored
// between inputs, without a look at the other places.
class DirtyPlaces {
public:
    void mark(size_t place)
    {
        if (!marked_[place]) {
            marked_[place] = true;
            list_[count_++] = static_cast<uint8_t>(place);
        }
    }
    void mark(size_t first, size_t last)
    {
        for (size_t i = first; i <= last; ++i)
            mark(i);
    }
    // Calls f(place) for each place marked, and unmarks them all.
    template <typename F>
    void take(F&& f)
    {
        for (size_t k = 0; k < count_; ++k) {
            marked_[list_[k]] = false;
            f(list_[k]);
        }
        count_ = 0;
    }

private:
    bool marked_[synth_patch_bank_count] = {};
    uint8_t list_[synth_patch_bank_count] = {};
    size_t count_ = 0;
};

// Watches what the bank transfer does and checks that it keeps its word.
class Watcher final : public synth_bank_transfer_output {
public:
    synth_bank_transfer* run = nullptr;
    bool running = false;      // between a begin that took and its ending
    int next_place = 0;        // the place the next places-done report must start at
    int last_step = -1;
    bool ended_now = false;    // bank_ended came within the current call
    bool wake_pending = false;
    uint32_t wake_at = 0;
    uint32_t now = 0;
    DirtyPlaces dirty;

    void bank_send(const uint8_t* payload, size_t length, synth_bank_send how) override
    {
        check(length >= 1 && length <= synth_bank_import_message_max);
        check(running);
        switch (payload[0]) {
        case synth_remote_code_bank_begin:
        case synth_remote_code_bank_end:
            check(length == 1);
            break;
        case synth_remote_code_bank_import:
            check(how == synth_bank_send::chunked && length == 2 + synth_patch_block_size);
            check(payload[1] == next_place && payload[1] == last_step);
            break;
        case synth_remote_code_bank_empty_run:
            check(how == synth_bank_send::now && (length == 2 || length == 3));
            check(payload[1] == next_place && payload[1] == last_step);
            if (length == 3)
                check(payload[2] > payload[1] && payload[2] - payload[1] < synth_bank_run_max
                      && payload[2] < synth_patch_bank_count);
            break;
        case synth_remote_code_bank_export:
            check(how == synth_bank_send::now && length == 2 && payload[1] == next_place);
            break;
        default:
            check(false);
        }
    }
    void bank_step(uint8_t index) override
    {
        check(running && index < synth_patch_bank_count && index == next_place);
        last_step = index;
        if (run->operation() == synth_bank_operation::export_bank)
            dirty.mark(index); // even an unreadable answer may have written into it
    }
    void bank_places_done(uint8_t first, uint8_t last) override
    {
        check(running && first == next_place && last >= first && last < synth_patch_bank_count);
        next_place = last + 1;
        if (run->operation() == synth_bank_operation::export_bank)
            dirty.mark(first, last);
    }
    void bank_wake(uint32_t delay_ms) override
    {
        check(running && delay_ms <= static_cast<uint32_t>(synth_bank_watchdog_ms));
        wake_pending = true;
        wake_at = now + delay_ms;
    }
    void bank_ended(const synth_bank_ending_t& ending) override
    {
        check(running && !ended_now);
        check(ending.operation != synth_bank_operation::none);
        check(ending.done == next_place);
        check(ending.how != synth_bank_end::finished || ending.done == synth_patch_bank_count);
        check(ending.how != synth_bank_end::failed || ending.operation == synth_bank_operation::export_bank);
        check(ending.how != synth_bank_end::abandoned || !ending.switch_deferred);
        check(!run->running() && !run->stopping() && run->done() == 0);
        running = false;
        ended_now = true;
        wake_pending = false;
    }

    void began()
    {
        running = true;
        next_place = 0;
        last_step = -1;
    }
    // After every call into the run: it runs exactly while no ending was reported.
    void after_call()
    {
        check(run->running() == running);
        if (running)
            check(run->done() == next_place && (!run->stopping() || run->running()));
        ended_now = false;
    }
};

struct State {
    Watcher watcher;
    synth_bank_transfer run { watcher };
    synth_patch_check patch_check;
    chop_reader_buffered<synth_remote_chunk_payload_max> chunks;
    uint8_t modules[synth_remote_module_bytes] = {};
    bool bank_received = false;
    bool patch_received = false;
    uint32_t request_ms = 0;
    uint32_t save_ms = 0;
    uint8_t save_repeats = 0;
    bool save_sent = false;

    State()
    {
        watcher.run = &run;
        watcher.dirty.mark(0, synth_patch_bank_count - 1);
    }

    void reset(uint32_t now)
    {
        run.abandon();
        watcher.after_call();
        watcher.now = now;
        watcher.wake_pending = false;
        patch_check.cancel();
        chunks.reset();
        std::memset(modules, 0, sizeof modules);
        bank_received = patch_received = save_sent = false;
        request_ms = save_ms = now;
        save_repeats = 0;
        restore_patches();
    }

    // Every place back to the default patch.
    void restore_patches()
    {
        static const synth_patch_t fresh = synth_patch_default();
        watcher.dirty.take([&](size_t place) { run.patches()[place] = fresh; });
    }

    void receive(const uint8_t* payload, size_t length, bool reassembled)
    {
        using m = synth_remote_message;
        const uint32_t now = watcher.now;
        const auto kind = synth_remote_classify(payload, length, bank_received, patch_received, reassembled);
        switch (kind) {
        case m::chunk:
            check(!reassembled);
            if (chunks.process(payload + 1, length - 1)) {
                check(chunks.size() <= synth_remote_chunk_payload_max);
                receive(chunks.data(), chunks.size(), true);
            }
            break;
        case m::bank_list:
            check(!bank_received && length == synth_remote_bank_list_size);
            bank_received = true;
            break;
        case m::patch:
            check(bank_received && !patch_received && length == synth_remote_patch_size);
            check(payload[1] < synth_remote_bank_count);
            std::memcpy(modules, payload + synth_remote_patch_modules_offset, sizeof modules);
            patch_received = true;
            patch_check.cancel();
            break;
        case m::patch_check:
            check(patch_received && length == synth_remote_patch_size);
            if (!run.running()) {
                const auto action = patch_check.answer(payload + synth_remote_patch_modules_offset);
                check(action == synth_patch_check_action::none || !patch_check.pending());
                check(action != synth_patch_check_action::report || patch_check.reported());
            }
            break;
        case m::module_update: {
            synth_remote_edit_t edit {};
            check(synth_remote_edit_parse(payload, length, edit));
            check(edit.module_index < synth_remote_module_count && edit.count >= 1);
            const auto coords = synth_metapatch.module_coords[edit.module_index];
            const auto slot = synth_metapatch_module_param(modules, coords);
            if (slot.module != nullptr
                && synth_remote_edit_fits(edit, slot.module->param_count,
                                          synth_metapatch.sections[coords.section].slot_size)) {
                const size_t offset = static_cast<size_t>(slot.bytes - modules) + edit.first;
                check(offset + edit.count <= sizeof modules);
                std::memcpy(slot.bytes + edit.first, edit.values, edit.count);
                patch_check.remote_edit(offset, edit.values, edit.count);
            }
            break;
        }
        case m::patch_switched:
            if (!run.hold_switch())
                patch_received = false;
            break;
        case m::save_confirmed:
            save_sent = false;
            if (!run.running())
                patch_check.begin();
            break;
        case m::bank_accepted:
        case m::bank_import_step:
        case m::bank_export_patch:
        case m::bank_export_empty:
            run.receive(kind, payload, length, now);
            watcher.after_call();
            break;
        default:
            break;
        }
    }

    void advance(uint32_t delta)
    {
        const uint32_t now = watcher.now += delta;
        if (watcher.wake_pending && static_cast<int32_t>(now - watcher.wake_at) >= 0) {
            watcher.wake_pending = false;
            run.tick(now);
            watcher.after_call();
        }
        if (save_sent) {
            switch (synth_save_due_at(now, save_ms, save_repeats)) {
            case synth_save_due::repeat:
                check(save_repeats < synth_save_repeats_max);
                ++save_repeats;
                save_ms = now;
                break;
            case synth_save_due::give_up:
                check(save_repeats == synth_save_repeats_max);
                save_sent = false;
                break;
            case synth_save_due::nothing:
                break;
            }
        }
        const uint8_t due = synth_remote_due_request(now, request_ms, bank_received, patch_received);
        check(due == 0 || due == (bank_received ? synth_remote_code_patch : synth_remote_code_bank_list));
        check(due != synth_remote_code_patch || !patch_received);
        if (due != 0)
            request_ms = now;
        if (patch_received && !run.running() && patch_check.request_due(now)) {
            patch_check.requested(modules, now);
            check(patch_check.pending());
        }
    }
};

// The default patch's block, packed once.
struct Block {
    uint8_t bytes[synth_patch_block_size];
};
const Block& default_block()
{
    static const Block block = [] {
        Block b;
        synth_patch_write(synth_patch_default(), b.bytes);
        return b;
    }();
    return block;
}

State& state()
{
    static State* s = new State; // kept for the whole run: the bank alone is 200 patches
    return *s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    State& s = state();
    Reader in(data, size);
    s.reset(static_cast<uint32_t>(in.byte()) << 24);
    s.run.set_paced(in.byte() & 1);
    uint8_t payload[synth_remote_bank_list_size + 8];
    while (!in.done()) {
        const uint8_t op = in.byte();
        // The low four bits choose what happens, the high four vary it.
        switch ((op & 0x0F) % 10) {
        case 0:
        case 1:
        case 2: { // a message from the synthesizer: a code, then up to 255 bytes
            payload[0] = in.byte();
            size_t n = in.byte();
            const uint8_t* bytes = in.take(n);
            std::memcpy(payload + 1, bytes, n);
            s.receive(payload, n + 1, false);
            break;
        }
        case 3: { // a long message: one of the codes that need a size, filled from the input
            static constexpr uint8_t codes[] = { synth_remote_code_bank_list, synth_remote_code_patch,
                                                 synth_remote_code_bank_export };
            static constexpr size_t sizes[] = { synth_remote_bank_list_size, synth_remote_patch_size,
                                                2 + synth_patch_block_size };
            const size_t which = in.byte() % 3;
            size_t n = sizes[which] - 1;
            payload[0] = codes[which];
            size_t got = in.byte();
            const uint8_t* bytes = in.take(got);
            std::memcpy(payload + 1, bytes, got);
            std::memset(payload + 1 + got, 0, n - got);
            if (which == 2 && in.byte() & 1) // a readable block for the place asked for
                std::memcpy(payload + 2, default_block().bytes, synth_patch_block_size);
            s.receive(payload, n + 1 - (in.byte() & 1 ? 1 : 0), false);
            break;
        }
        case 4: // time passes
            s.advance(static_cast<uint32_t>(in.byte()) * (op & 0x80 ? 40 : 1));
            break;
        case 5: { // a bank transfer begins; up to three places get patches of their own (each is
                  // packed to be told from an empty place, which is what costs)
            const uint8_t what = in.byte();
            // An import sends what an earlier export left only at the price of packing each
            // place: it starts from the default bank instead.
            if (!s.run.running())
                s.restore_patches();
            for (int k = 0, count = what >> 6; k < count; ++k) {
                const size_t place = in.byte() % synth_patch_bank_count;
                s.watcher.dirty.mark(place);
                s.run.patches()[place].modules[in.byte() % synth_patch_module_size] ^= 1;
            }
            const auto operation = what & 1 ? synth_bank_operation::export_bank : synth_bank_operation::import;
            const bool was = s.run.running();
            if (!was)
                s.watcher.began();
            s.run.begin(operation, s.watcher.now);
            s.watcher.after_call();
            check(s.run.running());
            break;
        }
        case 6:
            s.run.stop(s.watcher.now);
            s.watcher.after_call();
            break;
        case 7:
            if (op & 0x10) {
                s.run.abandon();
                s.watcher.after_call();
                check(!s.run.running());
            } else {
                s.run.set_paced(!s.run.paced());
            }
            break;
        case 8: // the editor's side of the check and the save
            if (op & 0x10) {
                s.patch_check.begin(op & 0x20);
            } else if (!s.save_sent) {
                s.save_sent = true;
                s.save_repeats = 0;
                s.save_ms = s.watcher.now;
            }
            break;
        case 9: { // a chunk piece of the code's own making: flags from the input
            size_t n = in.byte() % (synth_remote_chunk_piece_capacity + 1);
            payload[0] = synth_remote_code_chunk;
            const uint8_t* bytes = in.take(n);
            std::memcpy(payload + 1, bytes, n);
            s.receive(payload, n + 1, false);
            break;
        }
        }
    }
    return 0;
}
