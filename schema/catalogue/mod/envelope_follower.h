#pragma once
// Module type `envelope_follower` of the mod section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_mod_envelope_follower(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Envelope follower", "FOLLOW", "Transform an audio signal into a smoothed value", 8, 3.18f, constant, false) \
    PARAM( 0, type,        _,  0, mod_type,       0, "TYPE", "Type", nullptr) \
    PARAM( 1, input,       _,  1, audio_source,   0, "IN", "Input", "The audio input source to use") \
    PARAM( 2, rise_time,   F,  2, glide_time,     0, "RISE", "Rise time", nullptr) \
    PARAM( 3, fall_time,   F,  3, glide_time,    95, "FALL", "Fall time", nullptr) \
    PARAM( 4, noise_floor, _,  4, default,        6, "FLOOR", "Noise floor", nullptr) \
    PARAM( 5, gain,        F,  5, gain,          32, "GAIN", "Gain", nullptr)
