#pragma once
// Module type `chaotic_map` of the mod section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_mod_chaotic_map(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Discrete chaotic map", "DC.MAP", "Apply a specific chaotic map equation on each trigger", 39, 0.07f, constant, false) \
    PARAM( 0, type,          _,  0, mod_type,               0, "TYPE", "Type", nullptr) \
    PARAM( 1, reset_trigger, _,  1, trigger_source,         2, "RST.TRIG", "Reset trigger", "A trigger used to reset to the initial value") \
    PARAM( 2, equation,      _,  2, chaotic_map_equation,   0, "EQN", "Sequence equation", "The equation to use to compute the next value of the sequence") \
    PARAM( 3, trigger,       _,  3, trigger_source,        16, "TRIGGER", "Trigger", "A trigger used to advance to the next value in the sequence") \
    PARAM( 4, initial_value, _,  4, default,               64, "INIT", "Initial value", "The value when the reset trigger occurs")
