#pragma once
// Module type `hexadecimal_sequencer` of the mod section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_mod_hexadecimal_sequencer(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Hex sequencer", "HEXSEQ", "Generate rhythms from hexadecimal numbers", 42, 0.125f, constant, false) \
    PARAM( 0, type,          _,  0, mod_type,                      0, "TYPE", "Type", nullptr) \
    PARAM( 1, part1,         _,  1, hexadecimal_sequencer_digit,  80, "DIGIT0", "Digit 0", "A digit of the hexadecimal number") \
    PARAM( 2, part2,         _,  2, hexadecimal_sequencer_digit,   0, "DIGIT1", "Digit 1", "A digit of the hexadecimal number") \
    PARAM( 3, trigger,       _,  3, trigger_source,               16, "TRIGGER", "Trigger", "A trigger used to advance to the next step in the sequence") \
    PARAM( 4, part3,         _,  4, hexadecimal_sequencer_digit,   0, "DIGIT2", "Digit 2", "A digit of the hexadecimal number") \
    PARAM( 5, part4,         _,  5, hexadecimal_sequencer_digit,   0, "DIGIT3", "Digit 3", "A digit of the hexadecimal number") \
    PARAM( 6, reset_trigger, _,  6, trigger_source,                2, "RST.TRIG", "Reset trigger", "A trigger used to reset to the initial step") \
    PARAM( 7, trig_out,      _,  7, trigger_output,                0, "TC.OUT", "Trigger output", "A trigger output for when the current step has a beat") \
    PARAM( 8, part5,         _,  8, hexadecimal_sequencer_digit,   0, "DIGIT4", "Digit 4", "A digit of the hexadecimal number") \
    PARAM( 9, part6,         _,  9, hexadecimal_sequencer_digit,   0, "DIGIT5", "Digit 5", "A digit of the hexadecimal number") \
    PARAM(10, part7,         _, 10, hexadecimal_sequencer_digit,   0, "DIGIT6", "Digit 6", "A digit of the hexadecimal number") \
    PARAM(11, part8,         _, 11, hexadecimal_sequencer_digit,   0, "DIGIT7", "Digit 7", "A digit of the hexadecimal number")
