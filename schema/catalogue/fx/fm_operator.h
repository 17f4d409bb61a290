#pragma once
// Module type `fm_operator` of the fx section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_fx_fm_operator(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("FM Operator", "FM Op", "An oscillator that can be used to build complex FM structures", 23, 0.0f, computed, false) \
    ADDITIONAL(expression, "Expression", "Expr", nullptr, default) \
    PARAM( 0, type,             _,  0, fx_type,             0, "TYPE", "Type", nullptr) \
    PARAM( 1, bus,              _,  1, bus,                 0, "BUS", "Bus", "Whether to apply the effect on the Main or Aux bus") \
    PARAM( 2, modulation_index, F,  2, default,            64, "INDEX", "Modulation index", nullptr) \
    PARAM( 3, scale,            F,  3, fm_operator_scale,   8, "SCALE", "Modulation scale", "The scale factor applied to the modulation index") \
    PARAM( 4, waveform,         F,  4, va_waveform,         0, "WAVE", "Waveform", "The waveform to use (sine, triangle, sawtooth, square, pulse)") \
    PARAM( 5, pitch_source,     _,  5, pitch_source,        1, "PITCH", "Pitch source", "The pitch source to follow") \
    PARAM( 6, semitone,         _,  6, pitch_semitone,     64, "SEMI", "Pitch (semitones)", "The pitch correction on the effect") \
    PARAM( 7, fine,             _,  7, pitch_fine,         64, "FINE", "Pitch (fine)", "The pitch correction on the effect") \
    PARAM( 8, selfmod,          F,  8, default,             0, "SELFMOD", "Self-modulation", "The amount to which the oscillator modulates itself") \
    PARAM( 9, damping,          F,  9, default,             0, "DAMP", "Damping", "Limits the modulation index of higher notes") \
    PARAM(10, through_zero,     _, 10, boolean,             1, "TZ", "Through-zero", "Whether the operator can support negative frequencies") \
    PARAM(11, oversampling,     _, 11, oversampling,        0, "OVERSPL", "Oversampling", "The oversampling factor")
