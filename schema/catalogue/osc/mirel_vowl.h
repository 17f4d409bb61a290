/*
 * Tabulates the speech oscillator, which joins steady vowel controls with a consonant that sounds
 * when its trigger fires.
 */
#pragma once
// Module type `mirel_vowl` of the osc section (the form is described in schema/module_form.h).

#include "schema/catalogue/osc/shared_rows.h"

// The consonant and its length matter just when the trigger fires, according to their help texts.
// That trigger is row 8 in the first column but 11 in the fourth, which leaves 8, 9 and 10 unused
// in the fourth.
#define SYNTH_MODULE_osc_mirel_vowl(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Mirel VOWL", "VOWL", "Early speech synthesizer", 20, 4.34f, constant, false) \
    SYNTH_METAPATCH_OSC_EXPRESSION(ADDITIONAL) \
    PARAM( 0, type,             _,  0, osc_type,         0, "TYPE", "Type", nullptr) \
    SYNTH_METAPATCH_OSC_PITCH_BLOCK(PARAM) \
    PARAM( 4, vowel,            F,  4, default,         64, "VOWEL", "Vowel", "A -> E -> I -> O -> U") \
    PARAM( 5, age,              F,  5, default,         64, "AGE", "Age", "Old -> Young") \
    PARAM( 6, consonant,        F,  6, default,          0, "CONSON.", "Consonant", "The shape of the consonant to be produced when triggered") \
    PARAM( 7, consonant_length, F,  7, default,          0, "CONS.LEN", "Consonant length", "The duration of a consonant when triggered") \
    PARAM( 8, trigger,          _, 11, trigger_source,   1, "CNS.TRIG", "Consonant trigger", "A trigger used to produce a consonant")
