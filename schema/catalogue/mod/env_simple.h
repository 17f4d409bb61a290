#pragma once
// Module type `env_simple` of the mod section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_mod_env_simple(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Envelope", "ENV", "Simple envelope generator", 1, 0.25f, constant, true) \
    PARAM( 0, type,    _,  0, mod_type,        0, "TYPE", "Type", nullptr) \
    PARAM( 1, attack,  F,  4, envelope_time,   0, "ATTACK", "Attack time", "The time needed to go from 0 to 1 in the attack phase") \
    PARAM( 2, decay,   F,  5, envelope_time,   0, "DECAY", "Decay time", "The time needed to go from 1 to the sustain level in the decay phase") \
    PARAM( 3, sustain, F,  6, default,       127, "SUSTAIN", "Sustain level", "The output level during the sustain phase") \
    PARAM( 4, release, F,  7, envelope_time,   0, "RELEASE", "Release time", "The time needed to go from the sustain level to 0 in the release phase")
