#pragma once
// Module type `drive` of the fx section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_fx_drive(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Overdrive", "Drive", "Saturates without increasing volume", 19, 0.0f, computed, false) \
    PARAM( 0, type,         _,  0, fx_type,        0, "TYPE", "Type", nullptr) \
    PARAM( 1, bus,          _,  1, bus,            0, "BUS", "Bus", "Whether to apply the effect on the Main or Aux bus") \
    PARAM( 2, dry_wet,      _,  3, fx_dry_wet,    64, "DRY/WET", "Dry/wet", "The balance between the pre-effect (dry) and post-effect (wet) signals") \
    PARAM( 3, drive,        F,  2, default,       64, "DRIVE", "Drive", "The level of overdrive applied to the input signal") \
    PARAM( 4, oversampling, _,  4, oversampling,   0, "OVERSPL", "Oversampling", "The oversampling factor")
