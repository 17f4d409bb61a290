/*
 * Lists the rows of the strike oscillator type as a macro that hands each one to the MODULE,
 * ADDITIONAL and PARAM macros its user passes in.
 */
#pragma once
// Module type `strike` of the osc section (the form is described in schema/module_form.h).

#include "schema/catalogue/osc/shared_rows.h"

// Without the pitch block, parameters 1 to 3 hold this type's own settings.
#define SYNTH_MODULE_osc_strike(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Strike", "Strike", "Percussive noise generator", 32, 4.67f, constant, false) \
    SYNTH_METAPATCH_OSC_EXPRESSION(ADDITIONAL) \
    PARAM( 0, type,    _,  0, osc_type,         0, "TYPE", "Type", nullptr) \
    PARAM( 1, timbre,  F,  1, default,         64, "TIMBRE", "Timbre", nullptr) \
    PARAM( 2, mallet,  F,  2, default,         64, "MALLET", "Mallet type", "The kind of percussive noise generated (samples, impulses, bouncing particles)") \
    PARAM( 3, trigger, _,  3, trigger_source,   1, "TRIGGER", "Trigger", "A trigger used to produce the noise")
