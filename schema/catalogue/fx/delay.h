#pragma once
// Module type `delay` of the fx section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_fx_delay(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Delay", "Delay", "Delay line with feedback and damping", 9, 4.4f, constant, false) \
    PARAM( 0, type,     _,  0, fx_type,      0, "TYPE", "Type", nullptr) \
    PARAM( 1, bus,      _,  1, bus,          0, "BUS", "Bus", "Whether to apply the effect on the Main or Aux bus") \
    PARAM( 2, send,     _,  2, default,    127, "SEND", "Send", "The level of input sent into the effect") \
    PARAM( 3, dry_wet,  _,  3, fx_dry_wet,  64, "DRY/WET", "Dry/wet", "The balance between the pre-effect (dry) and post-effect (wet) signals") \
    PARAM( 4, time,     F,  4, delay_time,  64, "TIME", "Delay time", "The time between the original and the delayed signal") \
    PARAM( 5, feedback, F,  5, default,     64, "FEEDBK", "Feedback", "The amount of feedback from the delayed signal") \
    PARAM( 6, damping,  F,  6, default,     64, "DAMPING", "Damping", "The amount of damping of the feedback signal")
