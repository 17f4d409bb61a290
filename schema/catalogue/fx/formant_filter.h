#pragma once
// Module type `formant_filter` of the fx section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_fx_formant_filter(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Dirty formant filter", "FOFlt", "Old-school FoF-based formant filter", 30, 8.4f, constant, false) \
    PARAM( 0, type,    _,  0, fx_type,      0, "TYPE", "Type", nullptr) \
    PARAM( 1, bus,     _,  1, bus,          0, "BUS", "Bus", "Whether to apply the effect on the Main or Aux bus") \
    PARAM( 2, send,    _,  2, default,    127, "SEND", "Send", "The level of input sent into the effect") \
    PARAM( 3, dry_wet, _,  3, fx_dry_wet,  64, "DRY/WET", "Dry/wet", "The balance between the pre-effect (dry) and post-effect (wet) signals") \
    PARAM( 4, vowel,   F,  4, default,     64, "VOWEL", "Vowel", "A -> E -> I -> O -> U") \
    PARAM( 5, age,     F,  5, default,     64, "AGE", "Age", "Old -> Young")
