#pragma once
// Module type `mirel_flut` of the osc section (the form is described in schema/module_form.h).

#include "schema/catalogue/osc/shared_rows.h"

#define SYNTH_MODULE_osc_mirel_flut(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Mirel FLUT", "FLUT", "Simple flute", 8, 5.34f, constant, false) \
    SYNTH_METAPATCH_OSC_EXPRESSION(ADDITIONAL) \
    PARAM( 0, type,     _,  0, osc_type,   0, "TYPE", "Type", nullptr) \
    SYNTH_METAPATCH_OSC_PITCH_BLOCK(PARAM) \
    PARAM( 4, pressure, F,  4, default,    0, "PRESSR", "Air pressure", nullptr) \
    PARAM( 5, geometry, F,  5, default,   64, "GEOM", "Instrument geometry", "Determines how the instrument's body acts on the resulting timbre")
