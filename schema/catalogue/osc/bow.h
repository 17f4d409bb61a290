#pragma once
// Module type `bow` of the osc section (the form is described in schema/module_form.h).

#include "schema/catalogue/osc/shared_rows.h"

#define SYNTH_MODULE_osc_bow(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Bow", "Bow", "Bowing noise generator", 30, 3.0f, constant, false) \
    SYNTH_METAPATCH_OSC_EXPRESSION(ADDITIONAL) \
    PARAM( 0, type,     _,  0, osc_type,   0, "TYPE", "Type", nullptr) \
    PARAM( 1, timbre,   F,  1, default,   64, "TIMBRE", "Timbre", nullptr) \
    PARAM( 2, pressure, F,  2, default,   89, "PRESSR", "Bow pressure", nullptr)
