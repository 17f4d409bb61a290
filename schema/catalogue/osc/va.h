#pragma once
// Module type `va` of the osc section (the form is described in schema/module_form.h).

#include "schema/catalogue/osc/shared_rows.h"

// Its load is 20/3, written as the nearest single-precision value.
#define SYNTH_MODULE_osc_va(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Virtual analog", "VA", "A virtual analog oscillator with smooth waveform transition", 33, 6.6666665f, constant, false) \
    SYNTH_METAPATCH_OSC_EXPRESSION(ADDITIONAL) \
    PARAM( 0, type,     _,  0, osc_type,      0, "TYPE", "Type", nullptr) \
    SYNTH_METAPATCH_OSC_PITCH_BLOCK(PARAM) \
    PARAM( 4, waveform, F,  4, va_waveform,   0, "WAVE", "Waveform", "The waveform to use (sine, triangle, sawtooth, square, pulse)")
