#pragma once
// Module type `count` of the mod section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_mod_count(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Count", "COUNT", "Count occurrences of a trigger", 18, 0.1f, constant, false) \
    PARAM( 0, type,     _,  0, mod_type,         0, "TYPE", "Type", nullptr) \
    PARAM( 1, trigger,  _,  1, trigger_source,   1, "TRIGGER", "Trigger", "A trigger") \
    PARAM( 2, steps,    _,  2, counter_steps,   16, "STEPS", "Steps", "The number of steps to count") \
    PARAM( 3, wrap,     _,  3, boolean,          1, "WRAP", "Wrap-around", "Whether to wrap around when the number of steps is reached") \
    PARAM( 4, reset,    _,  4, trigger_source,   0, "RST.TRIG", "Reset trigger", "A trigger used to reset the count to zero") \
    PARAM( 5, trig_out, _,  7, trigger_output,   0, "TC.OUT", "Trigger output (end)", "A trigger output for when the number of steps is reached")
