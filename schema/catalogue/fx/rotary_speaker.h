#pragma once
// Module type `rotary_speaker` of the fx section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_fx_rotary_speaker(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Rotary speaker", "Rotary", "Simulation of a rotary speaker", 25, 5.4f, constant, false) \
    PARAM( 0, type,   _,  0, fx_type,      0, "TYPE", "Type", nullptr) \
    PARAM( 1, bus,    _,  1, bus,          0, "BUS", "Bus", "Whether to apply the effect on the Main or Aux bus") \
    PARAM( 2, speed,  F,  2, default,     64, "SPEED", "Rotation speed", "The speed of the rotating speakers") \
    PARAM( 3, amount, F,  3, fx_dry_wet,  64, "AMOUNT", "Amount", "The intensity of the effect")
