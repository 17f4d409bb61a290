#pragma once
// Module type `noise_gate` of the fx section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_fx_noise_gate(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Noise gate", "Gate", "Attenuates the input when the signal is below a threshold", 29, 0.0f, computed, false) \
    PARAM( 0, type,        _,  0, fx_type,                   0, "TYPE", "Type", nullptr) \
    PARAM( 1, bus,         _,  1, bus,                       0, "BUS", "Bus", "Whether to apply the effect on the Main or Aux bus") \
    PARAM( 2, dry_wet,     _,  3, fx_dry_wet,              127, "DRY/WET", "Dry/wet", "The balance between the pre-effect (dry) and post-effect (wet) signals") \
    PARAM( 3, sidechain,   _,  2, boolean,                   0, "SIDECH", "Sidechain", "Whether to use the other bus as a sidechain input") \
    PARAM( 4, threshold,   _,  4, compressor_threshold,     64, "THRESH", "Threshold level", "The level over which the gate opens") \
    PARAM( 5, attack,      _,  5, noise_gate_attack_time,    4, "ATTACK", "Attack time", "The time to reach the input level when the gate opens") \
    PARAM( 6, hold,        _,  6, noise_gate_hold_time,     64, "HOLD", "Hold time", "The minimum time during which the gate stays open") \
    PARAM( 7, release,     _,  7, noise_gate_release_time,  89, "RELEASE", "Release time", "The time to reach the attenuation level when the gate closes") \
    PARAM( 8, hysteresis,  _,  8, noise_gate_hysteresis,    64, "HYST", "Hysteresis amount", "The difference between the threshold and the level under which the gate closes") \
    PARAM( 9, attenuation, _,  9, compressor_threshold,      0, "ATTN", "Attenuation level", "The level of attenuation applied when the gate is closed") \
    PARAM(10, inverted,    _, 11, boolean,                   0, "INVERT", "Invert", "Whether to invert the gate") \
    PARAM(11, lookahead,   _, 10, noise_gate_lookahead,      0, "LOOKAHD", "Lookahead time", "The time by which the input is delayed so the gate can act ahead of transients")
