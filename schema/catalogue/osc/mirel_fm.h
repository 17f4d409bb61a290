/*
 * Tabulates the sine FM oscillator: index and ratio shape the modulation, while topology picks how
 * feedback runs between the two operators.
 */
#pragma once
// Module type `mirel_fm` of the osc section (the form is described in schema/module_form.h).

#include "schema/catalogue/osc/shared_rows.h"

// Topology uses a value type of its own, mirel_fm_topology, and has _ where index and ratio have
// F; a callback that branches on the third column treats it differently from them.
#define SYNTH_MODULE_osc_mirel_fm(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Mirel FM", "FM", "Two-operator Sine FM synthesizer", 49, 3.0f, constant, false) \
    SYNTH_METAPATCH_OSC_EXPRESSION(ADDITIONAL) \
    PARAM( 0, type,              _,  0, osc_type,            0, "TYPE", "Type", nullptr) \
    SYNTH_METAPATCH_OSC_PITCH_BLOCK(PARAM) \
    PARAM( 4, modulation_index,  F,  4, default,            64, "MOD.IDX", "Modulation index", "The amount of modulation of the carrier phase") \
    PARAM( 5, harmonicity_ratio, F,  5, default,            64, "RATIO", "Harmonicity ratio", "The relative frequency interval between modulator and carrier") \
    PARAM( 6, topology,          _,  6, mirel_fm_topology,   0, "TOPOLOGY", "Operator topology", "The arrangement of the feedback paths between modulator and carrier")
