#pragma once
// Which value sources the module slots stand for, and back.

#include "schema/sections.h"
#include "schema/sources.h"

// The value sources a module slot stands for; none (0) where it stands for none.
//
// `output` carries the slot's own output, as the value-source list names its producer: modulator
// slot k is source 12 + k, the velocity envelope (general slot 1) source 11, "Velocity
// Envelope". A scope that follows the focused module plots it.
//
// `mapped` is the source of a mapping made from the slot's module menu, and the source whose
// mappings that menu lists: the output for a modulator, but source 1, "Expression/VelEnv", for
// the velocity envelope, which is what that envelope feeds when no expression or breath
// controller does. Sources 1 and 11 are different sources; each question has its own answer.
struct synth_metapatch_module_sources_t {
    uint8_t output;
    uint8_t mapped;
};

constexpr synth_metapatch_module_sources_t synth_metapatch_value_sources_of_module(synth_metapatch_module_coords_t c)
{
    if (c.section == mod && c.module < synth_metapatch_mod_slot_count) {
        const uint8_t source = synth_metapatch_value_source_of_mod_slot(c.module);
        return {source, source};
    }
    if (c.section == general && c.module == synth_metapatch_module_general_velocity_envelope)
        return {synth_metapatch_value_source_velenv, synth_metapatch_value_source_expression};
    return {synth_metapatch_value_source_none, synth_metapatch_value_source_none};
}

// The slot a source selector's "Go to" leads to: the modulator whose output the source is, or
// the matrix (general slot 6) for a macro. False, and `c` untouched, for any other source.
constexpr bool synth_metapatch_module_of_value_source(uint8_t source, synth_metapatch_module_coords_t& c)
{
    if (source >= synth_metapatch_value_source_mod1 && source < synth_metapatch_value_source_mod1 + synth_metapatch_mod_slot_count) {
        c = {mod, uint8_t(source - synth_metapatch_value_source_mod1)};
        return true;
    }
    if (source >= synth_metapatch_value_source_macro1 && source <= synth_metapatch_value_source_macro14) {
        c = {general, synth_metapatch_general_slot_macros};
        return true;
    }
    return false;
}
