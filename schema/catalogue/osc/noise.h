#pragma once
// Module type `noise` of the osc section (the form is described in schema/module_form.h).

#include "schema/catalogue/osc/shared_rows.h"

#define SYNTH_MODULE_osc_noise(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("White noise", "Noise", "A simple white noise generator.", 23, 1.34f, constant, false) \
    SYNTH_METAPATCH_OSC_EXPRESSION(ADDITIONAL) \
    PARAM( 0, type, _,  0, osc_type,   0, "TYPE", "Type", nullptr)
