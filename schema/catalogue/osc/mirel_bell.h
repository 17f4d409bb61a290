/*
 * Tabulates the additive bell, a struck sound that pairs the shared pitch rows with damping,
 * inharmonicity and a trigger.
 */
#pragma once
// Module type `mirel_bell` of the osc section (the form is described in schema/module_form.h).

#include "schema/catalogue/osc/shared_rows.h"

// The trigger row has 6 in its first column but 7 in its fourth, so the two numbers must not be
// derived from each other.
#define SYNTH_MODULE_osc_mirel_bell(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Mirel BELL", "BELL", "Additive bell sound synthesizer", 9, 12.34f, constant, false) \
    SYNTH_METAPATCH_OSC_EXPRESSION(ADDITIONAL) \
    PARAM( 0, type,          _,  0, osc_type,         0, "TYPE", "Type", nullptr) \
    SYNTH_METAPATCH_OSC_PITCH_BLOCK(PARAM) \
    PARAM( 4, damping,       F,  4, default,         95, "DAMPING", "Damping", nullptr) \
    PARAM( 5, inharmonicity, F,  5, default,        127, "INHARM.", "Inharmonicity", nullptr) \
    PARAM( 6, trigger,       _,  7, trigger_source,   1, "TRIGGER", "Trigger", "A trigger used to ring the bell")
