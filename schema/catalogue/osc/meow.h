/*
 * Tabulates the two-operator saw FM oscillator; code refers to it as meow, while the user sees Saw
 * FM.
 */
#pragma once
// Module type `meow` of the osc section (the form is described in schema/module_form.h).

#include "schema/catalogue/osc/shared_rows.h"

// Expanding this macro also expands the two shared SYNTH_METAPATCH_OSC rows, so a change in
// shared_rows.h reaches this module without an edit here.
#define SYNTH_MODULE_osc_meow(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Saw FM", "SawFM", "Two-operator Saw FM synthesiser", 50, 5.0f, constant, false) \
    SYNTH_METAPATCH_OSC_EXPRESSION(ADDITIONAL) \
    PARAM( 0, type,      _,  0, osc_type,   0, "TYPE", "Type", nullptr) \
    SYNTH_METAPATCH_OSC_PITCH_BLOCK(PARAM) \
    PARAM( 4, index,     F,  4, default,    0, "MOD", "Modulation", "The amount of modulation") \
    PARAM( 5, feedback,  F,  5, default,    0, "FEEDBK", "Feedback", "The amount of feedback") \
    PARAM( 6, crossfade, F,  6, default,   64, "XFADE", "Crossfade", "The amount of crossfade (left: saw alone, right: two-operator saw FM)")
