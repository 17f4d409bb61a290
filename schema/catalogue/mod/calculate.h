#pragma once
// Module type `calculate` of the mod section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_mod_calculate(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Calculate", "CALC", "Perform successive operations on a series of values; e.g., min(I1+I2,I3)", 14, 0.1f, constant, false) \
    PARAM( 0, type,   _,  0, mod_type,              0, "TYPE", "Type", nullptr) \
    PARAM( 1, input1, _,  1, value_source,          0, "IN1", "Input 1", "An input value") \
    PARAM( 2, op1,    _,  2, calculate_operation,   0, "OP1", "Operation 1", "The operation to apply to inputs 1 and 2") \
    PARAM( 3, input2, _,  3, value_source,          0, "IN2", "Input 2", "An input value") \
    PARAM( 4, op2,    _,  4, calculate_operation,   0, "OP2", "Operation 2", "The operation to apply to the previous result and input 3") \
    PARAM( 5, input3, _,  5, value_source,          0, "IN3", "Input 3", "An input value") \
    PARAM( 6, op3,    _,  6, calculate_operation,   0, "OP3", "Operation 3", "The operation to apply to the previous result and input 4") \
    PARAM( 7, input4, _,  7, value_source,          0, "IN4", "Input 4", "An input value")
