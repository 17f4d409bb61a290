#pragma once
// Module type `wind` of the osc section (the form is described in schema/module_form.h).

#include "schema/catalogue/osc/shared_rows.h"

#define SYNTH_MODULE_osc_wind(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Wind", "Wind", "Wind noise generator", 31, 5.34f, constant, false) \
    SYNTH_METAPATCH_OSC_EXPRESSION(ADDITIONAL) \
    PARAM( 0, type,   _,  0, osc_type,   0, "TYPE", "Type", nullptr) \
    PARAM( 1, timbre, F,  1, default,   64, "TIMBRE", "Timbre", nullptr) \
    PARAM( 2, color,  F,  2, default,   64, "COLOR", "Color", nullptr) \
    PARAM( 3, flow,   F,  3, default,   64, "FLOW", "Flow", nullptr)
