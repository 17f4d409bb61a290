#pragma once
// Module type `vca` of the fx section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_fx_vca(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("VCA", "VCA", "Voltage-controlled amplifier (decreases the level of its input signal)", 17, 0.4f, constant, false) \
    PARAM( 0, type,  _,  0, fx_type,   0, "TYPE", "Type", nullptr) \
    PARAM( 1, bus,   _,  1, bus,       0, "BUS", "Bus", "Whether to apply the effect on the Main or Aux bus") \
    PARAM( 2, level, F,  2, default,  64, "LEVEL", "Level", "The level of the input signal")
