/*
 * Tabulates a pair of hard-synced waveforms: sync sets the interval between them, balance mixes
 * master against slave, and waveform and pulse width shape the sound.
 */
#pragma once
// Module type `mirel_sync` of the osc section (the form is described in schema/module_form.h).

#include "schema/catalogue/osc/shared_rows.h"

// Sync and balance have F in the third column, while waveform and pwm have _, so pwm differs here
// from its namesake in mirel_sub, which has F.
#define SYNTH_MODULE_osc_mirel_sync(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Mirel SYNC", "SYNC", "Dual hard-synced waveforms", 38, 6.67f, constant, false) \
    SYNTH_METAPATCH_OSC_EXPRESSION(ADDITIONAL) \
    PARAM( 0, type,     _,  0, osc_type,              0, "TYPE", "Type", nullptr) \
    SYNTH_METAPATCH_OSC_PITCH_BLOCK(PARAM) \
    PARAM( 4, sync,     F,  4, default,              64, "SYNC", "Sync frequency", "The frequency interval between master and slave waveform") \
    PARAM( 5, balance,  F,  5, default,               0, "BALANCE", "Balance", "Master -> Slave") \
    PARAM( 6, waveform, _,  6, mirel_sync_waveform,   0, "WAVE", "Waveform", nullptr) \
    PARAM( 7, pwm,      _,  7, default,              64, "PWM", "Pulse width", "The proportion of time the square is \"on\" during its period")
