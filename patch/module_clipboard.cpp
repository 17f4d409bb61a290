/*
 * Holds one module's parameter bytes between copy and paste. A paste does not write the patch: it
 * produces edits for the caller to apply, and leaves the clipboard as it was, so one copy can be
 * pasted many times.
 */
#include "patch/module_clipboard.h"

#include "schema/metapatch.h"

#include <algorithm>
#include <cstring>

bool synth_module_clipboard::can_copy(synth_metapatch_module_coords_t coords)
{
    // The section is tested first because it indexes the section table.
    return coords.section < synth_metapatch_section_count && synth_metapatch.sections[coords.section].movable
        && coords.module < synth_metapatch.sections[coords.section].slot_count;
}

bool synth_module_clipboard::copy(const unsigned char* modules, synth_metapatch_module_coords_t coords)
{
    if (!can_copy(coords))
        return false;
    // Both refusals come before any member is written, which keeps the earlier copy usable.
    const auto* module = synth_metapatch_module(modules, coords);
    if (module == nullptr)
        return false;
    const size_t n = std::min<size_t>(module->param_count, capacity);
    std::memcpy(bytes_, synth_metapatch_slot_bytes(modules, coords), n);
    count_ = static_cast<uint8_t>(n);
    section_ = coords.section;
    valid_ = true;
    return true;
}

bool synth_module_clipboard::can_paste(synth_metapatch_module_coords_t coords) const
{
    return can_copy(coords) && valid_ && section_ == coords.section;
}

bool synth_module_clipboard::paste(const unsigned char* modules, synth_metapatch_module_coords_t coords,
                                   synth_patch_transaction_t (&edits)[capacity], size_t& count) const
{
    if (!can_paste(coords) || synth_metapatch_module(modules, coords) == nullptr)
        return false;
    // Byte i goes to parameter i; edits from count_ onward are left untouched.
    for (uint8_t i = 0; i < count_; ++i)
        edits[i] = synth_patch_transaction_set_param({ coords.section, coords.module, i }, bytes_[i]);
    count = count_;
    return true;
}
