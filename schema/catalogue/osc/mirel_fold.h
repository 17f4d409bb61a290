#pragma once
// Module type `mirel_fold` of the osc section (the form is described in schema/module_form.h).

#include "schema/catalogue/osc/shared_rows.h"

#define SYNTH_MODULE_osc_mirel_fold(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Mirel FOLD", "FOLD", "Folded sine/triangle", 37, 6.34f, constant, false) \
    SYNTH_METAPATCH_OSC_EXPRESSION(ADDITIONAL) \
    PARAM( 0, type,     _,  0, osc_type,   0, "TYPE", "Type", nullptr) \
    SYNTH_METAPATCH_OSC_PITCH_BLOCK(PARAM) \
    PARAM( 4, fold,     F,  4, default,   64, "FOLD", "Folding strength", "Amplifies more so that the waveform folds back onto itself") \
    PARAM( 5, waveform, F,  5, default,   64, "WAVE", "Waveform", "Sine -> Triangle")
