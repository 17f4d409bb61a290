#pragma once
// Module type `comb_filter` of the fx section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_fx_comb_filter(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Comb filter", "CmbFlt", "Old-school comb filter", 34, 4.0f, constant, false) \
    PARAM( 0, type,         _,  0, fx_type,          0, "TYPE", "Type", nullptr) \
    PARAM( 1, bus,          _,  1, bus,              0, "BUS", "Bus", "Whether to apply the effect on the Main or Aux bus") \
    PARAM( 2, send,         _,  2, default,        127, "SEND", "Send", "The level of input sent into the effect") \
    PARAM( 3, dry_wet,      _,  3, fx_dry_wet,      64, "DRY/WET", "Dry/wet", "The balance between the pre-effect (dry) and post-effect (wet) signals") \
    PARAM( 4, feedback,     F,  4, default,         64, "FEEDBK", "Delay feedback", "Negative -> Positive") \
    PARAM( 5, pitch_source, _,  5, pitch_source,     1, "PITCH", "Pitch source", "The pitch source to follow") \
    PARAM( 6, semitone,     _,  6, pitch_semitone,  64, "SEMI", "Pitch (semitones)", "The pitch correction on the effect") \
    PARAM( 7, fine,         _,  7, pitch_fine,      64, "FINE", "Pitch (fine)", "The pitch correction on the effect")
