/*
 * Tabulates the granular cloud oscillator, whose two own controls set how thickly grains overlap
 * and how far they are randomized.
 */
#pragma once
// Module type `mirel_clou` of the osc section (the form is described in schema/module_form.h).

#include "schema/catalogue/osc/shared_rows.h"

// Randomization carries 0 here, whereas the similar row of mirel_prtc carries 64, so the two
// tables are not copies.
#define SYNTH_MODULE_osc_mirel_clou(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Mirel CLOU", "CLOU", "Granular cloud generator", 27, 13.34f, constant, false) \
    SYNTH_METAPATCH_OSC_EXPRESSION(ADDITIONAL) \
    PARAM( 0, type,          _,  0, osc_type,   0, "TYPE", "Type", nullptr) \
    SYNTH_METAPATCH_OSC_PITCH_BLOCK(PARAM) \
    PARAM( 4, density,       F,  4, default,   64, "DENSITY", "Grain density/overlap", "The density and overlap of the grains") \
    PARAM( 5, randomization, F,  5, default,    0, "RANDOM", "Grain randomization", "The amount of randomization of the grains")
