#pragma once
// A patch in the editor's words: slot names, module type names, value display texts, mappings.
#include "patch/patch.h"
#include "schema/records.h"

#include <string>

namespace morvane_patch {

// Slots in the order the editor presents them (general, oscillators and effects, modulators,
// mappings): position 0..63.
inline constexpr unsigned slot_positions = synth_metapatch_slot_count;
synth_metapatch_module_coords_t slot_at(unsigned position);

// The slot's own name ("OSC1", "Reverb", "Mapping 3").
const char* slot_name(synth_metapatch_module_coords_t slot);
// The module type a slot holds, or null for an unknown type byte.
const synth_metapatch_module_t* slot_module(const synth_patch_t& patch, synth_metapatch_module_coords_t slot);
// True for a slot of a typed section (oscillators, effects, modulators).
bool slot_is_typed(synth_metapatch_module_coords_t slot);
bool module_is_none(const synth_metapatch_module_t* module);
// The module type's display name, "(unknown type)" for null.
std::string module_name(const synth_metapatch_module_t* module);
// "OSC1 Bow": the slot and, where it differs from the slot's name, its module type.
std::string slot_title(const synth_patch_t& patch, synth_metapatch_module_coords_t slot);

// The display text of parameter `param` of a slot as the editor shows it: the format of a
// continuous type, the number of an integer, the name of a named value.
std::string value_text(const synth_patch_t& patch, synth_metapatch_param_coords_t param);

std::string colour_name(const synth_patch_t& patch);
float load_percent(const synth_patch_t& patch);
std::string patch_name(const synth_patch_t& patch);

// An assigned mapping: its parts as texts. False for an unassigned slot (no source).
struct mapping_text_t
{
    std::string source;
    std::string destination; // "OSC1 > Bow pressure", or "(none)" when the destination is absent
    std::string amount;
    std::string sidechain;   // empty when none
    std::string sidechain_amount;
};
bool mapping_text(const synth_patch_t& patch, uint8_t mapping_slot, mapping_text_t& out);
// "source → destination (amount)", with the sidechain when it has one.
std::string mapping_line(const mapping_text_t& mapping);

} // namespace morvane_patch
