#pragma once
#include "patch/patch.h"

#include <cstddef>
#include <cstdint>

// Patches that were left while modified and never saved, kept in memory so that switching away
// from an edited patch loses nothing. Newest first; past the capacity the oldest goes.
struct synth_left_patch_t
{
    synth_patch_t patch;
    uint8_t place;     // bank place (0..199) the patch was edited in
    int64_t time_ms;   // when it was left, in ms since 1970
    uint32_t serial;   // unique within the list's lifetime, 1 for the first patch kept
};

class synth_left_patches
{
public:
    static constexpr size_t capacity = 20;

    // Keeps a patch as the newest. A patch equal to one already kept for the same place replaces
    // that entry, so going back and forth over one edit keeps it once.
    void keep(const synth_patch_t& patch, uint8_t place, int64_t time_ms);
    size_t size() const { return count_; }
    // The entry `index` places from the newest; null past the end.
    const synth_left_patch_t* at(size_t index) const;
    // The entry with this serial; null when it was never kept or has gone.
    const synth_left_patch_t* find(uint32_t serial) const;

private:
    synth_left_patch_t entries_[capacity] {};
    size_t count_ = 0;
    uint32_t next_serial_ = 1;
};
