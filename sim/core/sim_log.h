#pragma once
// A timestamped record of every whole SysEx message the simulated synthesizer receives or sends,
// in the order they crossed the link. Tests read the entries; a listener (the adapter) can write
// each one out as it is added.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

enum class sim_direction : uint8_t
{
    to_synth,   // sent by the editor
    from_synth, // sent by the synthesizer
    note,       // what the synthesizer made of a message: a refusal, the gap before a chunk piece
};

struct sim_log_entry_t
{
    uint32_t time_ms;
    sim_direction direction;
    std::vector<uint8_t> bytes; // F0 ... F7; empty for a note
    std::string text = {};      // a note's text
};

class sim_log
{
public:
    using listener = void (*)(void* context, const sim_log_entry_t& entry);

    // Entries beyond the limit are forgotten oldest first (the listener still saw them).
    explicit sim_log(size_t limit = 8192) : limit_(limit) {}

    // False when entries are neither kept nor listened to: adding one does nothing, so callers
    // need not make its text.
    bool recording() const { return limit_ > 0 || listener_ != nullptr; }

    void add(uint32_t time_ms, sim_direction direction, const uint8_t* bytes, size_t size);
    void add_note(uint32_t time_ms, std::string text);
    void clear() { entries_.clear(); }
    // Entries kept at most; with 0 and no listener nothing is recorded (no copy, no allocation).
    void set_limit(size_t limit)
    {
        limit_ = limit;
        while (entries_.size() > limit_)
            entries_.pop_front();
    }
    void set_listener(listener l, void* context)
    {
        listener_ = l;
        context_ = context;
    }

    const std::deque<sim_log_entry_t>& entries() const { return entries_; }

    // "<ms> editor>synth F0 71 81 F7", "<ms> synth>editor ..." or "<ms> note <text>".
    static std::string line(const sim_log_entry_t& entry);

private:
    void push(sim_log_entry_t entry);

    size_t limit_;
    std::deque<sim_log_entry_t> entries_;
    listener listener_ = nullptr;
    void* context_ = nullptr;
};
