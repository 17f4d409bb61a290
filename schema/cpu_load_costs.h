#pragma once

// Cost functions of the module types whose processing load depends on their parameters: a module
// type record whose load is `computed` points its `load_function` at one of them. Costs are in
// units of which 94 make 100 % of the synthesizer's processor (patch/cpu_load.h adds them up).
//
// This header depends on nothing but the name of the module type record, so the schema's
// module definitions can include it to fill their `load_function` fields.

struct synth_metapatch_module_t;

// Cost functions: (slot bytes, the slot's module type record) -> cost in load units.
float synth_metapatch_section_general_module_reverb_cpu_load(const unsigned char* slot, const synth_metapatch_module_t* module);
float synth_metapatch_section_mappings_module_mapping_cpu_load(const unsigned char* slot, const synth_metapatch_module_t* module);
float synth_metapatch_section_osc_module_mirel_x3_cpu_load(const unsigned char* slot, const synth_metapatch_module_t* module);
float synth_metapatch_section_osc_module_modal_resonator_cpu_load(const unsigned char* slot, const synth_metapatch_module_t* module);
float synth_metapatch_section_osc_module_string_resonator_cpu_load(const unsigned char* slot, const synth_metapatch_module_t* module);
float synth_metapatch_section_osc_module_melodica_cpu_load(const unsigned char* slot, const synth_metapatch_module_t* module);
float synth_metapatch_section_fx_module_modal_resonator_cpu_load(const unsigned char* slot, const synth_metapatch_module_t* module);
float synth_metapatch_section_fx_module_string_resonator_cpu_load(const unsigned char* slot, const synth_metapatch_module_t* module);
float synth_metapatch_section_fx_module_granular_processor_cpu_load(const unsigned char* slot, const synth_metapatch_module_t* module);
float synth_metapatch_section_fx_module_fm_operator_cpu_load(const unsigned char* slot, const synth_metapatch_module_t* module);
float synth_metapatch_section_fx_module_crossfolder_cpu_load(const unsigned char* slot, const synth_metapatch_module_t* module);
float synth_metapatch_section_fx_module_ringmod_cpu_load(const unsigned char* slot, const synth_metapatch_module_t* module);
float synth_metapatch_section_fx_module_xormod_cpu_load(const unsigned char* slot, const synth_metapatch_module_t* module);
float synth_metapatch_section_fx_module_cmpmod_cpu_load(const unsigned char* slot, const synth_metapatch_module_t* module);
float synth_metapatch_section_fx_module_crossfader_drive_cpu_load(const unsigned char* slot, const synth_metapatch_module_t* module);
float synth_metapatch_section_fx_module_saturating_amplifier_cpu_load(const unsigned char* slot, const synth_metapatch_module_t* module);
float synth_metapatch_section_fx_module_drive_cpu_load(const unsigned char* slot, const synth_metapatch_module_t* module);
float synth_metapatch_section_fx_module_compressor_cpu_load(const unsigned char* slot, const synth_metapatch_module_t* module);
float synth_metapatch_section_fx_module_noise_gate_cpu_load(const unsigned char* slot, const synth_metapatch_module_t* module);
