#pragma once
// Module type `pingpong_delay_sync` of the fx section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_fx_pingpong_delay_sync(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Ping-pong delay (sync)", "PingDlS", "Ping-pong stereo delay line (uses both buses, synced to the tempo)", 33, 7.2f, constant, false) \
    PARAM( 0, type,     _,  0, fx_type,       0, "TYPE", "Type", nullptr) \
    PARAM( 1, send,     _,  2, default,     127, "SEND", "Send", "The level of input sent into the effect") \
    PARAM( 2, dry_wet,  _,  3, fx_dry_wet,   64, "DRY/WET", "Dry/wet", "The balance between the pre-effect (dry) and post-effect (wet) signals") \
    PARAM( 3, balance,  _,  1, bus_balance,   0, "BALANCE", "Bus balance", nullptr) \
    PARAM( 4, time,     F,  4, time_sync,     6, "TIME", "Delay time", "The time between the original and the delayed signal") \
    PARAM( 5, feedback, F,  5, default,      64, "FEEDBK", "Feedback", "The amount of feedback from the delayed signal") \
    PARAM( 6, damping,  F,  6, default,      64, "DAMPING", "Damping", "The amount of damping of the feedback signal")
