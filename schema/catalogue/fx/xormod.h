#pragma once
// Module type `xormod` of the fx section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_fx_xormod(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("XOR modulator", "XOR", "XORs two inputs together bit by bit", 13, 0.0f, computed, false) \
    PARAM( 0, type,         _,  0, fx_type,        0, "TYPE", "Type", nullptr) \
    PARAM( 1, bus,          _,  1, bus,            0, "BUS", "Bus", "Whether to apply the effect on the Main or Aux bus") \
    PARAM( 2, dry_wet,      _,  3, fx_dry_wet,    64, "DRY/WET", "Dry/wet", "The balance between the pre-effect (dry) and post-effect (wet) signals") \
    PARAM( 3, gain,         F,  2, gain,          32, "GAIN", "Gain", "The gain applied to the input signal on this bus") \
    PARAM( 4, gain2,        F,  6, gain,          32, "GAIN2", "Gain 2", "The gain applied to the input signal on the other bus") \
    PARAM( 5, bits,         F,  4, default,       64, "BITS", "Bits to XOR", "Selects which bits are XOR'ed together") \
    PARAM( 6, oversampling, _,  5, oversampling,   0, "OVERSPL", "Oversampling", "The oversampling factor")
