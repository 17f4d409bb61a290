/*
 * Lays out the Brass oscillator as a macro that feeds its rows to callbacks chosen by the caller,
 * so one table can serve several expansions.
 */
#pragma once
// Module type `brass` of the osc section (the form is described in schema/module_form.h).

#include "schema/catalogue/osc/shared_rows.h"

// The module's own rows resume at 4 after type, which leaves 1 to 3 free for
// SYNTH_METAPATCH_OSC_PITCH_BLOCK(PARAM).
#define SYNTH_MODULE_osc_brass(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Brass", "Brass", "Brass physical model", 52, 49.0f, constant, false) \
    SYNTH_METAPATCH_OSC_EXPRESSION(ADDITIONAL) \
    PARAM( 0, type,       _,  0, osc_type,   0, "TYPE", "Type", nullptr) \
    SYNTH_METAPATCH_OSC_PITCH_BLOCK(PARAM) \
    PARAM( 4, timbre,     _,  4, default,    0, "TIMBRE", "Timbre", nullptr) \
    PARAM( 5, drive,      _,  5, default,    0, "DRIVE", "Drive", nullptr) \
    PARAM( 6, growl,      _,  6, default,    0, "GROWL", "Growl", nullptr) \
    PARAM( 7, reflection, _,  7, default,    0, "REFL", "Reflection", nullptr)
