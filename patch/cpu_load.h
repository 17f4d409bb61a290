#pragma once

// Processing-load estimate of a patch, in percent of the synthesizer's processor.
//
// Every module type record carries a constant cost `load`; the types whose cost depends on
// their parameters point their `load_function` at one of the cost functions below instead.
// Costs are in units of which 94 make 100 %.
//
// This header depends on nothing but the name of the module type record, so the schema's
// module definitions can include it to fill their `load_function` fields.

struct synth_metapatch_module_t;

// The load in percent that a random patch's added effects and every variation of a patch stay
// within.
inline constexpr float synth_metapatch_load_limit = 85.0f;

// Estimated load of the 960 module bytes of a patch in percent; 100 for a null patch.
float synth_metapatch_cpu_load(const unsigned char* patch);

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
