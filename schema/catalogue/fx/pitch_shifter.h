#pragma once
// Module type `pitch_shifter` of the fx section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_fx_pitch_shifter(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Pitch-shifter", "PShiftr", "Transposes the input", 8, 11.0f, constant, false) \
    PARAM( 0, type,    _,  0, fx_type,              0, "TYPE", "Type", nullptr) \
    PARAM( 1, bus,     _,  1, bus,                  0, "BUS", "Bus", "Whether to apply the effect on the Main or Aux bus") \
    PARAM( 2, send,    _,  2, default,            127, "SEND", "Send", "The level of input sent into the effect") \
    PARAM( 3, dry_wet, _,  3, fx_dry_wet,          64, "DRY/WET", "Dry/wet", "The balance between the pre-effect (dry) and post-effect (wet) signals") \
    PARAM( 4, pitch,   F,  4, pitch_octave,        64, "PITCH", "Pitch", "The relative pitch for the shifted signal") \
    PARAM( 5, time,    F,  5, pitch_shifter_time,  64, "TIME", "Window time", "The time of the window over which to shift the signal")
