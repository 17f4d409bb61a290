#pragma once
// Module type `snare_drum` of the fx section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_fx_snare_drum(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Snare drum", "Snare", "A physical model of a snare drum", 21, 29.0f, constant, false) \
    PARAM( 0, type,     _,  0, fx_type,         0, "TYPE", "Type", nullptr) \
    PARAM( 1, bus,      _,  1, bus,             0, "BUS", "Bus", "Whether to apply the effect on the Main or Aux bus") \
    PARAM( 2, send,     _,  2, default,       127, "SEND", "Send", "The level of input sent into the effect") \
    PARAM( 3, dry_wet,  _,  3, fx_dry_wet,     64, "DRY/WET", "Dry/wet", "The balance between the pre-effect (dry) and post-effect (wet) signals") \
    PARAM( 4, tuning,   F,  4, default,        64, "TUNING", "Head tuning", "The amount of tension on the drum head") \
    PARAM( 5, buzz,     F,  5, default,        25, "BUZZ", "Buzz", "The amount of tension of the rattle on the snare head") \
    PARAM( 6, damping,  F,  6, bidirectional, 114, "DAMPING", "Damping", "The amount of damping on high (left) or low (right) frequencies") \
    PARAM( 7, distance, F,  7, default,         0, "POS", "Position", "The position of the hit on the drum head")
