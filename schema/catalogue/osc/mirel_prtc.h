/*
 * Tabulates the particle noise source, built like mirel_clou around a density control and a
 * randomization control.
 */
#pragma once
// Module type `mirel_prtc` of the osc section (the form is described in schema/module_form.h).

#include "schema/catalogue/osc/shared_rows.h"

// There is no trigger row, so the first and fourth columns agree on the module's own rows: 4 and
// 4, then 5 and 5.
#define SYNTH_MODULE_osc_mirel_prtc(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Mirel PRTC", "PRTC", "Particle system simulator", 28, 5.34f, constant, false) \
    SYNTH_METAPATCH_OSC_EXPRESSION(ADDITIONAL) \
    PARAM( 0, type,          _,  0, osc_type,   0, "TYPE", "Type", nullptr) \
    SYNTH_METAPATCH_OSC_PITCH_BLOCK(PARAM) \
    PARAM( 4, density,       F,  4, default,   64, "DENSITY", "Particle density/overlap", "The density and overlap of the particles") \
    PARAM( 5, randomization, F,  5, default,   64, "RANDOM", "Particle randomization", "The amount of randomization of the particles")
