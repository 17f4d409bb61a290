/*
 * Tabulates a phase-distortion oscillator that imitates a filter, so cutoff and mode describe the
 * simulated filter and not a separate stage.
 */
#pragma once
// Module type `mirel_zpdf` of the osc section (the form is described in schema/module_form.h).

#include "schema/catalogue/osc/shared_rows.h"

// Mode takes its choices from mirel_zpdf_mode and has _ in the third column, whereas waveform is a
// continuous default row with F.
#define SYNTH_MODULE_osc_mirel_zpdf(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Mirel ZPDF", "ZPDF", "CZ-style phase-distorted waveform", 51, 5.34f, constant, false) \
    SYNTH_METAPATCH_OSC_EXPRESSION(ADDITIONAL) \
    PARAM( 0, type,     _,  0, osc_type,          0, "TYPE", "Type", nullptr) \
    SYNTH_METAPATCH_OSC_PITCH_BLOCK(PARAM) \
    PARAM( 4, cutoff,   F,  4, default,          64, "CUTOFF", "Filter cutoff", "The frequency cutoff of the filter") \
    PARAM( 5, waveform, F,  5, default,          64, "WAVE", "Waveform", "Sawtooth -> Square -> Triangle") \
    PARAM( 6, mode,     _,  6, mirel_zpdf_mode,   0, "MODE", "Filter mode", "The type of filter simulated using phase distortion")
