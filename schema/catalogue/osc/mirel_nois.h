#pragma once
// Module type `mirel_nois` of the osc section (the form is described in schema/module_form.h).

#include "schema/catalogue/osc/shared_rows.h"

#define SYNTH_MODULE_osc_mirel_nois(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Mirel NOIS", "NOIS", "Filtered noise", 24, 3.67f, constant, false) \
    SYNTH_METAPATCH_OSC_EXPRESSION(ADDITIONAL) \
    PARAM( 0, type,      _,  0, osc_type,   0, "TYPE", "Type", nullptr) \
    SYNTH_METAPATCH_OSC_PITCH_BLOCK(PARAM) \
    PARAM( 4, resonance, F,  4, default,  127, "RESO", "Filter resonance", nullptr) \
    PARAM( 5, mode,      F,  5, default,   64, "FILTER", "Filter mode", "Cross-fades between the low-pass and high-pass outputs of the filter")
