#pragma once
// Module type `smooth` of the mod section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_mod_smooth(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Smooth", "SMOOTH", "Smooth out the variations of a value", 15, 0.1f, constant, false) \
    PARAM( 0, type,          _,  0, mod_type,         0, "TYPE", "Type", nullptr) \
    PARAM( 1, input,         _,  1, value_source,     0, "IN", "Input", "An input value") \
    PARAM( 2, rise_time,     F,  2, glide_time,       0, "RISE", "Rise time", "The amount of smoothing when the value increases") \
    PARAM( 3, fall_time,     F,  3, glide_time,       0, "FALL", "Fall time", "The amount of smoothing when the value decreases") \
    PARAM( 4, shape,         _,  4, smooth_shape,     1, "SHAPE", "Shape", "Whether smoothing is linear or exponential") \
    PARAM( 5, link,          _,  5, boolean,          0, "LINK", "Link times", "When enabled, the rise time will be used to specify both rise and fall times.") \
    PARAM( 6, reset_trigger, _,  7, trigger_source,   0, "RST.TRIG", "Reset trigger", "A trigger used to reset smoothing")
