#pragma once
// Module type `trigger_delay` of the mod section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_mod_trigger_delay(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Trigger delay", "TDELAY", "Delay the trigger signal by a given time offset", 34, 0.125f, constant, false) \
    PARAM( 0, type,    _,  0, mod_type,         0, "TYPE", "Type", nullptr) \
    PARAM( 1, trigger, _,  1, trigger_output,   0, "TRIG", "Trigger", "The trigger source to delay") \
    PARAM( 2, time,    F,  2, delay_time,      64, "TIME", "Delay time", "The time by which the input is delayed")
