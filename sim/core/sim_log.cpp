/*
 * Appends timestamped entries to a bounded deque and formats an entry as one line of text. Both
 * add functions test recording() before copying anything, then hand over to push(), which notifies
 * the listener, stores and trims.
 */
#include "sim/core/sim_log.h"

#include <cstdio>
#include <utility>

void sim_log::add(uint32_t time_ms, sim_direction direction, const uint8_t* bytes, size_t size)
{
    if (!recording())
        return;
    push({time_ms, direction, std::vector<uint8_t>(bytes, bytes + size)});
}

void sim_log::add_note(uint32_t time_ms, std::string text)
{
    if (!recording())
        return;
    push({time_ms, sim_direction::note, {}, std::move(text)});
}

void sim_log::push(sim_log_entry_t entry)
{
    // The listener runs before the trimming, so it sees the entry even with a limit of 0, when the
    // entry is stored and popped again at once.
    if (listener_ != nullptr)
        listener_(context_, entry);
    entries_.push_back(std::move(entry));
    while (entries_.size() > limit_)
        entries_.pop_front();
}

std::string sim_log::line(const sim_log_entry_t& entry)
{
    char head[48];
    const char* direction = entry.direction == sim_direction::to_synth     ? "editor>synth"
                            : entry.direction == sim_direction::from_synth ? "synth>editor"
                                                                           : "note";
    std::snprintf(head, sizeof head, "%u %s", static_cast<unsigned>(entry.time_ms), direction);
    std::string text = head;
    if (entry.direction == sim_direction::note)
        return text + " " + entry.text;
    // Three characters per byte: a space and two hex digits.
    text.reserve(text.size() + 3 * entry.bytes.size());
    for (uint8_t b : entry.bytes)
    {
        char hex[4];
        std::snprintf(hex, sizeof hex, " %02X", b);
        text += hex;
    }
    return text;
}
