#pragma once
// Module type `max` of the mod section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_mod_max(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Maximum", "MAX", "Keep the maximum of a value since a trigger", 22, 0.1f, constant, false) \
    PARAM( 0, type,    _,  0, mod_type,         0, "TYPE", "Type", nullptr) \
    PARAM( 1, input,   _,  1, value_source,     0, "IN", "Input", "An input value") \
    PARAM( 2, trigger, _,  2, trigger_source,   1, "TRIGGER", "Trigger", "A trigger used to reset to the input value")
