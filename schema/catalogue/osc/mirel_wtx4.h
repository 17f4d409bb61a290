#pragma once
// Module type `mirel_wtx4` of the osc section (the form is described in schema/module_form.h).

#include "schema/catalogue/osc/shared_rows.h"

#define SYNTH_MODULE_osc_mirel_wtx4(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Mirel WTx4", "WTx4", "Four-voice wavetable synthesizer", 44, 7.67f, constant, false) \
    SYNTH_METAPATCH_OSC_EXPRESSION(ADDITIONAL) \
    PARAM( 0, type,  _,  0, osc_type,   0, "TYPE", "Type", nullptr) \
    SYNTH_METAPATCH_OSC_PITCH_BLOCK(PARAM) \
    PARAM( 4, morph, F,  4, default,   64, "MORPH", "Morph", "Morphs through wavetables") \
    PARAM( 5, chord, F,  5, default,    0, "CHORD", "Detune/chord", "Detunes the oscillators or selects a fixed chord")
