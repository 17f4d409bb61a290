#pragma once
// Module type `ringmod` of the fx section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_fx_ringmod(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Ring modulator", "RingMod", "Ring-modulates two inputs together", 12, 0.0f, computed, false) \
    PARAM( 0, type,         _,  0, fx_type,        0, "TYPE", "Type", nullptr) \
    PARAM( 1, bus,          _,  1, bus,            0, "BUS", "Bus", "Whether to apply the effect on the Main or Aux bus") \
    PARAM( 2, dry_wet,      _,  3, fx_dry_wet,    64, "DRY/WET", "Dry/wet", "The balance between the pre-effect (dry) and post-effect (wet) signals") \
    PARAM( 3, gain,         F,  2, gain,          32, "GAIN", "Gain", "The gain applied to the input signal on this bus") \
    PARAM( 4, gain2,        F,  6, gain,          32, "GAIN2", "Gain 2", "The gain applied to the input signal on the other bus") \
    PARAM( 5, boost,        F,  4, default,       64, "BOOST", "Gain boost", "The amount of gain applied to the resulting signal") \
    PARAM( 6, analog,       F,  7, boolean,        0, "ANALOG", "Analog", "Whether ring-modulation is analog or digital") \
    PARAM( 7, oversampling, _,  5, oversampling,   0, "OVERSPL", "Oversampling", "The oversampling factor")
