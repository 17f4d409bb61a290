#pragma once
// Rows shared by the oscillator module types (the form is described in
// schema/module_form.h).
//
// The pitch block: parameters 1 to 3 of every oscillator type that follows a pitch source
// (all but `none`, `bow`, `wind`, `strike` and `noise`). Keeping them identical lets a type
// change between two such types keep the pitch settings.
#define SYNTH_METAPATCH_OSC_PITCH_BLOCK(PARAM) \
    PARAM( 1, pitch_source, _,  1, pitch_source,     1, "PITCH", "Pitch source", "The pitch source to follow") \
    PARAM( 2, semitone,     _,  2, pitch_semitone,  64, "SEMI", "Pitch (semitones)", "The pitch correction on the oscillator") \
    PARAM( 3, fine,         _,  3, pitch_fine,      64, "FINE", "Pitch (fine)", "The pitch correction on the oscillator")

// The expression input, the first mapping destination of every oscillator type but `none`.
#define SYNTH_METAPATCH_OSC_EXPRESSION(ADDITIONAL) ADDITIONAL(expression, "Expression", "Expr", nullptr, default)
