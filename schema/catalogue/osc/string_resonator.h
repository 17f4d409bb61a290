/*
 * Lists the rows of the string resonator oscillator type as a macro that feeds them to its user's
 * macros. The load is `computed`, so it comes from a function reading the slot's bytes, not from
 * the 0.0f here.
 */
#pragma once
// Module type `string_resonator` of the osc section (the form is described in schema/module_form.h).

#include "schema/catalogue/osc/shared_rows.h"

// The pitch block takes parameters 1 to 3, so the type's own rows start at 4. In the trigger row
// the first and fourth columns differ (9 and 11), so one cannot be derived from the other.
#define SYNTH_MODULE_osc_string_resonator(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("String resonator", "String", "Vibrating string simulator", 2, 0.0f, computed, false) \
    SYNTH_METAPATCH_OSC_EXPRESSION(ADDITIONAL) \
    PARAM( 0, type,       _,  0, osc_type,                       0, "TYPE", "Type", nullptr) \
    SYNTH_METAPATCH_OSC_PITCH_BLOCK(PARAM) \
    PARAM( 4, structure,  F,  4, default,                        0, "STRUCT", "Structure", "Accentuates the non-linear response of the string") \
    PARAM( 5, brightness, F,  5, default,                      127, "BRIGHT", "Brightness", "The type of material used to excite the string") \
    PARAM( 6, damping,    F,  6, default,                       64, "DAMPING", "Damping", "The amount of damping on the string, making the sound decay slower or faster") \
    PARAM( 7, position,   F,  7, default,                       64, "POSITION", "Position", "The position of the excitation point on the string") \
    PARAM( 8, voices,     _,  8, string_resonator_voice_count,   1, "VOICES", "Voice count", "The number of voices") \
    PARAM( 9, trigger,    _, 11, trigger_source,                 1, "TRIGGER", "Trigger", "A trigger used to excite the resonator")
