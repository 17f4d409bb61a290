#pragma once
// Module type `delay` of the mod section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_mod_delay(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Delay", "DELAY", "Delay the signal by a given time offset", 23, 0.125f, constant, false) \
    PARAM( 0, type,  _,  0, mod_type,       0, "TYPE", "Type", nullptr) \
    PARAM( 1, input, _,  1, value_source,   0, "IN", "Input", "An input value") \
    PARAM( 2, time,  F,  2, delay_time,    64, "TIME", "Delay time", "The time by which the input is delayed")
