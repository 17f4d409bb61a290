#pragma once
// Module type `mirel_wmap` of the osc section (the form is described in schema/module_form.h).

#include "schema/catalogue/osc/shared_rows.h"

#define SYNTH_MODULE_osc_mirel_wmap(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Mirel WMAP", "WMAP", "2D wavetable synthesizer", 42, 4.34f, constant, false) \
    SYNTH_METAPATCH_OSC_EXPRESSION(ADDITIONAL) \
    PARAM( 0, type, _,  0, osc_type,   0, "TYPE", "Type", nullptr) \
    SYNTH_METAPATCH_OSC_PITCH_BLOCK(PARAM) \
    PARAM( 4, xpos, F,  4, default,   64, "X", "X scanning", "The horizontal position in the grid") \
    PARAM( 5, ypos, F,  5, default,   64, "Y", "Y scanning", "The vertical position in the grid")
