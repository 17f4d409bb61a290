/*
 * Tabulates the reed oscillator, whose type name is melodica but whose visible name is Free Reed,
 * so a search for one misses the other.
 */
#pragma once
// Module type `melodica` of the osc section (the form is described in schema/module_form.h).

#include "schema/catalogue/osc/shared_rows.h"

// The MODULE row pairs 0.0f with computed, where most osc tables give a nonzero figure with
// constant, so do not read the zero as a measured value.
#define SYNTH_MODULE_osc_melodica(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Free Reed", "FreeRd", "Free-reed aerophone model", 53, 0.0f, computed, false) \
    SYNTH_METAPATCH_OSC_EXPRESSION(ADDITIONAL) \
    PARAM( 0, type,         _,  0, osc_type,         0, "TYPE", "Type", nullptr) \
    SYNTH_METAPATCH_OSC_PITCH_BLOCK(PARAM) \
    PARAM( 4, timbre,       F,  4, default,         64, "TIMBRE", "Timbre", nullptr) \
    PARAM( 5, color,        F,  5, default,         64, "COLOR", "Color", nullptr) \
    PARAM( 6, oversampling, _,  6, boolean,          1, "OVERSPL", "Oversampling", "Whether to use oversampling to improve the sound quality") \
    PARAM( 7, trigger,      _,  7, trigger_source,   1, "TRIGGER", "Note trigger", "The trigger used to signal note changes")
