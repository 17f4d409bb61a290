/*
 * Tabulates the seven-sawtooth swarm, in which one control spreads the voices and another thins
 * the low end.
 */
#pragma once
// Module type `mirel_sawswarm` of the osc section (the form is described in schema/module_form.h).

#include "schema/catalogue/osc/shared_rows.h"

// Detune is of type default here, although mirel_buzz uses pitch_fine for its row of that name, so
// equal names do not imply equal units.
#define SYNTH_MODULE_osc_mirel_sawswarm(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Mirel SAWSWARM", "SAWSWARM", "Seven detuned sawtooths", 40, 7.34f, constant, false) \
    SYNTH_METAPATCH_OSC_EXPRESSION(ADDITIONAL) \
    PARAM( 0, type,   _,  0, osc_type,   0, "TYPE", "Type", nullptr) \
    SYNTH_METAPATCH_OSC_PITCH_BLOCK(PARAM) \
    PARAM( 4, detune, F,  4, default,   64, "DETUNE", "Detune amount", "The amount of detuning between each sawtooth") \
    PARAM( 5, filter, F,  5, default,   64, "FILTER", "High-pass filter", "The amount of high-pass filtering applied on the resulting sound")
