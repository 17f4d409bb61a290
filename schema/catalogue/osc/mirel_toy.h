#pragma once
// Module type `mirel_toy` of the osc section (the form is described in schema/module_form.h).

#include "schema/catalogue/osc/shared_rows.h"

#define SYNTH_MODULE_osc_mirel_toy(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Mirel TOY*", "TOY*", "Circuit-bent toy", 36, 3.67f, constant, false) \
    SYNTH_METAPATCH_OSC_EXPRESSION(ADDITIONAL) \
    PARAM( 0, type,         _,  0, osc_type,   0, "TYPE", "Type", nullptr) \
    SYNTH_METAPATCH_OSC_PITCH_BLOCK(PARAM) \
    PARAM( 4, clock_rate,   F,  4, default,  127, "CLK.RATE", "Clock rate", "Lo-fi -> Hi-fi") \
    PARAM( 5, bit_crushing, F,  5, default,   64, "BITCRUSH", "Bit-crushing", "Simulates glitches and short-circuits")
