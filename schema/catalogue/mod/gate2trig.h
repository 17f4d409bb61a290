#pragma once
// Module type `gate2trig` of the mod section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_mod_gate2trig(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Gate to trigger", "GT>TRIG", "Converts gate transitions into triggers", 32, 0.0625f, constant, false) \
    PARAM( 0, type,                _,  0, mod_type,         0, "TYPE", "Type", nullptr) \
    PARAM( 1, gate,                _,  1, gate_source,      1, "INPUT", "Gate input", "The gate source to use as an input") \
    PARAM( 2, trigger_out_rising,  _,  2, trigger_output,   0, "TC.OPEN", "Trigger output (rising edge)", "The trigger channel to output to when the gate opens") \
    PARAM( 3, trigger_out_falling, _,  3, trigger_output,   0, "TC.CLOS", "Trigger output (falling edge)", "The trigger channel to output to when the gate closes")
