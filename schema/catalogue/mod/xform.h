#pragma once
// Module type `xform` of the mod section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_mod_xform(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Xform", "XFORM", "General-purpose value transform", 5, 0.25f, constant, false) \
    PARAM( 0, type,       _,  0, mod_type,       0, "TYPE", "Type", nullptr) \
    PARAM( 1, input,      _,  1, value_source,   0, "IN", "Input", "The value source to use") \
    PARAM( 2, min,        F,  2, default,        0, "MIN", "Minimum", "The minimum value of the input to consider") \
    PARAM( 3, max,        F,  3, default,      127, "MAX", "Maximum", "The maximum value of the input to consider") \
    PARAM( 4, curve,      F,  4, curve_amount,  64, "CURVE", "Curve", "The amount of curvature to apply to the value") \
    PARAM( 5, curve_type, _,  5, curve_type,     0, "CURVE", "Curve type", "The kind of curve to apply to the value") \
    PARAM( 6, rise_time,  _,  6, glide_time,     0, "RISE", "Rise time", "The amount of smoothing when the value increases") \
    PARAM( 7, fall_time,  _,  7, glide_time,     0, "FALL", "Fall time", "The amount of smoothing when the value decreases")
