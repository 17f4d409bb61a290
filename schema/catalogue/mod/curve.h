#pragma once
// Module type `curve` of the mod section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_mod_curve(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Curve", "CURVE", "Apply a curve to a value", 6, 0.1f, constant, false) \
    PARAM( 0, type,   _,  0, mod_type,       0, "TYPE", "Type", nullptr) \
    PARAM( 1, input,  _,  1, value_source,   0, "IN", "Input", "The value to use") \
    PARAM( 2, shape,  _,  2, curve_type,     0, "SHAPE", "Shape", "The shape of the curve to apply") \
    PARAM( 3, amount, F,  3, curve_amount,  64, "AMOUNT", "Amount", "The amount of curvature to apply")
