#pragma once
// Module type `arp` of the general section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_general_arp(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Arpeggiator", "ARP", "Turns polyphonic note input into arpeggios", 255, 0.0f, constant, false) \
    PARAM( 0, mode, _,  0, arpeggiator_mode,   0, "MODE", "Mode", "The pattern used to arpeggiate the notes played from the controller") \
    PARAM( 1, rate, _,  1, arpeggiator_time,   6, "RATE", "Rate", "The speed at which to arpeggiate") \
    PARAM( 2, gate, _,  2, arpeggiator_gate,  32, "GATE", "Gate", "The relative amount of time each arpeggiated note is heard") \
    PARAM( 3, swing, _,  3, arpeggiator_swing,  64, "SWING", "Swing", "The amount of asymmetry in the length of two consecutive notes") \
    PARAM( 4, repeats, _,  4, arpeggiator_repeats,   1, "REPEAT", "Repeats", "The number of times the pattern is repeated, each time shifted by the distance") \
    PARAM( 5, distance, _,  5, pitch_semitone,  76, "DISTANCE", "Distance", "The amount of semitones to shift the pattern at each repeat") \
    PARAM( 6, offset, _,  6, arpeggiator_offset,  64, "OFFSET", "Offset", "Sets the first note played in the pattern, rotating the arpeggio") \
    PARAM( 7, enabled, _,  7, arpeggiator_enabled,   0, "Enabled", "Arpeggiator enabled", "Use the arpeggiator output in place of the direct controller input")
