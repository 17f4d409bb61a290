#pragma once
// Module type `filter_bank` of the fx section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_fx_filter_bank(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Filter bank", "FltBnk", "A bank of four band-pass filters (BP2 SVF)", 35, 5.0f, constant, false) \
    PARAM( 0, type,         _,  0, fx_type,          0, "TYPE", "Type", nullptr) \
    PARAM( 1, bus,          _,  1, bus,              0, "BUS", "Bus", "Whether to apply the effect on the Main or Aux bus") \
    PARAM( 2, pitch_source, _,  2, pitch_source,     1, "PITCH", "Pitch source", "The pitch source to follow") \
    PARAM( 3, dry_wet,      _,  3, fx_dry_wet,     127, "DRY/WET", "Dry/wet", "The balance between the pre-effect (dry) and post-effect (wet) signals") \
    PARAM( 4, semitone_1,   _,  4, pitch_semitone,  64, "SEMI1", "Filter 1 Pitch (semitones)", "The pitch correction of the first filter relative to the pitch source") \
    PARAM( 5, semitone_2,   _,  5, pitch_semitone,  64, "SEMI2", "Filter 2 Pitch (semitones)", "The pitch correction of the second filter relative to the pitch source") \
    PARAM( 6, semitone_3,   _,  6, pitch_semitone,  64, "SEMI3", "Filter 3 Pitch (semitones)", "The pitch correction of the third filter relative to the pitch source") \
    PARAM( 7, semitone_4,   _,  7, pitch_semitone,  64, "SEMI4", "Filter 4 Pitch (semitones)", "The pitch correction of the fourth filter relative to the pitch source") \
    PARAM( 8, fine_1,       _,  8, pitch_semitone,  64, "FINE1", "Filter 1 Pitch (fine)", "The pitch correction of the first filter relative to the pitch source") \
    PARAM( 9, fine_2,       _,  9, pitch_semitone,  64, "FINE2", "Filter 2 Pitch (fine)", "The pitch correction of the second filter relative to the pitch source") \
    PARAM(10, fine_3,       _, 10, pitch_semitone,  64, "FINE3", "Filter 3 Pitch (fine)", "The pitch correction of the third filter relative to the pitch source") \
    PARAM(11, fine_4,       _, 11, pitch_semitone,  64, "FINE4", "Filter 4 Pitch (fine)", "The pitch correction of the fourth filter relative to the pitch source") \
    PARAM(12, resonance_1,  _, 12, default,         32, "RESO1", "Filter 1 Resonance", "The resonance of the first filter") \
    PARAM(13, resonance_2,  _, 13, default,         32, "RESO2", "Filter 2 Resonance", "The resonance of the second filter") \
    PARAM(14, resonance_3,  _, 14, default,         32, "RESO3", "Filter 3 Resonance", "The resonance of the third filter") \
    PARAM(15, resonance_4,  _, 15, default,         32, "RESO4", "Filter 4 Resonance", "The resonance of the fourth filter") \
    PARAM(16, level_1,      _, 16, gain,            32, "LEVEL1", "Filter 1 Gain", "The output gain of the first filter") \
    PARAM(17, level_2,      _, 17, gain,            32, "LEVEL2", "Filter 2 Gain", "The output gain of the second filter") \
    PARAM(18, level_3,      _, 18, gain,            32, "LEVEL3", "Filter 3 Gain", "The output gain of the third filter") \
    PARAM(19, level_4,      _, 19, gain,            32, "LEVEL4", "Filter 4 Gain", "The output gain of the fourth filter")
