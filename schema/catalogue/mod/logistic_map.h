#pragma once
// Module type `logistic_map` of the mod section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_mod_logistic_map(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Logistic map", "LGSMAP", "Unfold the logistic equation on each trigger", 35, 0.07f, constant, false) \
    PARAM( 0, type,          _,  0, mod_type,         0, "TYPE", "Type", nullptr) \
    PARAM( 1, reset_trigger, _,  1, trigger_source,   2, "RST.TRIG", "Reset trigger", "A trigger used to reset to the initial value") \
    PARAM( 2, parameter,     _,  2, logistic_map_r,  64, "r", "Parameter (r)", "The r parameter of the logistic equation") \
    PARAM( 3, trigger,       _,  3, trigger_source,  16, "TRIGGER", "Trigger", "A trigger used to advance to the next value in the sequence") \
    PARAM( 4, bipolar,       _,  4, boolean,          1, "CENTER", "Center output", "Whether to center around (r-1)/r, making the output bipolar")
