#pragma once
// A patch with every one of its 64 slots holding a module, for measuring the views at their
// fullest. Framework-free, so the full-patch writer of the CPU harness builds it too.
#include "patch/init.h"
#include "patch/patch.h"
#include "patch/slots.h"
#include "schema/metapatch.h"

// Fills every slot with a module: typed slots cycle through their section's types (never
// `none`), mapping slots route a source to the patch module. The two variants differ in every
// typed slot's type and every mapping's source, so switching between them rebuilds every module.
inline void MVEBenchFillPatch(synth_patch_t& patch, int variant)
{
    synth_metapatch_init(patch.modules);
    for (uint8_t section : { osc, fx, mod }) {
        const auto& s = synth_metapatch_section[section];
        const int types = s.module_count - 1;
        for (uint8_t slot = 0; slot < s.slot_count; ++slot)
            synth_metapatch_init_slot(patch.modules, section, slot, static_cast<uint8_t>(1 + (slot + variant) % types));
    }
    const uint8_t patchModule = synth_metapatch.module_list_value[general][synth_metapatch_module_general_general];
    for (uint8_t slot = 0; slot < synth_patch_mapping_count; ++slot) {
        auto* bytes = synth_patch_slot(patch.modules, mappings, slot);
        bytes[synth_patch_mapping_source] = variant == 0 ? synth_patch_source_expression : synth_patch_source_ctrl1;
        bytes[synth_patch_mapping_destination_module] = patchModule;
        bytes[synth_patch_mapping_destination_param] = 0;
        bytes[synth_patch_mapping_amount] = 127;
    }
}
