/*
 * Tabulates a sawtooth run through a comb filter whose delay line can be transposed and fed back
 * with either sign.
 */
#pragma once
// Module type `mirel_sawcomb` of the osc section (the form is described in schema/module_form.h).

#include "schema/catalogue/osc/shared_rows.h"

// Tuning has the value type pitch_semitone, so it is handled as a transposition, while feedback is
// a default row.
#define SYNTH_MODULE_osc_mirel_sawcomb(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Mirel SAWCOMB", "SAWCOMB", "Sawtooth and tuned comb filter", 48, 4.0f, constant, false) \
    SYNTH_METAPATCH_OSC_EXPRESSION(ADDITIONAL) \
    PARAM( 0, type,     _,  0, osc_type,         0, "TYPE", "Type", nullptr) \
    SYNTH_METAPATCH_OSC_PITCH_BLOCK(PARAM) \
    PARAM( 4, tuning,   F,  4, pitch_semitone,  64, "TUNING", "Tuning", "The transposition applied to the tuned delay line") \
    PARAM( 5, feedback, F,  5, default,         64, "FEEDBK", "Delay feedback", "Negative -> Positive")
