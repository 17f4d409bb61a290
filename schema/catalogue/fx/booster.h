#pragma once
// Module type `booster` of the fx section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_fx_booster(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Dynamics booster", "Boost", "Tame or boost the signal by compressing it", 27, 6.0f, constant, false) \
    PARAM( 0, type,        _,  0, fx_type,          0, "TYPE", "Type", nullptr) \
    PARAM( 1, bus,         _,  1, bus,              0, "BUS", "Bus", "Whether to apply the effect on the Main or Aux bus") \
    PARAM( 2, sensitivity, F,  2, default,         64, "SENS", "Sensitivity", "Whether the booster reacts to soft signals.") \
    PARAM( 3, boost,       F,  3, booster_amount,  64, "AMOUNT", "Boost amount", "Tames the signal to the left, boosts it to the right")
