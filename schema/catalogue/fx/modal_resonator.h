#pragma once
// Module type `modal_resonator` of the fx section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_fx_modal_resonator(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Modal resonator", "Modal", "Vibrating structure simulator", 1, 0.0f, computed, false) \
    PARAM( 0, type,         _,  0, fx_type,                       0, "TYPE", "Type", nullptr) \
    PARAM( 1, bus,          _,  1, bus,                           0, "BUS", "Bus", "Whether to apply the effect on the Main or Aux bus") \
    PARAM( 2, send,         _,  2, default,                     127, "SEND", "Send", "The level of input sent into the effect") \
    PARAM( 3, dry_wet,      _,  3, fx_dry_wet,                   64, "DRY/WET", "Dry/wet", "The balance between the pre-effect (dry) and post-effect (wet) signals") \
    PARAM( 4, structure,    F,  4, default,                      64, "STRUCT", "Harmonic structure", "The nature of the structure (plate, bar, string)") \
    PARAM( 5, brightness,   F,  5, default,                      64, "BRIGHT", "Brightness", "The type of material (nylon, wood, steel, glass)") \
    PARAM( 6, damping,      F,  6, default,                      64, "DAMPING", "Damping", "The amount of damping on the material, making the sound decay slower or faster") \
    PARAM( 7, position,     F,  7, default,                      64, "POSITION", "Position", "The position of the excitation point on the structure") \
    PARAM( 8, voices,       _,  8, modal_resonator_voice_count,   1, "VOICES", "Voice count", "The number of voices") \
    PARAM( 9, pitch_source, _,  9, pitch_source,                  1, "PITCH", "Pitch source", "The pitch source to follow") \
    PARAM(10, semitone,     _, 10, pitch_semitone,               64, "SEMI", "Pitch (semitones)", "The pitch correction on the effect") \
    PARAM(11, fine,         _, 11, pitch_fine,                   64, "FINE", "Pitch (fine)", "The pitch correction on the effect") \
    PARAM(12, quality,      _, 12, modal_resonator_quality,       0, "QUALITY", "Quality", "Changes sound quality")
