#pragma once
// Module type `compressor` of the fx section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_fx_compressor(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Compressor", "Comp", "Compress the input signal", 28, 0.0f, computed, false) \
    PARAM( 0, type,        _,  0, fx_type,                   0, "TYPE", "Type", nullptr) \
    PARAM( 1, bus,         _,  1, bus,                       0, "BUS", "Bus", "Whether to apply the effect on the Main or Aux bus") \
    PARAM( 2, dry_wet,     _,  3, fx_dry_wet,              127, "DRY/WET", "Dry/wet", "The balance between the pre-effect (dry) and post-effect (wet) signals") \
    PARAM( 3, sidechain,   _,  2, boolean,                   0, "SIDECH", "Sidechain", "Whether to use the other bus as a sidechain input") \
    PARAM( 4, threshold,   _,  4, compressor_threshold,     95, "THRESH", "Threshold level", "The level above which compression will occur") \
    PARAM( 5, ratio,       F,  5, compressor_ratio,         64, "RATIO", "Compression ratio", "The amount of compression") \
    PARAM( 6, attack,      _,  6, compressor_attack_time,    4, "ATTACK", "Attack time", "The time for compression to start reacting when above the threshold") \
    PARAM( 7, release,     _,  7, compressor_release_time,  32, "RELEASE", "Release time", "The time for compression to stop reacting when below the threshold") \
    PARAM( 8, knee_width,  _,  8, compressor_knee_width,     0, "KNEE", "Knee width", "Makes compression happen more gradually around the threshold point") \
    PARAM( 9, makeup_gain, F,  9, compressor_makeup_gain,    0, "MAKEUP", "Makeup gain", "Recovers the amount of level lost by compression") \
    PARAM(10, lookahead,   _, 10, compressor_lookahead,      0, "LOOKAHD", "Lookahead time", "The time by which the input is delayed so compression can act ahead of transients")
