#pragma once
// Module type `accumulate` of the mod section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_mod_accumulate(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Accumulate", "ACCU", "Accumulate a value or variations over time", 16, 0.125f, constant, false) \
    PARAM( 0, type,              _,  0, mod_type,            0, "TYPE", "Type", nullptr) \
    PARAM( 1, input,             _,  1, value_source,        0, "IN", "Input", "An input value") \
    PARAM( 2, gain,              F,  2, 25percent,          13, "GAIN", "Gain", "An attenuation factor for the input") \
    PARAM( 3, filter,            F,  3, default,            64, "HIPASS", "High-pass filtering", "The amount of high-pass filtering on the input") \
    PARAM( 4, overflow_behavior, _,  4, overflow_behavior,   3, "OVRFLOW", "Overflow behavior", "The behavior when the accumulator overflows") \
    PARAM( 5, reset_trigger,     _,  5, trigger_source,      0, "RST.TRIG", "Reset trigger", "A trigger used to reset the accumulator") \
    PARAM( 6, trig_out,          _,  7, trigger_output,      0, "TC.OUT", "Trigger output (overflow)", "A trigger output for when the accumulator overflows")
