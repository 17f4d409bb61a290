/*
 * Lists the rows of the ventora oscillator type as a macro that feeds them to its user's macros,
 * with its own parameters following the shared pitch block.
 */
#pragma once
// Module type `ventora` of the osc section (the form is described in schema/module_form.h).

#include "schema/catalogue/osc/shared_rows.h"

// The constant load is 50 of the 94 units, so two such oscillators need 100 and exceed the
// processor on their own.
#define SYNTH_MODULE_osc_ventora(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Ventora", "Ventora", "Complex reed-based physical models", 4, 50.0f, constant, false) \
    SYNTH_METAPATCH_OSC_EXPRESSION(ADDITIONAL) \
    PARAM( 0, type,        _,  0, osc_type,         0, "TYPE", "Type", nullptr) \
    SYNTH_METAPATCH_OSC_PITCH_BLOCK(PARAM) \
    PARAM( 4, loss_filter, _,  4, bidirectional,   64, "LSS.FLT", "Loss filter", nullptr) \
    PARAM( 5, noise,       F,  5, default,          0, "NOISE", "Noise", nullptr) \
    PARAM( 6, growl,       _,  6, default,          0, "GROWL", "Growl", nullptr) \
    PARAM( 7, am_depth,    F,  7, bidirectional,   64, "AM.DEPTH", "AM depth", nullptr) \
    PARAM( 8, preset,      F,  8, ventora_preset,   0, "PRESET", "Preset", nullptr)
