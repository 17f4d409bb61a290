#pragma once
// Small helpers the patch model shares: section records, slot addresses and the slot's
// module type, the mapping slot's fields and the value-source orders the operations name.

#include "schema/access.h"
#include "schema/metapatch.h"

#include <cstddef>
#include <cstdint>

inline constexpr uint8_t synth_patch_mapping_count = synth_metapatch_mappings_slot_count;
inline constexpr uint8_t synth_patch_modulator_count = synth_metapatch_mod_slot_count;
inline constexpr size_t synth_patch_max_slot_size = 20;
static_assert(synth_metapatch_general_slot_size <= synth_patch_max_slot_size && synth_metapatch_osc_slot_size <= synth_patch_max_slot_size
              && synth_metapatch_fx_slot_size <= synth_patch_max_slot_size && synth_metapatch_mod_slot_size <= synth_patch_max_slot_size);

inline constexpr uint8_t synth_patch_no_param = 255;

// Value-source orders the patch model names (the `value_source` list).
enum : uint8_t {
    synth_patch_source_none = synth_metapatch_value_source_none,
    synth_patch_source_expression = synth_metapatch_value_source_expression,
    synth_patch_source_ctrl1 = 2,
    synth_patch_source_ctrl2 = 3,
    synth_patch_source_mod1 = synth_metapatch_value_source_mod1,      // mod1..mod16: 12 + modulator slot
    synth_patch_source_macro1 = synth_metapatch_value_source_macro1,  // macro1..macro14: 28..41
    synth_patch_source_macro14 = synth_metapatch_value_source_macro14,
    synth_patch_source_random = 46,
};

constexpr bool synth_patch_source_is_macro(uint8_t source)
{
    return source >= synth_patch_source_macro1 && source <= synth_patch_source_macro14;
}

// Parameter indices of a mapping slot (the `mapping` module type).
using synth_patch_mapping_view_t = synth_metapatch_access_mappings_mapping_t;
enum : uint8_t {
    synth_patch_mapping_source = synth_patch_mapping_view_t::source_index,
    synth_patch_mapping_destination_module = synth_patch_mapping_view_t::destination_module_index,
    synth_patch_mapping_destination_param = synth_patch_mapping_view_t::destination_param_index,
    synth_patch_mapping_amount = synth_patch_mapping_view_t::amount_index,
    synth_patch_mapping_sidechain = synth_patch_mapping_view_t::sidechain_index,
    synth_patch_mapping_sidechain_amount = synth_patch_mapping_view_t::sidechain_amount_index,
    synth_patch_mapping_param_count = 11,
};

inline const synth_metapatch_section_t& synth_patch_section(uint8_t section)
{
    return synth_metapatch_section[section];
}

// Whether (section, slot) names a slot; coordinates from outside are checked with it.
inline bool synth_patch_slot_exists(uint8_t section, uint8_t slot)
{
    return section < synth_metapatch_section_count && slot < synth_patch_section(section).slot_count;
}

inline unsigned char* synth_patch_slot(unsigned char* patch, uint8_t section, uint8_t slot)
{
    return synth_metapatch_slot_bytes(patch, {section, slot});
}

inline const unsigned char* synth_patch_slot(const unsigned char* patch, uint8_t section, uint8_t slot)
{
    return synth_metapatch_slot_bytes(const_cast<unsigned char*>(patch), {section, slot});
}

// The module type a slot holds, or null when its type byte names none.
inline const synth_metapatch_module_t* synth_patch_slot_module(const unsigned char* patch, synth_metapatch_module_coords_t c)
{
    return synth_metapatch_module(patch, c);
}

constexpr bool synth_patch_id_equal(const char* a, const char* b)
{
    while (*a != 0 && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

// Index of the parameter `id` of a module type, or synth_patch_no_param.
constexpr uint8_t synth_patch_param_index(const synth_metapatch_module_t& module, const char* id)
{
    for (size_t i = 0; i < module.param_count; ++i)
        if (synth_patch_id_equal(module.param[i].id, id))
            return static_cast<uint8_t>(i);
    return synth_patch_no_param;
}
