#pragma once
// Module type `mirel_buzz` of the osc section (the form is described in schema/module_form.h).

#include "schema/catalogue/osc/shared_rows.h"

#define SYNTH_MODULE_osc_mirel_buzz(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Mirel BUZZ", "BUZZ", "One to many sine waves", 18, 4.0f, constant, false) \
    SYNTH_METAPATCH_OSC_EXPRESSION(ADDITIONAL) \
    PARAM( 0, type,     _,  0, osc_type,     0, "TYPE", "Type", nullptr) \
    SYNTH_METAPATCH_OSC_PITCH_BLOCK(PARAM) \
    PARAM( 4, waveform, F,  4, default,     64, "WAVE", "Waveform", "Single sine -> Many sines") \
    PARAM( 5, detune,   F,  5, pitch_fine,  64, "DETUNE", "Detune", "The amount of space between each sine wave")
