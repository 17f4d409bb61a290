#pragma once
// Module type `gate_delay` of the mod section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_mod_gate_delay(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Gate delay", "GDELAY", "Delay the gate signal by a given time offset", 33, 0.125f, constant, false) \
    PARAM( 0, type, _,  0, mod_type,      0, "TYPE", "Type", nullptr) \
    PARAM( 1, gate, _,  1, gate_output,   0, "GATE", "Gate", "The gate source to delay") \
    PARAM( 2, time, F,  2, delay_time,   64, "TIME", "Delay time", "The time by which the input is delayed")
