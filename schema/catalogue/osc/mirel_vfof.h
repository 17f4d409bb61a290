#pragma once
// Module type `mirel_vfof` of the osc section (the form is described in schema/module_form.h).

#include "schema/catalogue/osc/shared_rows.h"

#define SYNTH_MODULE_osc_mirel_vfof(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Mirel VFOF", "VFOF", "FoF vowel simulator", 21, 8.67f, constant, false) \
    SYNTH_METAPATCH_OSC_EXPRESSION(ADDITIONAL) \
    PARAM( 0, type,  _,  0, osc_type,   0, "TYPE", "Type", nullptr) \
    SYNTH_METAPATCH_OSC_PITCH_BLOCK(PARAM) \
    PARAM( 4, vowel, F,  4, default,   64, "VOWEL", "Vowel", "A -> E -> I -> O -> U") \
    PARAM( 5, age,   F,  5, default,   64, "AGE", "Age", "Old -> Young")
