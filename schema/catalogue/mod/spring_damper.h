#pragma once
// Module type `spring_damper` of the mod section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_mod_spring_damper(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Spring-damper system", "SPRING", "Simulate a spring-damper system attached to the input", 45, 0.1f, constant, false) \
    PARAM( 0, type,      _,  0, mod_type,       0, "TYPE", "Type", nullptr) \
    PARAM( 1, input,     _,  1, value_source,   1, "IN", "Input", "An input value") \
    PARAM( 2, damping,   _,  2, default,       64, "DAMP", "Damping", "The amount of resistance of the spring") \
    PARAM( 3, stiffness, _,  3, default,       64, "STIFF", "Stiffness", "The stiffness of the spring")
