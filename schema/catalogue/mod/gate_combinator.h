#pragma once
// Module type `gate_combinator` of the mod section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_mod_gate_combinator(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Gate combinator", "GATEC", "Perform successive operations on a series of gates; e.g., (G1 and G2) or G3", 30, 0.125f, constant, false) \
    PARAM( 0, type,     _,  0, mod_type,            0, "TYPE", "Type", nullptr) \
    PARAM( 1, gate_out, _,  1, gate_output,         0, "GT.OUT", "Gate output", "The gate channel to use as output and as a base input") \
    PARAM( 2, op1,      _,  2, logical_operation,   0, "OP1", "Operation 1", "The operation to apply to the base input and input 1") \
    PARAM( 3, input1,   _,  3, gate_source,         0, "IN1", "Input 1", "An input gate") \
    PARAM( 4, op2,      _,  4, logical_operation,   0, "OP2", "Operation 2", "The operation to apply to the previous result and input 2") \
    PARAM( 5, input2,   _,  5, gate_source,         0, "IN2", "Input 2", "An input gate") \
    PARAM( 6, op3,      _,  6, logical_operation,   0, "OP3", "Operation 3", "The operation to apply to the previous result and input 3") \
    PARAM( 7, input3,   _,  7, gate_source,         0, "IN3", "Input 3", "An input gate")
