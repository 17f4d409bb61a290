/*
 * Fills the module bytes of a patch with schema defaults. The plain start resets each slot to its
 * default type and values; the sensible start runs that first and then lays a sine oscillator, a
 * simple LFO and three mappings on top, so the order matters. Types are looked up in the bytes
 * already there, so these must be set beforehand; a slot whose module is not found stays
 * untouched.
 */
#include "patch/init.h"

#include "patch/slots.h"

namespace {

// Writes the routing bytes of a mapping slot; the other bytes keep their values.
void put_mapping(unsigned char* patch, uint8_t slot, uint8_t source, uint8_t destination_module, uint8_t destination_param,
                 uint8_t amount, uint8_t sidechain = synth_patch_source_none, uint8_t sidechain_amount = 64)
{
    synth_metapatch_access_mappings_mapping_t mapping{synth_patch_slot(patch, mappings, slot)};
    mapping.source(source);
    mapping.destination_module(destination_module);
    mapping.destination_param(destination_param);
    mapping.amount(amount);
    mapping.sidechain(sidechain);
    mapping.sidechain_amount(sidechain_amount);
}

} // namespace

// The type indexes the section's modules directly, so it must be below the module count. Bytes
// past the module's parameters keep their values.
unsigned char* synth_metapatch_init_slot(unsigned char* patch, uint8_t section, uint8_t slot, uint8_t type)
{
    unsigned char* bytes = synth_patch_slot(patch, section, slot);
    const synth_metapatch_module_t& module = synth_patch_section(section).modules[type];
    bytes[0] = type;
    for (size_t p = 1; p < module.param_count; ++p)
        bytes[p] = module.param[p].default_value;
    return bytes;
}

void synth_metapatch_init(unsigned char* patch)
{
    for (uint8_t s = 0; s < synth_metapatch_section_count; ++s) {
        for (uint8_t m = 0; m < synth_patch_section(s).slot_count; ++m) {
            const synth_metapatch_module_t* type = synth_patch_slot_module(patch, {s, m});
            if (type == nullptr)
                continue;
            unsigned char* bytes = synth_patch_slot(patch, s, m);
            bytes[0] = type->param[0].default_value;
            // Looked up again because the default type just written may differ from the old one;
            // the defaults below must come from the new module's list.
            type = synth_patch_slot_module(patch, {s, m});
            for (size_t p = 0; p < type->param_count; ++p)
                bytes[p] = type->param[p].default_value;
        }
    }
}
// synth_patch_is_empty tests for some of what is set here (the sine, the simple LFO, control A in
// mapping 1), so a change here has to be matched there.
void synth_metapatch_init_sensible(unsigned char* patch)
{
    synth_metapatch_init(patch);

    synth_metapatch_access_osc_sine_t sine{synth_metapatch_init_slot(patch, osc, 0, synth_metapatch_module_osc_sine)};
    sine.pitch_source(1);
    sine.semitone(64);
    sine.fine(64);

    synth_metapatch_access_mod_lfo_simple_t lfo{synth_metapatch_init_slot(patch, mod, 0, synth_metapatch_module_mod_lfo_simple)};
    lfo.rate(64);

    const uint8_t patch_module = synth_metapatch.module_list_value[general][synth_metapatch_module_general_general];
    const uint8_t matrix_module = synth_metapatch.module_list_value[general][synth_metapatch_module_general_macros];
    // Expression to the oscillators' expression input (the general module's first destination),
    // control A to the matrix morph, control B to the fine pitch scaled by the LFO.
    put_mapping(patch, 0, synth_patch_source_expression, patch_module, 0, 127);
    put_mapping(patch, 1, synth_patch_source_ctrl1, matrix_module, 0, 127);
    put_mapping(patch, 2, synth_patch_source_ctrl2, patch_module, 3, 64, synth_patch_source_mod1, 70);
}

