// The section table.

#include "schema/sections.h"

// Rows stand in the order of synth_metapatch_section_id_t, since the section id is the index. The
// last two flags are `typed` and `movable`: general slots have fixed roles and allow neither,
// while mapping slots can be moved but have no type in byte 0.
constexpr synth_metapatch_section_t synth_metapatch_section[synth_metapatch_section_count] = {
    {"general", "General", synth_metapatch_general_modules, synth_metapatch_general_module_count,
     synth_metapatch_general_slot_count, synth_metapatch_general_slot_size, false, false},
    {"osc", "Oscillators", synth_metapatch_osc_modules, synth_metapatch_osc_module_count,
     synth_metapatch_osc_slot_count, synth_metapatch_osc_slot_size, true, true},
    {"fx", "Effects", synth_metapatch_fx_modules, synth_metapatch_fx_module_count,
     synth_metapatch_fx_slot_count, synth_metapatch_fx_slot_size, true, true},
    {"mod", "Modulators", synth_metapatch_mod_modules, synth_metapatch_mod_module_count,
     synth_metapatch_mod_slot_count, synth_metapatch_mod_slot_size, true, true},
    {"mappings", "Mappings", synth_metapatch_mappings_modules, synth_metapatch_mappings_module_count,
     synth_metapatch_mappings_slot_count, synth_metapatch_mappings_slot_size, false, true},
};

// These checks tie the hand-written offsets to the slot counts and sizes. The literals 128, 188,
// 288 and 608 repeat the preceding section's offset, so a changed slot layout needs new offsets in
// sections.h and new literals here.
static_assert(synth_metapatch_access_section_index[1] ==
              synth_metapatch_general_slot_count * synth_metapatch_general_slot_size);
static_assert(synth_metapatch_access_section_index[2] ==
              128 + synth_metapatch_osc_slot_count * synth_metapatch_osc_slot_size);
static_assert(synth_metapatch_access_section_index[3] ==
              188 + synth_metapatch_fx_slot_count * synth_metapatch_fx_slot_size);
static_assert(synth_metapatch_access_section_index[4] ==
              288 + synth_metapatch_mod_slot_count * synth_metapatch_mod_slot_size);
static_assert(608 + synth_metapatch_mappings_slot_count * synth_metapatch_mappings_slot_size ==
              synth_metapatch_module_bytes);
