#pragma once
// Module type `polarize` of the mod section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_mod_polarize(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Change polarity", "POLAR", "Make a unipolar value bipolar, and vice-versa", 36, 0.07f, constant, false) \
    PARAM( 0, type,            _,  0, mod_type,          0, "TYPE", "Type", nullptr) \
    PARAM( 1, input,           _,  1, value_source,      0, "IN", "Input", "The value to use") \
    PARAM( 2, polarity_change, _,  2, polarity_change,   0, "CHANGE", "Polarity change", nullptr)
