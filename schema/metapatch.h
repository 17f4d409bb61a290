#pragma once
// The metapatch root record, slot numberings and the lookups from patch bytes to schema records.
//
// Patch bytes are the module area of a patch (960 bytes, byte 0 is byte 0 of the general
// section). Lookups never allocate; section and slot numbers must be in range (callers' limit).

#include "schema/sections.h"
#include "schema/sources.h"

inline constexpr uint8_t synth_metapatch_version = 1;
inline constexpr uint8_t synth_metapatch_presentation_section_count = 8;

extern const synth_metapatch_presentation_section_t
    synth_metapatch_presentation_section[synth_metapatch_presentation_section_count];
// Module list value (0..63) -> module coordinates: 64 entries.
extern const synth_metapatch_module_coords_t* const synth_metapatch_module_list_value_to_coords;
extern const synth_metapatch_t synth_metapatch;

// --- Slot numberings ----------------------------------------------------------------------------

inline uint8_t synth_metapatch_module_index(synth_metapatch_module_coords_t c) {
    return synth_metapatch.module_index[c.section][c.module];
}
inline synth_metapatch_module_coords_t synth_metapatch_module_coords(uint8_t module_index) {
    return synth_metapatch.module_coords[module_index];
}
inline uint8_t synth_metapatch_module_list_value(synth_metapatch_module_coords_t c) {
    return synth_metapatch.module_list_value[c.section][c.module];
}

// --- Lookups ------------------------------------------------------------------------------------

// A slot: its bytes and the module type it holds (null when it holds no valid type).
struct synth_metapatch_access_module_t {
    unsigned char* bytes;
    const synth_metapatch_module_t* module;
};

// The first byte of a slot (works on const and mutable patch bytes alike).
template <typename Byte>
Byte* synth_metapatch_slot_bytes(Byte* patch, synth_metapatch_module_coords_t c) {
    return patch + synth_metapatch_access_section_index[c.section] +
           size_t(c.module) * synth_metapatch_section[c.section].slot_size;
}

// The module type of a slot: byte 0 in a typed section, else the slot number when the section
// has several module types, else 0; none when that number is not below the module count.
inline const synth_metapatch_module_t* synth_metapatch_module_of_slot(
    const synth_metapatch_section_t& section, const unsigned char* slot, uint8_t slot_number) {
    const unsigned number = section.typed ? slot[0] : section.module_count > 1 ? slot_number : 0;
    return number < section.module_count ? &section.modules[number] : nullptr;
}

inline const synth_metapatch_module_t* synth_metapatch_module(const unsigned char* patch,
                                                              synth_metapatch_module_coords_t c) {
    return synth_metapatch_module_of_slot(synth_metapatch_section[c.section],
                                          synth_metapatch_slot_bytes(patch, c), c.module);
}

inline synth_metapatch_access_module_t synth_metapatch_module_param(
    unsigned char* patch, synth_metapatch_module_coords_t c) {
    unsigned char* slot = synth_metapatch_slot_bytes(patch, c);
    return {slot, synth_metapatch_module_of_slot(synth_metapatch_section[c.section], slot, c.module)};
}

inline const synth_metapatch_param_t* synth_metapatch_param(const unsigned char* patch,
                                                            synth_metapatch_param_coords_t c) {
    const synth_metapatch_module_t* module = synth_metapatch_module(patch, c.module_coords());
    return module && c.param < module->param_count ? &module->param[c.param] : nullptr;
}

inline unsigned char* synth_patch_param(unsigned char* patch, synth_metapatch_param_coords_t c) {
    const synth_metapatch_access_module_t slot = synth_metapatch_module_param(patch, c.module_coords());
    return slot.module && c.param < slot.module->param_count ? slot.bytes + c.param : nullptr;
}
