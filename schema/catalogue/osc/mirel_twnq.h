#pragma once
// Module type `mirel_twnq` of the osc section (the form is described in schema/module_form.h).

#include "schema/catalogue/osc/shared_rows.h"

#define SYNTH_MODULE_osc_mirel_twnq(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Mirel TWNQ", "TWNQ", "Resonant noise", 25, 4.67f, constant, false) \
    SYNTH_METAPATCH_OSC_EXPRESSION(ADDITIONAL) \
    PARAM( 0, type,          _,  0, osc_type,   0, "TYPE", "Type", nullptr) \
    SYNTH_METAPATCH_OSC_PITCH_BLOCK(PARAM) \
    PARAM( 4, resonance,     F,  4, default,   64, "RESO", "Filter resonance", nullptr) \
    PARAM( 5, peak_distance, F,  5, default,   64, "PEAK", "Peak distance", nullptr)
