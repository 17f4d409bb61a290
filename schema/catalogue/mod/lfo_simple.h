#pragma once
// Module type `lfo_simple` of the mod section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_mod_lfo_simple(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Simple LFO", "LFO", "Simple low-frequency oscillator", 3, 0.25f, constant, true) \
    PARAM( 0, type, _,  0, mod_type,   0, "TYPE", "Type", nullptr) \
    PARAM( 1, rate, F,  1, lfo_rate,  19, "RATE", "Rate", "The number of periods of the waveform per second")
