#pragma once
// Module type `none` of the mod section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_mod_none(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("None", "None", nullptr, 0, 0.0f, constant, false) \
    PARAM( 0, type, _,  0, mod_type,   0, "TYPE", "Type", nullptr)
