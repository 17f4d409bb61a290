#pragma once
#include "patch/transaction.h"
#include "schema/records.h"

#include <cstddef>
#include <cstdint>

// The module clipboard: the parameter bytes of one module copied from a slot of a section whose
// modules move (oscillators, effects, modulators, mappings), pasted only into a slot of the
// same section, where it becomes one set-parameter edit per byte.
class synth_module_clipboard {
public:
    static constexpr size_t capacity = 32;

    // True for a slot of a movable section.
    static bool can_copy(synth_metapatch_module_coords_t coords);
    // Copies the slot of the 960 module bytes; false, the clipboard unchanged, for a slot that
    // cannot be copied or holds no module.
    bool copy(const unsigned char* modules, synth_metapatch_module_coords_t coords);
    // True when something was copied from the slot's section.
    bool can_paste(synth_metapatch_module_coords_t coords) const;
    // The edits of a paste into the slot, in parameter order, and their count; false when it
    // cannot be pasted there or the slot holds no module.
    bool paste(const unsigned char* modules, synth_metapatch_module_coords_t coords,
               synth_patch_transaction_t (&edits)[capacity], size_t& count) const;

private:
    uint8_t bytes_[capacity] {};
    uint8_t section_ = 0;
    uint8_t count_ = 0;
    bool valid_ = false;
};
