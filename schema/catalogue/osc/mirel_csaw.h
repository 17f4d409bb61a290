/*
 * Tabulates a sawtooth with a notch at its rising edge, shaped by a width and a two-way depth.
 */
#pragma once
// Module type `mirel_csaw` of the osc section (the form is described in schema/module_form.h).

#include "schema/catalogue/osc/shared_rows.h"

// The token 25percent starts with a digit, so it is a preprocessing number and no identifier;
// PARAM has to paste it onto a prefix or stringize it.
#define SYNTH_MODULE_osc_mirel_csaw(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Mirel CSAW", "CSAW", "CS-80 style sawtooth with variable notch", 45, 3.3f, constant, false) \
    SYNTH_METAPATCH_OSC_EXPRESSION(ADDITIONAL) \
    PARAM( 0, type,                _,  0, osc_type,        0, "TYPE", "Type", nullptr) \
    SYNTH_METAPATCH_OSC_PITCH_BLOCK(PARAM) \
    PARAM( 4, notch_width,         F,  4, 25percent,      64, "NOTCH", "Notch width", "The width of the notch at the raising edge") \
    PARAM( 5, discontinuity_depth, F,  5, bidirectional,  64, "DEPTH", "Discontinuity depth", "Delays the rising edge in either direction, adding a discontinuity")
