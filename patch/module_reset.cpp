/*
 * Expresses a slot reset as set-parameter transactions and leaves the patch bytes alone; only the
 * returned number of entries is filled.
 */
#include "patch/module_reset.h"

#include <algorithm>

size_t synth_patch_module_reset(const unsigned char* patch, synth_metapatch_module_coords_t coords,
                                synth_patch_transaction_t (&transactions)[synth_patch_max_slot_size])
{
    if (!synth_patch_slot_exists(coords.section, coords.module))
        return 0;
    const synth_metapatch_section_t& section = synth_patch_section(coords.section);
    const synth_metapatch_module_t* type = synth_patch_slot_module(patch, coords);
    // An unknown type byte falls back to the first type, so such a slot can still be reset.
    if (type == nullptr && section.typed && section.module_count > 0)
        type = &section.modules[0];
    if (type == nullptr || type->param_count == 0)
        return 0;
    // The cap keeps the loop inside the caller's array.
    const size_t count = section.typed ? 1 : std::min(type->param_count, synth_patch_max_slot_size);
    for (size_t p = 0; p < count; ++p)
        transactions[p] = synth_patch_transaction_set_param({coords.section, coords.module, uint8_t(p)},
                                                            type->param[p].default_value);
    return count;
}
