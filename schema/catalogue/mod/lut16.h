#pragma once
// Module type `lut16` of the mod section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_mod_lut16(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Lookup table", "LUT16", "Change a value according to a predetermined shape", 46, 0.25f, constant, false) \
    PARAM( 0, type,   _,  0, mod_type,          0, "TYPE", "Type", nullptr) \
    PARAM( 1, input,  _,  1, value_source,      0, "IN", "Input", "The value to use") \
    PARAM( 2, steps,  _,  2, sequencer_steps,   4, "SIZE", "Table size", "The number of values in the table") \
    PARAM( 3, lerp,   _,  3, boolean,           1, "LERP?", "Interpolate", "Whether to interpolate in-between values") \
    PARAM( 4, step1,  F,  4, default,           0, "1", "Value 1", nullptr) \
    PARAM( 5, step2,  F,  5, default,           0, "2", "Value 2", nullptr) \
    PARAM( 6, step3,  F,  6, default,           0, "3", "Value 3", nullptr) \
    PARAM( 7, step4,  F,  7, default,           0, "4", "Value 4", nullptr) \
    PARAM( 8, step5,  F,  8, default,           0, "5", "Value 5", nullptr) \
    PARAM( 9, step6,  F,  9, default,           0, "6", "Value 6", nullptr) \
    PARAM(10, step7,  F, 10, default,           0, "7", "Value 7", nullptr) \
    PARAM(11, step8,  F, 11, default,           0, "8", "Value 8", nullptr) \
    PARAM(12, step9,  F, 12, default,           0, "9", "Value 9", nullptr) \
    PARAM(13, step10, F, 13, default,           0, "10", "Value 10", nullptr) \
    PARAM(14, step11, F, 14, default,           0, "11", "Value 11", nullptr) \
    PARAM(15, step12, F, 15, default,           0, "12", "Value 12", nullptr) \
    PARAM(16, step13, F, 16, default,           0, "13", "Value 13", nullptr) \
    PARAM(17, step14, F, 17, default,           0, "14", "Value 14", nullptr) \
    PARAM(18, step15, F, 18, default,           0, "15", "Value 15", nullptr) \
    PARAM(19, step16, F, 19, default,           0, "16", "Value 16", nullptr)
