#pragma once
// Module type `latch` of the mod section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_mod_latch(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Latch", "LATCH", "Capture a value when a trigger occurs", 20, 0.1f, constant, false) \
    PARAM( 0, type,    _,  0, mod_type,         0, "TYPE", "Type", nullptr) \
    PARAM( 1, input,   _,  1, value_source,     0, "IN", "Input", "An input value") \
    PARAM( 2, trigger, _,  2, trigger_source,   1, "TRIGGER", "Trigger", "A trigger used to capture the input value")
