#pragma once

#include <cstdint>
// Filling the 960 module bytes of a patch: every slot to its defaults, the small playable
// patch every new patch starts from, and a random but playable patch. The name is not touched.

// Every slot that holds a valid module type: the type byte to the section's default type
// (`none` in typed sections), then that type's parameter defaults.
void synth_metapatch_init(unsigned char* patch);

// Puts module type `type` (below the section's module count) with all its parameter defaults
// into slot `slot` of the typed section `section`; returns the slot's bytes.
unsigned char* synth_metapatch_init_slot(unsigned char* patch, uint8_t section, uint8_t slot, uint8_t type);

// One sine oscillator, one LFO and three standard mappings on top of synth_metapatch_init.
void synth_metapatch_init_sensible(unsigned char* patch);

// A random patch drawn from dsp_random (patch/random.h): one of two shapes, random effects
// kept under the load limit, random modulators wired to oscillator or effect parameters and a
// filled macro matrix.
void synth_metapatch_init_random(unsigned char* patch);
