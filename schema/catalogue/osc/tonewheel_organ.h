/*
 * Lists the rows of the drawbar organ oscillator type as a macro that feeds them to its user's
 * macros. The shared pitch block comes first, then the level and preset rows, then nine drawbar
 * rows ordered from the lowest to the highest harmonic.
 */
#pragma once
// Module type `tonewheel_organ` of the osc section (the form is described in schema/module_form.h).

#include "schema/catalogue/osc/shared_rows.h"

// Drawbar k sits at parameter 9 + k, so drawbar5 is parameter 14. The labels are pipe lengths in
// feet, and 8 divided by the length gives the harmonic: 2' is the 4th and 1.3/5' (1 3/5) the 5th.
// Each row but the last must end in a backslash, and a // comment inside the macro would swallow
// the rows after it, because lines are joined before comments are removed.
#define SYNTH_MODULE_osc_tonewheel_organ(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Drawbar organ", "ORGAN", "Classic drawbar organ sound", 34, 21.0f, constant, false) \
    SYNTH_METAPATCH_OSC_EXPRESSION(ADDITIONAL) \
    PARAM( 0, type,        _,  0, osc_type,                  0, "TYPE", "Type", nullptr) \
    SYNTH_METAPATCH_OSC_PITCH_BLOCK(PARAM) \
    PARAM( 4, gain,        _,  4, default,                  95, "GAIN", "Gain", nullptr) \
    PARAM( 5, click_level, F,  5, default,                  32, "CLICK", "Key click level", nullptr) \
    PARAM( 6, perc_level,  F,  6, bidirectional,            95, "PERC", "Percussion level", nullptr) \
    PARAM( 7, preset,      F,  7, default,                  64, "PRESET", "Preset", nullptr) \
    PARAM( 8, mix,         F,  8, default,                   0, "MIX", "Preset/custom mix", nullptr) \
    PARAM( 9, drawbar0,    _,  9, tonewheel_organ_drawbar,   0, "16'", "Sub-fundamental", "The drawbar controlling the amplitude of the sub-fundamental harmonic") \
    PARAM(10, drawbar1,    _, 10, tonewheel_organ_drawbar,   0, "5.1/3'", "Sub-third", "The drawbar controlling the amplitude of the harmonic at a fifth") \
    PARAM(11, drawbar2,    _, 11, tonewheel_organ_drawbar, 127, "8'", "Fundamental", "The drawbar controlling the amplitude of the fundamental harmonic") \
    PARAM(12, drawbar3,    _, 12, tonewheel_organ_drawbar,   0, "4'", "2nd harmonic", "The drawbar controlling the amplitude of the second harmonic") \
    PARAM(13, drawbar4,    _, 13, tonewheel_organ_drawbar,   0, "2.2/3'", "3rd harmonic", "The drawbar controlling the amplitude of the third harmonic") \
    PARAM(14, drawbar5,    _, 14, tonewheel_organ_drawbar,  64, "2'", "4th harmonic", "The drawbar controlling the amplitude of the fourth harmonic") \
    PARAM(15, drawbar6,    _, 15, tonewheel_organ_drawbar,   0, "1.3/5'", "5th harmonic", "The drawbar controlling the amplitude of the fifth harmonic") \
    PARAM(16, drawbar7,    _, 16, tonewheel_organ_drawbar,   0, "1.1/3'", "6th harmonic", "The drawbar controlling the amplitude of the sixth harmonic") \
    PARAM(17, drawbar8,    _, 17, tonewheel_organ_drawbar,   0, "1'", "8th harmonic", "The drawbar controlling the amplitude of the eighth harmonic")
