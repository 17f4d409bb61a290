#pragma once
// Module type `replicant` of the osc section (the form is described in schema/module_form.h).

#include "schema/catalogue/osc/shared_rows.h"

#define SYNTH_MODULE_osc_replicant(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Replicant", "Replica", "A copy of the previous oscillator", 35, 0.0f, constant, false) \
    SYNTH_METAPATCH_OSC_EXPRESSION(ADDITIONAL) \
    PARAM( 0, type, _,  0, osc_type,   0, "TYPE", "Type", nullptr) \
    SYNTH_METAPATCH_OSC_PITCH_BLOCK(PARAM)
