/*
 * Tabulates the triple oscillator, whose second and third voices are pitched relative to the note.
 */
#pragma once
// Module type `mirel_x3` of the osc section (the form is described in schema/module_form.h).

#include "schema/catalogue/osc/shared_rows.h"

// Pitch 2 and pitch 3 carry 52 and 76, which lie 12 below and 12 above 64. Like melodica, the
// MODULE row pairs 0.0f with computed.
#define SYNTH_MODULE_osc_mirel_x3(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Mirel X3", "X3", "Triple oscillator", 39, 0.0f, computed, false) \
    SYNTH_METAPATCH_OSC_EXPRESSION(ADDITIONAL) \
    PARAM( 0, type,     _,  0, osc_type,            0, "TYPE", "Type", nullptr) \
    SYNTH_METAPATCH_OSC_PITCH_BLOCK(PARAM) \
    PARAM( 4, pitch2,   F,  4, pitch_semitone,     52, "PITCH2", "Pitch 2", "The relative pitch of the second oscillator") \
    PARAM( 5, pitch3,   F,  5, pitch_semitone,     76, "PITCH3", "Pitch 3", "The relative pitch of the third oscillator") \
    PARAM( 6, waveform, _,  6, mirel_x3_waveform,   0, "WAVE", "Waveform", nullptr)
