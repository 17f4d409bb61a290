#pragma once
#include "patch/transaction.h"
#include "schema/access.h"

#include <cstddef>
#include <cstdint>

// The patch colour: a parameter of the general module that sets the front panel's lights and
// the editor's colour scheme. It is held as the order of its value, 0..8; any other byte (a
// damaged patch, a bank list entry from a newer synthesizer) reads as colour 0.

inline constexpr uint8_t synth_patch_color_count = 9;
// Where it lies: the general module stands in the general slot of its own number.
inline constexpr synth_metapatch_module_coords_t synth_patch_color_module { general,
                                                                            synth_metapatch_module_general_general };
inline constexpr uint8_t synth_patch_color_param = synth_metapatch_access_general_general_t::color_index;
// Its byte in the 960 module bytes.
inline constexpr size_t synth_patch_color_offset = synth_metapatch_access_section_index[general]
    + size_t(synth_metapatch_module_general_general) * synth_metapatch_general_slot_size + synth_patch_color_param;

// A colour byte as it is shown: the byte itself when it is a colour, else 0.
constexpr uint8_t synth_patch_color_from_byte(uint8_t byte)
{
    return byte < synth_patch_color_count ? byte : 0;
}

// The colour of the 960 module bytes.
inline uint8_t synth_patch_color(const unsigned char* modules)
{
    return synth_patch_color_from_byte(modules[synth_patch_color_offset]);
}

// True when the change set may have changed the colour: the general module changed whole, or
// its colour parameter did.
bool synth_patch_update_touches_color(const synth_patch_update_t& update);
