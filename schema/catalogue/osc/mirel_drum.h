/*
 * Tabulates the additive metal drum, which shares its layout with mirel_bell but offers brightness
 * in place of inharmonicity.
 */
#pragma once
// Module type `mirel_drum` of the osc section (the form is described in schema/module_form.h).

#include "schema/catalogue/osc/shared_rows.h"

// As in the other struck Mirel models, the trigger is row 6 with 7 in the fourth column, which
// leaves 6 unused in that column.
#define SYNTH_MODULE_osc_mirel_drum(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Mirel DRUM", "DRUM", "Additive metal drum synthesizer", 10, 12.0f, constant, false) \
    SYNTH_METAPATCH_OSC_EXPRESSION(ADDITIONAL) \
    PARAM( 0, type,       _,  0, osc_type,         0, "TYPE", "Type", nullptr) \
    SYNTH_METAPATCH_OSC_PITCH_BLOCK(PARAM) \
    PARAM( 4, damping,    F,  4, default,         95, "DAMPING", "Damping", nullptr) \
    PARAM( 5, brightness, F,  5, default,         64, "BRIGHT", "Brightness", nullptr) \
    PARAM( 6, trigger,    _,  7, trigger_source,   1, "TRIGGER", "Trigger", "A trigger used to strike the drum")
