#pragma once
// Module type `crossfader_drive` of the fx section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_fx_crossfader_drive(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Cross-fader with drive", "XFadeD", "Cross-fader with drive controls", 16, 0.0f, computed, false) \
    PARAM( 0, type,         _,  0, fx_type,        0, "TYPE", "Type", nullptr) \
    PARAM( 1, bus,          _,  1, bus,            0, "BUS", "Bus", "Whether to apply the effect on the Main or Aux bus") \
    PARAM( 2, gain,         F,  2, gain,          32, "GAIN", "Gain", "The gain applied to the input signal on this bus") \
    PARAM( 3, gain2,        F,  6, gain,          32, "GAIN2", "Gain 2", "The gain applied to the input signal on the other bus") \
    PARAM( 4, dry_wet,      _,  7, fx_dry_wet,   127, "DRY/WET", "Dry/wet", "The balance between the pre-effect (dry) and post-effect (wet) signals") \
    PARAM( 5, mix,          F,  3, default,       64, "MIX", "Mix", "The amount of cross-fading after applying drive (this bus on the left, the other bus on the right)") \
    PARAM( 6, oversampling, _,  5, oversampling,   0, "OVERSPL", "Oversampling", "The oversampling factor")
