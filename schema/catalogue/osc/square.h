#pragma once
// Module type `square` of the osc section (the form is described in schema/module_form.h).

#include "schema/catalogue/osc/shared_rows.h"

#define SYNTH_MODULE_osc_square(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Square wave", "Square", "Harsh, rich tone with many odd harmonics", 16, 3.0f, constant, false) \
    SYNTH_METAPATCH_OSC_EXPRESSION(ADDITIONAL) \
    PARAM( 0, type,        _,  0, osc_type,   0, "TYPE", "Type", nullptr) \
    SYNTH_METAPATCH_OSC_PITCH_BLOCK(PARAM) \
    PARAM( 4, pulse_width, F,  4, default,   64, "PWM", "Pulse width", "The proportion of time the square is \"on\" during its period")
