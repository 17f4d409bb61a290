#pragma once
// Typed views over patch bytes. Each view holds a byte pointer (the section view also its
// section record) and only computes addresses: none checks bounds or module types, so the caller
// must know that a slot holds the module type of the view it uses.
//
// Per-module-type views, synth_metapatch_access_<section>_<id>_t, are expanded from the module
// definitions (schema/module_form.h): for every parameter `p`, `p() const` returns the raw value,
// `p(value)` sets it and `p()` on a non-const view returns the byte's address; `meta()` returns
// the module type record; `p_index` is the parameter's index (a compile-time constant).

#include "schema/metapatch.h"

SYNTH_METAPATCH_ALL_MODULES(SYNTH_MF_VIEW)

struct synth_metapatch_access_section_t {
    unsigned char* bytes;
    const synth_metapatch_section_t* section;

    synth_metapatch_access_module_t module(uint8_t m) const {
        unsigned char* slot = module_param(m);
        return {slot, synth_metapatch_module_of_slot(*section, slot, m)};
    }
    unsigned char* module_param(uint8_t m) const { return bytes + size_t(m) * section->slot_size; }
};

// The slots of one section: slot m starts at m × SlotSize.
template <uint8_t SlotSize>
struct synth_metapatch_access_slots_t {
    unsigned char* bytes;
    unsigned char* module(uint8_t m) const { return bytes + size_t(m) * SlotSize; }
};

using synth_metapatch_access_osc_t = synth_metapatch_access_slots_t<synth_metapatch_osc_slot_size>;
using synth_metapatch_access_fx_t = synth_metapatch_access_slots_t<synth_metapatch_fx_slot_size>;
using synth_metapatch_access_mod_t = synth_metapatch_access_slots_t<synth_metapatch_mod_slot_size>;

// The general section also navigates to each module type by id (slot m holds type m).
#define SYNTH_METAPATCH_GENERAL_NAVIGATOR(section_id, id, ...)                                     \
    synth_metapatch_access_general_##id##_t id() const {                                           \
        return {module(synth_metapatch_module_general_##id)};                                      \
    }

struct synth_metapatch_access_general_t
    : synth_metapatch_access_slots_t<synth_metapatch_general_slot_size> {
    SYNTH_METAPATCH_GENERAL_MODULES(SYNTH_METAPATCH_GENERAL_NAVIGATOR)
};
#undef SYNTH_METAPATCH_GENERAL_NAVIGATOR

struct synth_metapatch_access_mappings_t
    : synth_metapatch_access_slots_t<synth_metapatch_mappings_slot_size> {
    synth_metapatch_access_mappings_mapping_t mapping(uint8_t m) const { return {module(m)}; }
};

struct synth_metapatch_access_t {
    unsigned char* bytes;  // the module area of a patch

    unsigned char* section_param(uint8_t s) const { return bytes + synth_metapatch_access_section_index[s]; }
    synth_metapatch_access_section_t section(uint8_t s) const {
        return {section_param(s), &synth_metapatch_section[s]};
    }
    synth_metapatch_access_general_t general() const { return {section_param(::general)}; }
    synth_metapatch_access_osc_t osc() const { return {section_param(::osc)}; }
    synth_metapatch_access_fx_t fx() const { return {section_param(::fx)}; }
    synth_metapatch_access_mod_t mod() const { return {section_param(::mod)}; }
    synth_metapatch_access_mappings_t mappings() const { return {section_param(::mappings)}; }
};
