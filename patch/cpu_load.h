#pragma once

// Processing-load estimate of a patch, in percent of the synthesizer's processor.
//
// Every module type record carries a constant cost `load`; the types whose cost depends on
// their parameters point their `load_function` at one of the cost functions of
// schema/cpu_load_costs.h instead. Costs are in units of which 94 make 100 %.

// The load in percent that a random patch's added effects and every variation of a patch stay
// within.
inline constexpr float synth_metapatch_load_limit = 85.0f;

// Estimated load of the 960 module bytes of a patch in percent; 100 for a null patch.
float synth_metapatch_cpu_load(const unsigned char* patch);
