#pragma once
// Module type `trigger_combinator` of the mod section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_mod_trigger_combinator(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Trigger combinator", "TRIGC", "Perform successive operations on a series of triggers; e.g., (T1 and T2) or T3", 31, 0.125f, constant, false) \
    PARAM( 0, type,        _,  0, mod_type,            0, "TYPE", "Type", nullptr) \
    PARAM( 1, trigger_out, _,  1, trigger_output,      0, "TC.OUT", "Trigger output", "The trigger channel to use as output and as a base input") \
    PARAM( 2, op1,         _,  2, trigger_operation,   1, "OP1", "Operation 1", "The operation to apply to the base input and input 1") \
    PARAM( 3, input1,      _,  3, trigger_source,      0, "IN1", "Input 1", "An input trigger") \
    PARAM( 4, op2,         _,  4, trigger_operation,   1, "OP2", "Operation 2", "The operation to apply to the previous result and input 2") \
    PARAM( 5, input2,      _,  5, trigger_source,      0, "IN2", "Input 2", "An input trigger") \
    PARAM( 6, op3,         _,  6, trigger_operation,   1, "OP3", "Operation 3", "The operation to apply to the previous result and input 3") \
    PARAM( 7, input3,      _,  7, trigger_source,      0, "IN3", "Input 3", "An input trigger")
