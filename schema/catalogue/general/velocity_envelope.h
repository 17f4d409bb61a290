#pragma once
// Module type `velocity_envelope` of the general section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_general_velocity_envelope(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Velocity envelope", "VELENV", "The envelope used to create the Expression signal from MIDI velocity, when expression or breath control are absent", 255, 0.0f, constant, false) \
    PARAM( 0, attack_max, _,  0, envelope_time,   0, "ATTACK", "Attack time (MaxVel)", "The time needed to go from 0 to 1 in the attack phase") \
    PARAM( 1, decay_max, _,  1, envelope_time,   0, "DECAY", "Decay time (MaxVel)", "The time needed to go from 1 to the sustain level in the decay phase") \
    PARAM( 2, sustain_max, _,  2, default, 127, "SUSTAIN", "Sustain level (MaxVel)", "The output level during the sustain phase") \
    PARAM( 3, release_max, _,  3, envelope_time,   0, "RELEASE", "Release time (MaxVel)", "The time needed to go from the sustain level to 0 in the release phase") \
    PARAM( 4, attack_min, _,  4, envelope_time,   0, "ATTACK", "Attack time (MinVel)", "The time needed to go from 0 to 1 in the attack phase") \
    PARAM( 5, decay_min, _,  5, envelope_time,   0, "DECAY", "Decay time (MinVel)", "The time needed to go from 1 to the sustain level in the decay phase") \
    PARAM( 6, sustain_min, _,  6, default,   1, "SUSTAIN", "Sustain level (MinVel)", "The output level during the sustain phase") \
    PARAM( 7, release_min, _,  7, envelope_time,   0, "RELEASE", "Release time (MinVel)", "The time needed to go from the sustain level to 0 in the release phase") \
    PARAM( 8, attack_lvl_max, _,  8, default, 127, "ATKLVL^", "Attack level (MaxVel)", "The output level at the end of the attack phase") \
    PARAM( 9, attack_lvl_min, _,  9, default, 127, "ATKLVL_", "Attack level (MinVel)", "The output level at the end of the attack phase") \
    PARAM(10, shape, _, 10, envelope_shape,  64, "SHAPE", "Shape", "The shape of the envelope (Log -> Lin -> Exp)") \
    PARAM(11, follow, _, 11, velenv_follow,   0, "V.FOLLOW", "Velocity follow", "Follow the controller's velocity, or use a fixed velocity") \
    ADORNMENT("At max. velocity", 0, 4) \
    ADORNMENT("At min. velocity", 4, 4) \
    ADORNMENT("Other", 8, 4)
