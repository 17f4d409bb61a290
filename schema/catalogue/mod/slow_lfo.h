#pragma once
// Module type `slow_lfo` of the mod section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_mod_slow_lfo(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Slow LFO", "SLOWFO", "Low-frequency oscillator with very long periods of time", 24, 0.25f, constant, true) \
    PARAM( 0, type,      _,  0, mod_type,          0, "TYPE", "Type", nullptr) \
    PARAM( 1, period,    F,  1, slow_lfo_period,  64, "PERIOD", "Period", "The time to generate a single cycle of the waveform") \
    PARAM( 2, trigger,   _,  2, trigger_source,    2, "TRIGGER", "Trigger", "A trigger used to reset the LFO") \
    PARAM( 3, shape,     _,  3, lfo_shape,         0, "SHAPE", "Shape", "The shape of the oscillator waveform") \
    PARAM( 4, variation, F,  4, default,          64, "SHP.VAR", "Shape variation", "Sweeps through variations of the oscillator waveform") \
    PARAM( 5, phase,     _,  6, default,           0, "PHASE", "Phase on reset", "The amount of phase of the waveform when a new cycle starts") \
    PARAM( 6, trig_out,  _,  7, trigger_output,    0, "TC.OUT", "Trigger output (reset)", "A trigger output for when the waveform starts a new cycle")
