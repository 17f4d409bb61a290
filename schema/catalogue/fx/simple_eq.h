#pragma once
// Module type `simple_eq` of the fx section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_fx_simple_eq(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Simple EQ", "EQ", "Simple equalizer", 5, 3.0f, constant, false) \
    PARAM( 0, type,      _,  0, fx_type,      0, "TYPE", "Type", nullptr) \
    PARAM( 1, bus,       _,  1, bus,          0, "BUS", "Bus", "Whether to apply the effect on the Main or Aux bus") \
    PARAM( 2, send,      _,  2, default,    127, "SEND", "Send", "The level of input sent into the effect") \
    PARAM( 3, dry_wet,   _,  3, fx_dry_wet,  64, "DRY/WET", "Dry/wet", "The balance between the pre-effect (dry) and post-effect (wet) signals") \
    PARAM( 4, low_pass,  F,  4, default,    127, "LOWPASS", "Low-pass", "The low-pass filter frequency") \
    PARAM( 5, high_pass, F,  5, default,    127, "HIPASS", "High-pass", "The high-pass filter frequency") \
    PARAM( 6, peak,      _,  6, default,    127, "PEAKFRQ", "Peak frequency", "The peaking filter frequency") \
    PARAM( 7, peak_q,    _, 10, default,      0, "PEAK.Q", "Peak Q", "The peaking filter Q factor") \
    PARAM( 8, peak_gain, _, 11, default,     64, "PEAKGAIN", "Peak gain", "The peaking filter gain")
