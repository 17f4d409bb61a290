#pragma once
// Module type `mirel_bowd` of the osc section (the form is described in schema/module_form.h).

#include "schema/catalogue/osc/shared_rows.h"

#define SYNTH_MODULE_osc_mirel_bowd(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Mirel BOWD", "BOWD", "Simple bowed string", 6, 5.67f, constant, false) \
    SYNTH_METAPATCH_OSC_EXPRESSION(ADDITIONAL) \
    PARAM( 0, type,     _,  0, osc_type,   0, "TYPE", "Type", nullptr) \
    SYNTH_METAPATCH_OSC_PITCH_BLOCK(PARAM) \
    PARAM( 4, friction, F,  4, default,   64, "FRICTION", "Friction", nullptr) \
    PARAM( 5, position, F,  5, default,   64, "POSITION", "Bow position", "Low -> High")
