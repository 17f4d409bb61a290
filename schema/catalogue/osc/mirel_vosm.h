/*
 * Tabulates a voice-like oscillator built from a carrier shape and two movable formants, numbered
 * second and third.
 */
#pragma once
// Module type `mirel_vosm` of the osc section (the form is described in schema/module_form.h).

#include "schema/catalogue/osc/shared_rows.h"

// The formant rows carry 32 and 96, each 32 away from 64 on opposite sides, and both are
// bidirectional; the carrier shape sits at 64.
#define SYNTH_MODULE_osc_mirel_vosm(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Mirel VOSM", "VOSM", "Voice simulator", 19, 3.67f, constant, false) \
    SYNTH_METAPATCH_OSC_EXPRESSION(ADDITIONAL) \
    PARAM( 0, type,          _,  0, osc_type,        0, "TYPE", "Type", nullptr) \
    SYNTH_METAPATCH_OSC_PITCH_BLOCK(PARAM) \
    PARAM( 4, formant2,      F,  4, bidirectional,  32, "FMT2", "Second formant", "The frequency of the second formant") \
    PARAM( 5, formant3,      F,  5, bidirectional,  96, "FMT3", "Third formant", "The frequency of the third formant") \
    PARAM( 6, carrier_shape, F,  6, default,        64, "CARRIER", "Carrier shape", "The shape of the carrier")
