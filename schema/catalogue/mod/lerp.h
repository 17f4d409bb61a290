#pragma once
// Module type `lerp` of the mod section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_mod_lerp(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Interpolate", "LERP", "Cross-fade between two values", 12, 0.1f, constant, false) \
    PARAM( 0, type,        _,  0, mod_type,       0, "TYPE", "Type", nullptr) \
    PARAM( 1, input_begin, _,  1, value_source,   0, "IN1", "Input 1", "The start value") \
    PARAM( 2, input_end,   _,  2, value_source,   0, "IN2", "Input 2", "The end value") \
    PARAM( 3, lerp,        F,  3, value_source,   0, "LERP", "Interpolation position", "The mix between both values")
