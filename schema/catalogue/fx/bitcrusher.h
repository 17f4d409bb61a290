#pragma once
// Module type `bitcrusher` of the fx section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_fx_bitcrusher(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Bitcrusher", "Crush", "Reduces the resolution of the audio signal", 31, 3.6f, constant, false) \
    PARAM( 0, type,      _,  0, fx_type,                0, "TYPE", "Type", nullptr) \
    PARAM( 1, bus,       _,  1, bus,                    0, "BUS", "Bus", "Whether to apply the effect on the Main or Aux bus") \
    PARAM( 2, dry_wet,   _,  3, fx_dry_wet,            64, "DRY/WET", "Dry/wet", "The balance between the pre-effect (dry) and post-effect (wet) signals") \
    PARAM( 3, depth,     F,  2, bitcrusher_depth,      64, "DEPTH", "Depth", "The resolution of the output signal") \
    PARAM( 4, reduction, _,  4, bitcrusher_reduction,   0, "REDUX", "Sample rate reduction", "The downsampling factor of the output signal")
