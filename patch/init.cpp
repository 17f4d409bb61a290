#include "patch/init.h"

#include "patch/slots.h"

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
            type = synth_patch_slot_module(patch, {s, m});
            for (size_t p = 0; p < type->param_count; ++p)
                bytes[p] = type->param[p].default_value;
        }
    }
}
void synth_metapatch_init_sensible(unsigned char* patch)
{
    synth_metapatch_init(patch);

    synth_metapatch_access_osc_sine_t sine{synth_metapatch_init_slot(patch, osc, 0, synth_metapatch_module_osc_sine)};
    sine.pitch_source(1);
    sine.semitone(64);
    sine.fine(64);

    synth_metapatch_access_mod_lfo_simple_t lfo{synth_metapatch_init_slot(patch, mod, 0, synth_metapatch_module_mod_lfo_simple)};
    lfo.rate(64);

    // Expression to the oscillators' expression input (the general module's first destination).
    synth_metapatch_access_mappings_mapping_t expression{synth_patch_slot(patch, mappings, 0)};
    expression.source(synth_patch_source_expression);
    expression.destination_module(synth_metapatch.module_list_value[general][synth_metapatch_module_general_general]);
    expression.destination_param(0);
    expression.amount(127);

    // Control A to the matrix morph.
    synth_metapatch_access_mappings_mapping_t morph{synth_patch_slot(patch, mappings, 1)};
    morph.source(synth_patch_source_ctrl1);
    morph.destination_module(synth_metapatch.module_list_value[general][synth_metapatch_module_general_macros]);
    morph.destination_param(0);
    morph.amount(127);

    // Control B to the fine pitch, scaled by the LFO.
    synth_metapatch_access_mappings_mapping_t vibrato{synth_patch_slot(patch, mappings, 2)};
    vibrato.source(synth_patch_source_ctrl2);
    vibrato.destination_module(synth_metapatch.module_list_value[general][synth_metapatch_module_general_general]);
    vibrato.destination_param(3);
    vibrato.amount(64);
    vibrato.sidechain(synth_patch_source_mod1);
    vibrato.sidechain_amount(70);
}

