#pragma once
// Module type `general` of the general section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_general_general(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Patch", "PATCH", "Global patch parameters", 255, 7.6f, constant, false) \
    ADDITIONAL(expression, "OSC Expression", "Expr", nullptr, default) \
    PARAM( 0, volume, _,  4, volume, 127, "VOLUME", "Volume", "The volume of the entire patch") \
    PARAM( 1, color, _,  5, color,   0, "COLOR", "Patch color", "The color of the front panel lights and editor when the patch is selected") \
    PARAM( 2, semitone, _,  2, pitch_semitone,  64, "SEMI", "Pitch (semitones)", "The global pitch correction on the controller") \
    PARAM( 3, fine, _,  3, pitch_fine,  64, "FINE", "Pitch (fine)", "The global pitch correction on the controller") \
    PARAM( 4, glide_time, _,  0, glide_time,   0, "GLIDE", "Glide time", "The time taken to smoothly transition between two notes") \
    PARAM( 5, glide_type, _,  1, glide_type,   1, "TYPE", "Glide type", "The kind of smooth transition between notes to use") \
    PARAM( 6, tuning, _,  6, tuning,   0, "TUNING", "Tuning", "The tuning to use for this patch") \
    PARAM( 7, tuning_applies_to_all, _,  7, boolean,   0, "TUN.MOD", "Tune pitch modulations", "Whether pitch modulations (like bend) are affected by the tuning")
