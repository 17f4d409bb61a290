#pragma once
// Module type `mirel_sawsqr` of the osc section (the form is described in schema/module_form.h).

#include "schema/catalogue/osc/shared_rows.h"

#define SYNTH_MODULE_osc_mirel_sawsqr(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Mirel SAWSQR", "SAWSQR", "Blends sawtooth and square wave", 47, 4.34f, constant, false) \
    SYNTH_METAPATCH_OSC_EXPRESSION(ADDITIONAL) \
    PARAM( 0, type,     _,  0, osc_type,   0, "TYPE", "Type", nullptr) \
    SYNTH_METAPATCH_OSC_PITCH_BLOCK(PARAM) \
    PARAM( 4, timbre,   F,  4, default,   64, "TIMBRE", "Timbre", "Controls saw dephasing and square PWM") \
    PARAM( 5, waveform, F,  5, default,   64, "WAVE", "Waveform", "Sawtooth -> Square")
