/*
 * Tabulates the additive oscillator, in which one control places the central harmonic and the
 * other spreads energy around it.
 */
#pragma once
// Module type `mirel_harm` of the osc section (the form is described in schema/module_form.h).

#include "schema/catalogue/osc/shared_rows.h"

// Bandwidth is bidirectional while frequency is default, so callbacks keyed on the value type
// handle the two differently although both carry 64.
#define SYNTH_MODULE_osc_mirel_harm(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Mirel HARM", "HARM", "Additive synthesizer", 22, 14.0f, constant, false) \
    SYNTH_METAPATCH_OSC_EXPRESSION(ADDITIONAL) \
    PARAM( 0, type,      _,  0, osc_type,        0, "TYPE", "Type", nullptr) \
    SYNTH_METAPATCH_OSC_PITCH_BLOCK(PARAM) \
    PARAM( 4, frequency, F,  4, default,        64, "FREQ", "Central frequency", "The frequency of the central harmonic") \
    PARAM( 5, bandwidth, F,  5, bidirectional,  64, "BW", "Bandwidth", "The distribution of harmonics and presence of the fundamental")
