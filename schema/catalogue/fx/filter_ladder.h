#pragma once
// Module type `filter_ladder` of the fx section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_fx_filter_ladder(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Ladder filter", "Ladder", "Four-stage resonant filter", 4, 7.0f, constant, false) \
    PARAM( 0, type,      _,  0, fx_type,              0, "TYPE", "Type", nullptr) \
    PARAM( 1, bus,       _,  1, bus,                  0, "BUS", "Bus", "Whether to apply the effect on the Main or Aux bus") \
    PARAM( 2, dry_wet,   _,  3, fx_dry_wet,         127, "DRY/WET", "Dry/wet", "The balance between the pre-effect (dry) and post-effect (wet) signals") \
    PARAM( 3, mode,      _,  4, filter_ladder_mode,   0, "MODE", "Filter mode", "The type of filter reponse") \
    PARAM( 4, cutoff,    F,  5, filter_cutoff,       64, "CUTOFF", "Cutoff frequency", "The cutoff frequency of the filter") \
    PARAM( 5, resonance, F,  6, default,              0, "RESO", "Resonance", "The resonance of the filter") \
    PARAM( 6, keyfollow, _,  7, keyfollow,           64, "K.FOLLOW", "Keyfollow", "The amount by which the filter cutoff follows the controller's pitch")
