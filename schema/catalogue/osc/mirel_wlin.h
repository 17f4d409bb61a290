#pragma once
// Module type `mirel_wlin` of the osc section (the form is described in schema/module_form.h).

#include "schema/catalogue/osc/shared_rows.h"

#define SYNTH_MODULE_osc_mirel_wlin(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Mirel WLIN", "WLIN", "Interpolated wavetable synthesizer", 43, 4.67f, constant, false) \
    SYNTH_METAPATCH_OSC_EXPRESSION(ADDITIONAL) \
    PARAM( 0, type,      _,  0, osc_type,   0, "TYPE", "Type", nullptr) \
    SYNTH_METAPATCH_OSC_PITCH_BLOCK(PARAM) \
    PARAM( 4, wavetable, F,  4, default,   64, "WAVETBL", "Wavetable", "Selects the current wavetable") \
    PARAM( 5, lerp,      F,  5, default,   64, "LERP", "Interpolation", "The interpolation method used for playback")
