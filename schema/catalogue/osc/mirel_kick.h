/*
 * Tabulates the 808-style kick, with decay and tone as its own controls and a trigger that starts
 * the sound.
 */
#pragma once
// Module type `mirel_kick` of the osc section (the form is described in schema/module_form.h).

#include "schema/catalogue/osc/shared_rows.h"

// The trigger's fourth column is 7 and not 6, so code that needs that number must read it from the
// row.
#define SYNTH_MODULE_osc_mirel_kick(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Mirel KICK", "KICK", "808-style kick drum", 11, 6.34f, constant, false) \
    SYNTH_METAPATCH_OSC_EXPRESSION(ADDITIONAL) \
    PARAM( 0, type,    _,  0, osc_type,         0, "TYPE", "Type", nullptr) \
    SYNTH_METAPATCH_OSC_PITCH_BLOCK(PARAM) \
    PARAM( 4, decay,   F,  4, default,         64, "DECAY", "Resonant decay", nullptr) \
    PARAM( 5, tone,    F,  5, default,         64, "TONE", "Tone", nullptr) \
    PARAM( 6, trigger, _,  7, trigger_source,   1, "TRIGGER", "Trigger", "A trigger used to produce a kick sound")
