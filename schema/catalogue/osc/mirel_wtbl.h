#pragma once
// Module type `mirel_wtbl` of the osc section (the form is described in schema/module_form.h).

#include "schema/catalogue/osc/shared_rows.h"

#define SYNTH_MODULE_osc_mirel_wtbl(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Mirel WTBL", "WTBL", "Wavetable synthesizer", 41, 3.67f, constant, false) \
    SYNTH_METAPATCH_OSC_EXPRESSION(ADDITIONAL) \
    PARAM( 0, type,      _,  0, osc_type,               0, "TYPE", "Type", nullptr) \
    SYNTH_METAPATCH_OSC_PITCH_BLOCK(PARAM) \
    PARAM( 4, sweep,     F,  4, default,               64, "SWEEP", "Sweep", "Travels through the selected wavetable") \
    PARAM( 5, wavetable, F,  5, mirel_wtbl_wavetable,   0, "WAVETBL", "Wavetable", "Selects the current wavetable")
