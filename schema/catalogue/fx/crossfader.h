#pragma once
// Module type `crossfader` of the fx section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_fx_crossfader(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Cross-fader", "XFader", "Balances between two inputs", 15, 1.0f, constant, false) \
    PARAM( 0, type, _,  0, fx_type,   0, "TYPE", "Type", nullptr) \
    PARAM( 1, bus,  _,  1, bus,       0, "BUS", "Bus", "Whether to apply the effect on the Main or Aux bus") \
    PARAM( 2, mix,  F,  3, default,  64, "MIX", "Mix", "The cross-fading amount (this bus on the left, the other bus on the right)")
