#pragma once
// Module type `circle_map` of the mod section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_mod_circle_map(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Circle map", "CRCMAP", "Unfold Arnold's circle map sequence on each trigger", 37, 0.07f, constant, false) \
    PARAM( 0, type,          _,  0, mod_type,         0, "TYPE", "Type", nullptr) \
    PARAM( 1, reset_trigger, _,  1, trigger_source,   2, "RST.TRIG", "Reset trigger", "A trigger used to reset to the initial value") \
    PARAM( 2, parameter,     _,  2, default,          0, "K", "Coupling strength (K)", "The K parameter of the circle map equation") \
    PARAM( 3, trigger,       _,  3, trigger_source,  16, "TRIGGER", "Trigger", "A trigger used to advance to the next value in the sequence") \
    PARAM( 4, omega,         _,  4, default,         42, "OMEGA", "Natural frequency (Omega)", "The Omega parameter of the circle map equation")
