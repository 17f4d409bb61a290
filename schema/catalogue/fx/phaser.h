#pragma once
// Module type `phaser` of the fx section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_fx_phaser(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Phaser", "Phaser", "Six-stage phase shifter", 7, 4.6f, constant, false) \
    PARAM( 0, type,     _,  0, fx_type,       0, "TYPE", "Type", nullptr) \
    PARAM( 1, bus,      _,  1, bus,           0, "BUS", "Bus", "Whether to apply the effect on the Main or Aux bus") \
    PARAM( 2, send,     _,  2, default,     127, "SEND", "Send", "The level of input sent into the effect") \
    PARAM( 3, dry_wet,  _,  3, fx_dry_wet,   64, "DRY/WET", "Dry/wet", "The balance between the pre-effect (dry) and post-effect (wet) signals") \
    PARAM( 4, rate,     F,  4, chorus_rate,  64, "RATE", "Rate", "The speed of phase shifting") \
    PARAM( 5, feedback, F,  5, default,       0, "FEEDBK", "Feedback", "The amount of feedback from the phase-shifted signals")
