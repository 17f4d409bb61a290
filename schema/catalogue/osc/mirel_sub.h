/*
 * Tabulates an oscillator that adds a lower octave to its main waveform, with pulse width and
 * waveform choice.
 */
#pragma once
// Module type `mirel_sub` of the osc section (the form is described in schema/module_form.h).

#include "schema/catalogue/osc/shared_rows.h"

// The sub control has two active sides around a silent middle, according to its help text, so its
// low end is the -2 octave side and not silence.
#define SYNTH_MODULE_osc_mirel_sub(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Mirel SUB", "SUB", "Waveform with sub-oscillator", 3, 4.0f, constant, false) \
    SYNTH_METAPATCH_OSC_EXPRESSION(ADDITIONAL) \
    PARAM( 0, type,     _,  0, osc_type,             0, "TYPE", "Type", nullptr) \
    SYNTH_METAPATCH_OSC_PITCH_BLOCK(PARAM) \
    PARAM( 4, pwm,      F,  4, default,             64, "PWM", "Pulse width", "The proportion of time the square is \"on\" during its period") \
    PARAM( 5, sub,      F,  5, default,              0, "SUB", "Sub-oscillator", "-2 octaves -> No sub -> -1 octave") \
    PARAM( 6, waveform, F,  6, mirel_sub_waveform,   0, "WAVE", "Waveform", nullptr)
