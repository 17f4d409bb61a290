#pragma once
// Module type `fold` of the mod section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_mod_fold(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Fold", "FOLD", "Fold a value inside an interval", 11, 0.1f, constant, false) \
    PARAM( 0, type,  _,  0, mod_type,       0, "TYPE", "Type", nullptr) \
    PARAM( 1, input, _,  1, value_source,   0, "IN", "Input", "The value to use") \
    PARAM( 2, min,   F,  2, default,        0, "MIN", "Minimum", "The minimum value") \
    PARAM( 3, max,   F,  3, default,        0, "MAX", "Maximum", "The maximum value")
