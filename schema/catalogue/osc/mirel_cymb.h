#pragma once
// Module type `mirel_cymb` of the osc section (the form is described in schema/module_form.h).

#include "schema/catalogue/osc/shared_rows.h"

#define SYNTH_MODULE_osc_mirel_cymb(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Mirel CYMB", "CYMB", "808-style cymbal", 12, 7.0f, constant, false) \
    SYNTH_METAPATCH_OSC_EXPRESSION(ADDITIONAL) \
    PARAM( 0, type,   _,  0, osc_type,   0, "TYPE", "Type", nullptr) \
    SYNTH_METAPATCH_OSC_PITCH_BLOCK(PARAM) \
    PARAM( 4, filter, F,  4, default,   64, "FILTER", "Filter", "The cutoff of the filters applied to the signal") \
    PARAM( 5, tone,   F,  5, default,   64, "TONE", "Tone", nullptr)
