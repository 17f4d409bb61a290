/*
 * Tabulates the plucked string, where a trigger excites the string, position says where, and
 * damping governs how the vibration dies away.
 */
#pragma once
// Module type `mirel_pluk` of the osc section (the form is described in schema/module_form.h).

#include "schema/catalogue/osc/shared_rows.h"

// Type is row 0 and damping row 4; rows 1 to 3 are left to the pitch block, so its size limits the
// numbers usable here.
#define SYNTH_MODULE_osc_mirel_pluk(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Mirel PLUK", "PLUK", "Simple plucked string", 5, 12.5f, constant, false) \
    SYNTH_METAPATCH_OSC_EXPRESSION(ADDITIONAL) \
    PARAM( 0, type,     _,  0, osc_type,         0, "TYPE", "Type", nullptr) \
    SYNTH_METAPATCH_OSC_PITCH_BLOCK(PARAM) \
    PARAM( 4, damping,  F,  4, default,         64, "DAMPING", "Damping", "The amount by which the vibration is damped") \
    PARAM( 5, position, F,  5, default,         64, "POSITION", "Pluck position", "Low -> High") \
    PARAM( 6, trigger,  _,  7, trigger_source,   1, "TRIGGER", "Trigger", "A trigger used to pluck the string")
