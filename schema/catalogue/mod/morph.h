#pragma once
// Module type `morph` of the mod section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_mod_morph(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Interpolate (4-point)", "LERP4", "Interpolate between four points", 13, 0.125f, constant, false) \
    PARAM( 0, type,   _,  0, mod_type,        0, "TYPE", "Type", nullptr) \
    PARAM( 1, stop1,  _,  1, default,        42, "P1.POS", "P1 Position", "The position of point P1") \
    PARAM( 2, stop2,  _,  2, default,        84, "P2.POS", "P2 Position", "The position of point P2") \
    PARAM( 3, lerp,   F,  3, value_source,    0, "LERP", "Interpolation position", "The mix between the values defined at 0%, P1, P2, and 100%") \
    PARAM( 4, value1, F,  4, bidirectional,  64, "0%", "Start value", "The value when the interpolation is at 0%") \
    PARAM( 5, value2, F,  5, bidirectional,  85, "P1%", "Value at P1", "The value when the interpolation is at P1") \
    PARAM( 6, value3, F,  6, bidirectional, 106, "P2%", "Value at P2", "The value when the interpolation is at P2") \
    PARAM( 7, value4, F,  7, bidirectional, 127, "100%", "End value", "The value when the interpolation is at 100%")
