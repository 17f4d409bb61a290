#pragma once
// Module type `drum_trigger` of the mod section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_mod_drum_trigger(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Drum trigger", "DRUM", "Derive a signal suitable for percussive sound triggering", 29, 8.091f, constant, false) \
    PARAM( 0, type,        _,  0, mod_type,                  0, "TYPE", "Type", nullptr) \
    PARAM( 1, input,       _,  1, audio_source,              0, "IN", "Input", "The audio input source to use") \
    PARAM( 2, attack,      F,  2, noise_gate_attack_time,    0, "ATTACK", "Attack time", nullptr) \
    PARAM( 3, release,     F,  3, noise_gate_release_time,  95, "RELEASE", "Release time", nullptr) \
    PARAM( 4, threshold,   _,  4, default,                   6, "THRESH", "Threshold", nullptr) \
    PARAM( 5, gain,        F,  5, gain,                     32, "GAIN", "Gain", nullptr) \
    PARAM( 6, trigger_out, _,  6, trigger_output,            0, "TC.OUT", "Trigger output", "The trigger channel to use as an output")
