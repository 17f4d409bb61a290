#pragma once
// Module type `rotary_speaker_stereo` of the fx section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_fx_rotary_speaker_stereo(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Rotary speaker (stereo)", "RotryS", "Simulation of a stereo rotary speaker (affects both buses)", 24, 5.4f, constant, false) \
    PARAM( 0, type,      _,  0, fx_type,         0, "TYPE", "Type", nullptr) \
    PARAM( 1, input_bus, _,  1, bus_with_both,   0, "BUS", "Bus for input", nullptr) \
    PARAM( 2, speed,     F,  2, default,        64, "SPEED", "Rotation speed", "The speed of the rotating speakers") \
    PARAM( 3, amount,    F,  3, default,        64, "AMOUNT", "Amount", "The intensity of the effect")
