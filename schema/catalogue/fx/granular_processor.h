#pragma once
// Module type `granular_processor` of the fx section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_fx_granular_processor(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Granular processor", "Grains", "Creates audio textures by combining short segments of the input", 20, 0.0f, computed, false) \
    PARAM( 0, type,      _,  0, fx_type,        0, "TYPE", "Type", nullptr) \
    PARAM( 1, bus,       _,  1, bus,            0, "BUS", "Bus", "Whether to apply the effect on the Main or Aux bus") \
    PARAM( 2, send,      _,  2, default,      127, "SEND", "Send", "The level of input sent into the effect") \
    PARAM( 3, dry_wet,   _,  3, fx_dry_wet,    64, "DRY/WET", "Dry/wet", "The balance between the pre-effect (dry) and post-effect (wet) signals") \
    PARAM( 4, position,  F,  4, default,       64, "POS", "Position", "How far back in time to select grains") \
    PARAM( 5, size,      F,  5, default,       64, "SIZE", "Grain size", "The size of the grains") \
    PARAM( 6, density,   F,  6, default,       64, "DENSITY", "Grain density", "The amount of grains to generate") \
    PARAM( 7, random,    _, 12, boolean,        0, "RANDOM", "Randomize grains", "Whether to play the grains at constant rate or at random") \
    PARAM( 8, shape,     F,  8, default,       13, "SHAPE", "Grain shape", "The envelope shape of the grains (hard/smooth square, ramp up/down, triangle)") \
    PARAM( 9, diffusion, _,  9, default,        0, "DIFF", "Diffusion", "The amount of transient smearing in the grains") \
    PARAM(10, reverse,   _, 10, boolean,        0, "REVERSE", "Reverse grains", "Whether to reverse playback of the grains") \
    PARAM(11, pitch,     F, 11, pitch_octave,  64, "PITCH", "Pitch", "The amount of transposition to apply to the grains") \
    PARAM(12, feedback,  F,  7, default,        0, "FEEDBK", "Feedback", "The amount of output fed back into the input")
