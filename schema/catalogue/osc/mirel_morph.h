/*
 * Tabulates an oscillator that sweeps through four waveforms with one control and colours the
 * result with a second.
 */
#pragma once
// Module type `mirel_morph` of the osc section (the form is described in schema/module_form.h).

#include "schema/catalogue/osc/shared_rows.h"

// Waveform is a plain default row with a continuous sweep, unlike mirel_sync or mirel_x3, where
// the same name picks from a dedicated value type.
#define SYNTH_MODULE_osc_mirel_morph(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Mirel MORPH", "MORPH", "Kobol-style variable waveform (triangle, sawtooth, square, pulse)", 46, 7.0f, constant, false) \
    SYNTH_METAPATCH_OSC_EXPRESSION(ADDITIONAL) \
    PARAM( 0, type,     _,  0, osc_type,   0, "TYPE", "Type", nullptr) \
    SYNTH_METAPATCH_OSC_PITCH_BLOCK(PARAM) \
    PARAM( 4, waveform, F,  4, default,   64, "WAVE", "Waveform", "Triangle -> Sawtooth -> Square -> Pulse") \
    PARAM( 5, tone,     F,  5, default,   64, "TONE", "Tone", "Applies low-pass filtering and distortion")
