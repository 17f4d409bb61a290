#pragma once
// Module type `tremolo` of the fx section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_fx_tremolo(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Tremolo", "Treml", "Change the amplitude of the input in a periodic way", 26, 2.0f, constant, false) \
    PARAM( 0, type,   _,  0, fx_type,   0, "TYPE", "Type", nullptr) \
    PARAM( 1, bus,    _,  1, bus,       0, "BUS", "Bus", "Whether to apply the effect on the Main or Aux bus") \
    PARAM( 2, speed,  F,  2, default,  64, "SPEED", "Rotation speed", "The speed at which the amplitude changes") \
    PARAM( 3, amount, F,  3, default,  64, "AMOUNT", "Amount", "The amount of amplitude modulation")
