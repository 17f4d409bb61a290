/*
 * Tabulates a noise source that plays a generated random sample, with its length, its quantization
 * and a trigger that draws a new one.
 */
#pragma once
// Module type `mirel_clkn` of the osc section (the form is described in schema/module_form.h).

#include "schema/catalogue/osc/shared_rows.h"

// First-column numbers run on without a gap, while the fourth column jumps from 5 to 7 at the
// trigger; keep both as written when adding a row.
#define SYNTH_MODULE_osc_mirel_clkn(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Mirel CLKN", "CLKN", "Random sample generator", 26, 2.34f, constant, false) \
    SYNTH_METAPATCH_OSC_EXPRESSION(ADDITIONAL) \
    PARAM( 0, type,         _,  0, osc_type,         0, "TYPE", "Type", nullptr) \
    SYNTH_METAPATCH_OSC_PITCH_BLOCK(PARAM) \
    PARAM( 4, cycle_length, F,  4, default,        121, "CYCLE", "Cycle length", "The length of the generated sample") \
    PARAM( 5, quantization, F,  5, default,         64, "BITS", "Quantization", "The quantization level") \
    PARAM( 6, trigger,      _,  7, trigger_source,   1, "TRIGGER", "Trigger", "A trigger used to select a new random sample")
