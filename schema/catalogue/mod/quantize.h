#pragma once
// Module type `quantize` of the mod section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_mod_quantize(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Quantize", "QTZ", "Reduce the resolution of a value", 7, 0.1f, constant, false) \
    PARAM( 0, type,  _,  0, mod_type,        0, "TYPE", "Type", nullptr) \
    PARAM( 1, input, _,  1, value_source,    0, "IN", "Input", "The value to use") \
    PARAM( 2, steps, _,  2, counter_steps,   0, "STEPS", "Steps", "The number of different possible values of the output")
