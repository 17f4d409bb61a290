#pragma once
// Module type `time` of the mod section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_mod_time(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Time", "TIME", "Measure the time since a trigger", 19, 0.1f, constant, false) \
    PARAM( 0, type,     _,  0, mod_type,         0, "TYPE", "Type", nullptr) \
    PARAM( 1, trigger,  _,  1, trigger_source,   1, "TRIGGER", "Trigger", "A trigger") \
    PARAM( 2, time,     F,  2, envelope_time,   64, "TIME", "Time", "The time to reach 100% of the output value") \
    PARAM( 3, trig_out, _,  3, trigger_output,   0, "TC.OUT", "Trigger output (end)", "A trigger output for when 100% of the output value is reached")
