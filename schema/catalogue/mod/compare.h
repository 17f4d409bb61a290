#pragma once
// Module type `compare` of the mod section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_mod_compare(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Compare", "CMPR", "Determine when the input value goes above or below a threshold", 25, 0.1f, constant, false) \
    PARAM( 0, type,           _,  0, mod_type,            0, "TYPE", "Type", nullptr) \
    PARAM( 1, input,          _,  1, value_source,        0, "IN", "Input", "An input value used for comparison") \
    PARAM( 2, threshold_high, F,  2, default,            70, "THRES>", "Upper threshold", "The value above which the signal must go") \
    PARAM( 3, threshold_low,  F,  3, default,            57, "THRES<", "Lower threshold", "The value below which the signal must go") \
    PARAM( 4, gate_out,       _,  4, gate_output,         0, "GT.OUT", "Gate output", "A gate output for when the signal is above the upper threshold") \
    PARAM( 5, gate_op,        _,  5, logical_operation,   0, "GT.OP", "Gate operation", "The operation to use to combine the new gate output to the existing value") \
    PARAM( 6, trig_out_high,  _,  6, trigger_output,      0, "TC.OUT>", "Trigger output (above)", "A trigger output for when the signal goes above the upper threshold") \
    PARAM( 7, trig_out_low,   _,  7, trigger_output,      0, "TC.OUT<", "Trigger output (below)", "A trigger output for when the signal goes below the lower threshold")
