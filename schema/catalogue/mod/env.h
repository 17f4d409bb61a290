#pragma once
// Module type `env` of the mod section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_mod_env(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("DAHDSR Envelope", "DAHDSR", "DAHDSR envelope generator", 2, 0.25f, constant, true) \
    PARAM( 0, type,       _,  0, mod_type,         0, "TYPE", "Type", nullptr) \
    PARAM( 1, gate,       _,  1, gate_source,      1, "GATE", "Gate", "The gate used to control the envelope") \
    PARAM( 2, retrig,     _,  2, trigger_source,   0, "RETRIG", "Retrigger", "A trigger source used to reset the envelope") \
    PARAM( 3, shape,      F,  3, envelope_shape,  64, "SHAPE", "Shape", "The shape of the envelope (Log -> Lin -> Exp)") \
    PARAM( 4, attack,     F,  4, envelope_time,    0, "ATTACK", "Attack time", "The time needed to go from 0 to 1 in the attack phase") \
    PARAM( 5, decay,      F,  5, envelope_time,    0, "DECAY", "Decay time", "The time needed to go from 1 to the sustain level in the decay phase") \
    PARAM( 6, sustain,    F,  6, default,        127, "SUSTAIN", "Sustain level", "The output level during the sustain phase") \
    PARAM( 7, release,    F,  7, envelope_time,    0, "RELEASE", "Release time", "The time needed to go from the sustain level to 0 in the release phase") \
    PARAM( 8, delay,      _,  8, envelope_time,    0, "DELAY", "Delay time", "The time before the envelope starts its attack phase") \
    PARAM( 9, hold,       _,  9, envelope_time,    0, "HOLD", "Hold time", "The time before the envelope starts its decay phase") \
    PARAM(10, hard_reset, _, 10, boolean,          1, "HARD.RST", "Hard reset", "Whether the envelope is reset to zero when restarted") \
    PARAM(11, trig_out,   _, 11, trigger_output,   0, "TC.OUT", "Trigger output (sustain)", "A trigger output for when the envelope starts the sustain phase")
