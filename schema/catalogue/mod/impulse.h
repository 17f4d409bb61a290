#pragma once
// Module type `impulse` of the mod section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_mod_impulse(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Impulse", "IMPULSE", "Generate an impulse from a value and a trigger", 17, 0.125f, constant, false) \
    PARAM( 0, type,      _,  0, mod_type,         0, "TYPE", "Type", nullptr) \
    PARAM( 1, input,     _,  1, value_source,     0, "IN", "Input", "An input value") \
    PARAM( 2, trigger,   _,  2, trigger_source,   1, "TRIGGER", "Trigger", "A trigger used to generate the impulse from the current input value") \
    PARAM( 3, fall_time, F,  3, glide_time,       0, "FALL", "Fall time", "The time for the impulse to fall down to zero")
