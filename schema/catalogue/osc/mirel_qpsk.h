/*
 * Tabulates a noise source that imitates a data transmission, with a trigger that begins a new
 * frame.
 */
#pragma once
// Module type `mirel_qpsk` of the osc section (the form is described in schema/module_form.h).

#include "schema/catalogue/osc/shared_rows.h"

// Modulation carries 0 while baud rate carries 64; the trigger again skips a number, with 6 in the
// first column and 7 in the fourth.
#define SYNTH_MODULE_osc_mirel_qpsk(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Mirel QPSK", "QPSK", "Telecommunication data generator", 29, 3.0f, constant, false) \
    SYNTH_METAPATCH_OSC_EXPRESSION(ADDITIONAL) \
    PARAM( 0, type,       _,  0, osc_type,         0, "TYPE", "Type", nullptr) \
    SYNTH_METAPATCH_OSC_PITCH_BLOCK(PARAM) \
    PARAM( 4, baud_rate,  F,  4, default,         64, "BAUD", "Baud rate", nullptr) \
    PARAM( 5, modulation, F,  5, default,          0, "MOD", "Data modulation", nullptr) \
    PARAM( 6, trigger,    _,  7, trigger_source,   1, "TRIGGER", "Trigger", "A trigger used to start a new data frame")
