#pragma once
// Module type `chorus` of the fx section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_fx_chorus(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Chorus", "Chorus", "Thickens the input", 6, 4.2f, constant, false) \
    PARAM( 0, type,              _,  0, fx_type,       0, "TYPE", "Type", nullptr) \
    PARAM( 1, bus,               _,  1, bus,           0, "BUS", "Bus", "Whether to apply the effect on the Main or Aux bus") \
    PARAM( 2, send,              _,  2, default,     127, "SEND", "Send", "The level of input sent into the effect") \
    PARAM( 3, dry_wet,           _,  3, fx_dry_wet,   64, "DRY/WET", "Dry/wet", "The balance between the pre-effect (dry) and post-effect (wet) signals") \
    PARAM( 4, time,              F,  4, chorus_time,  64, "TIME", "Delay time", "The time between the original and the delayed signal") \
    PARAM( 5, feedback,          F,  5, default,       0, "FEEDBK", "Feedback", "The amount of feedback from the delayed signal") \
    PARAM( 6, modulation_rate,   F,  6, chorus_rate,  64, "MOD.RATE", "Modulation rate", "The speed of the oscillator modulating delay time") \
    PARAM( 7, modulation_amount, F,  7, default,       0, "MOD.AMT", "Modulation amount", "The intensity of the modulation of the delay time")
