#include "patch/left_patches.h"

#include <cstring>

void synth_left_patches::keep(const synth_patch_t& patch, uint8_t place, int64_t time_ms)
{
    // The slot that makes way: an equal entry of the same place, else the oldest (or a free one).
    size_t gone = count_ < capacity ? count_ : capacity - 1;
    for (size_t i = 0; i < count_; ++i)
        if (entries_[i].place == place && std::memcmp(&entries_[i].patch, &patch, sizeof patch) == 0)
        {
            gone = i;
            break;
        }
    if (gone == count_)
        ++count_;
    std::memmove(entries_ + 1, entries_, gone * sizeof entries_[0]);
    entries_[0] = { patch, place, time_ms, next_serial_++ };
}

const synth_left_patch_t* synth_left_patches::at(size_t index) const
{
    return index < count_ ? &entries_[index] : nullptr;
}

const synth_left_patch_t* synth_left_patches::find(uint32_t serial) const
{
    for (size_t i = 0; i < count_; ++i)
        if (entries_[i].serial == serial)
            return &entries_[i];
    return nullptr;
}
