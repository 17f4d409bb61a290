// The source value types of the modulation matrix and of module inputs.

#include "schema/sources.h"

#include "schema/format.h"
#include "schema/value_list.h"

// Per-value menu texts of the value sources.
#define SYNTH_METAPATCH_VALUE_SOURCE_FORMAT synth_metapatch_type_value_source_ordinal_value_format

namespace synth_metapatch_values_of_value_source {
namespace G {
// Group numbers for the rows below. Each enumerator is the index of its entry in group_rows, so
// both lists must keep the same order: G::poly is 3 and group_rows[3] is "Paraphonic". The enum is
// unscoped, so the enclosing namespaces are what let the other source types reuse a name such as
// poly with another number. G::mods is a group, while the bare `mod` in the rows is the section id
// 3.
enum : uint8_t { controller, mods, macros, poly, other };
}
// The first text is the id and the second the displayed name, so the group macros reads "Matrix".
// The rows of a group stand together: controller at positions 1 to 10, mods 11 to 27, macros 28 to
// 41, poly 42 to 44 and other 45 to 46. A row inserted in one group shifts the positions of the
// groups after it.
constexpr synth_metapatch_group_row_t group_rows[] = {
    {"controller", "Controller"}, {"mods", "Modulators"}, {"macros", "Matrix"},
    {"poly", "Paraphonic"},       {"other", "Other"},
};
// Producers: the output of a slot (section, slot) or a parameter of general slot 6 (`macros`).
constexpr synth_metapatch_value_row_t rows[] = {
    {"none", "None", nullptr, nullptr, synth_metapatch_no_group, false, 0},
    {"expression", "Expression/VelEnv", "Exp/VE", "CC2/11 by default, Velocity Envelope if not available", G::controller, false, 1},
    {"ctrl1", "Control A", "A", "ModWheel by default", G::controller, false, 2},
    {"ctrl2", "Control B", "B", "CC75/74 by default", G::controller, false, 3},
    {"ctrl3", "Control C", "C", "CC76/Aftertouch by default", G::controller, false, 4},
    {"ctrl4", "Control D", "D", "CC13 by default", G::controller, false, 5},
    {"pitch", "Pitch", nullptr, "The pitch of the controller", G::controller, false, 6},
    {"bend", "Pitch-bend", "Bend", "The pitch-bend of the controller", G::controller, false, 7},
    {"hold_pedal", "Hold pedal", "Hold", "Set to 100% when the hold pedal input is active", G::controller, false, 41},
    {"pitch_class", "Pitch class", "PtcCls", "The degree of the current note in the 12-TET (e.g., C, C#, etc. up to B)", G::controller, false, 42},
    {"arp", "Arp. velocity", "ArpVel", "Set to the velocity of the current arpeggiator note", G::controller, false, 43},
    {"velenv", "Velocity Envelope", "VEnv", nullptr, G::mods, false, 8, 0, 1, 0, synth_metapatch_producer_module},
    {"mod1", "MOD1", nullptr, nullptr, G::mods, false, 9, mod, 0, 0, synth_metapatch_producer_module},
    {"mod2", "MOD2", nullptr, nullptr, G::mods, false, 10, mod, 1, 0, synth_metapatch_producer_module},
    {"mod3", "MOD3", nullptr, nullptr, G::mods, false, 11, mod, 2, 0, synth_metapatch_producer_module},
    {"mod4", "MOD4", nullptr, nullptr, G::mods, false, 12, mod, 3, 0, synth_metapatch_producer_module},
    {"mod5", "MOD5", nullptr, nullptr, G::mods, false, 13, mod, 4, 0, synth_metapatch_producer_module},
    {"mod6", "MOD6", nullptr, nullptr, G::mods, false, 14, mod, 5, 0, synth_metapatch_producer_module},
    {"mod7", "MOD7", nullptr, nullptr, G::mods, false, 15, mod, 6, 0, synth_metapatch_producer_module},
    {"mod8", "MOD8", nullptr, nullptr, G::mods, false, 16, mod, 7, 0, synth_metapatch_producer_module},
    {"mod9", "MOD9", nullptr, nullptr, G::mods, false, 17, mod, 8, 0, synth_metapatch_producer_module},
    {"mod10", "MOD10", nullptr, nullptr, G::mods, false, 18, mod, 9, 0, synth_metapatch_producer_module},
    {"mod11", "MOD11", nullptr, nullptr, G::mods, false, 19, mod, 10, 0, synth_metapatch_producer_module},
    {"mod12", "MOD12", nullptr, nullptr, G::mods, false, 20, mod, 11, 0, synth_metapatch_producer_module},
    {"mod13", "MOD13", nullptr, nullptr, G::mods, false, 21, mod, 12, 0, synth_metapatch_producer_module},
    {"mod14", "MOD14", nullptr, nullptr, G::mods, false, 22, mod, 13, 0, synth_metapatch_producer_module},
    {"mod15", "MOD15", nullptr, nullptr, G::mods, false, 23, mod, 14, 0, synth_metapatch_producer_module},
    {"mod16", "MOD16", nullptr, nullptr, G::mods, false, 24, mod, 15, 0, synth_metapatch_producer_module},
    {"macro1", "Timbre", "TIMBRE", nullptr, G::macros, false, 25, 0, 6, 0, synth_metapatch_producer_param},
    {"macro2", "Color", "COLOR", nullptr, G::macros, false, 26, 0, 6, 1, synth_metapatch_producer_param},
    {"macro3", "Chaos", "CHAOS", nullptr, G::macros, false, 27, 0, 6, 2, synth_metapatch_producer_param},
    {"macro4", "Position", "POS", nullptr, G::macros, false, 28, 0, 6, 3, synth_metapatch_producer_param},
    {"macro5", "Geometry", "GEOM", nullptr, G::macros, true, 29, 0, 6, 4, synth_metapatch_producer_param},
    {"macro6", "Material", "MATER", nullptr, G::macros, false, 30, 0, 6, 5, synth_metapatch_producer_param},
    {"macro7", "Decay", "DECAY", nullptr, G::macros, false, 31, 0, 6, 6, synth_metapatch_producer_param},
    {"macro8", "Resonate", "RESO", nullptr, G::macros, true, 32, 0, 6, 7, synth_metapatch_producer_param},
    {"macro9", "Drive", "DRIVE", nullptr, G::macros, false, 33, 0, 6, 8, synth_metapatch_producer_param},
    {"macro10", "Body", "BODY", nullptr, G::macros, false, 34, 0, 6, 9, synth_metapatch_producer_param},
    {"macro11", "Space", "SPACE", nullptr, G::macros, false, 35, 0, 6, 10, synth_metapatch_producer_param},
    {"macro12", "Source 2", "SRC2", nullptr, G::macros, true, 36, 0, 6, 12, synth_metapatch_producer_param},
    {"macro13", "FX 1", "FX1", nullptr, G::macros, false, 37, 0, 6, 13, synth_metapatch_producer_param},
    {"macro14", "FX 2", "FX2", nullptr, G::macros, false, 38, 0, 6, 14, synth_metapatch_producer_param},
    {"poly1", "Chord note 1 vel.", "Chord1", "The velocity of the first note a chord", G::poly, false, 44},
    {"poly2", "Chord note 2 vel.", "Chord2", "The velocity of the second note of a chord", G::poly, false, 45},
    {"poly3", "Chord note 3 vel.", "Chord3", "The velocity of the third note of a chord", G::poly, false, 46},
    {"constant", "Constant", "Const", "A constant value (100%)", G::other, true, 39},
    {"random", "Random", nullptr, "A random value", G::other, false, 40},
};
}  // namespace synth_metapatch_values_of_value_source
// A row's position is its source number; the number after the boolean is its uid, which packed
// patches keep. So mod1 is source 12 with uid 9, and hold_pedal is source 8 with uid 41. The uids
// 0 to 46 are each used once, and a new one must be below 128, the length of uid2order. The mod
// and macro rows must each stay contiguous, because synth_metapatch_module_of_value_source tests
// them as ranges. Macro numbers don't map evenly to parameters: macro11 names parameter 10, but
// macro12 names parameter 12.
SYNTH_METAPATCH_GROUPED_ORDINAL_TYPE(value_source, SYNTH_METAPATCH_VALUE_SOURCE_FORMAT)

namespace synth_metapatch_values_of_trigger_source {
namespace G {
// Again indices into group_rows. The number of controller matches the one for value sources only
// because it comes first in both; group numbers have no meaning outside their own type.
enum : uint8_t { controller, sync, tc };
}
// These groups also carry a description as third text, which the other source types in this file
// leave out. The tc group holds more than the four trigger channels: arp_step and sync_reset are
// listed there too.
constexpr synth_metapatch_group_row_t group_rows[] = {
    {"controller", "Controller", "Derived from controller input"},
    {"sync", "Sync", "Derived from the clock"},
    {"tc", "Trigger channels", "Generated by some modulators (indicated as TC.OUT)"},
};
// The div ids give the interval as a fraction of a whole note, while names use the musical
// notation. A triplet lasts two thirds of the plain value, so 1/4T is 1/4 * 2/3 = 1/6 and its id
// is div1_6. The clock divisions run from the longest interval to the shortest. The rows mono and
// legato belong to no group, like none.
constexpr synth_metapatch_value_row_t rows[] = {
    {"none", "None", nullptr, nullptr, synth_metapatch_no_group, false, 0},
    {"mono", "Mono", nullptr, "Triggers whenever the pitch changes", synth_metapatch_no_group, false, 1},
    {"legato", "Legato", nullptr, "Triggers only on the first note of a slur", synth_metapatch_no_group, false, 2},
    {"note_on", "Note played", "NoteOn", "Triggers whenever a new note is played", G::controller, false, 3},
    {"legato_end", "Last note released", "LstNtRls", "Triggers when the last note is released", G::controller, false, 4},
    {"note_change", "Note transition", "NoteChg", "Triggers only when a note is played or released on top of another", G::controller, false, 5},
    {"div4_1", "Sync (4/1)", "4/1", "Triggers every 4 whole notes", G::sync, false, 11},
    {"div3_1", "Sync (3/1)", "3/1", "Triggers every 3 whole notes", G::sync, false, 12},
    {"div2_1", "Sync (2/1)", "2/1", "Triggers every 2 whole notes", G::sync, false, 13},
    {"div1_1", "Sync (1/1)", "1/1", "Triggers every whole note", G::sync, false, 14},
    {"div1_2", "Sync (1/2)", "1/2", "Triggers every half note", G::sync, false, 15},
    {"div1_3", "Sync (1/2T)", "1/2T", "Triggers every triplet whole note", G::sync, false, 16},
    {"div1_4", "Sync (1/4)", "1/4", "Triggers every quarter note", G::sync, false, 17},
    {"div1_6", "Sync (1/4T)", "1/4T", "Triggers every triplet quarter note", G::sync, false, 18},
    {"div1_8", "Sync (1/8)", "1/8", "Triggers every eighth note", G::sync, false, 19},
    {"div1_12", "Sync (1/8T)", "1/8T", "Triggers every triplet eighth note", G::sync, false, 20},
    {"div1_16", "Sync (1/16)", "1/16", "Triggers every sixteenth note", G::sync, false, 21},
    {"div1_24", "Sync (1/16T)", "1/16T", "Triggers every triplet sixteenth note", G::sync, false, 22},
    {"div1_32", "Sync (1/32)", "1/32", "Triggers every thiry-second note", G::sync, false, 23},
    {"div1_48", "Sync (1/32T)", "1/32T", "Triggers every triplet thirty-second note", G::sync, false, 24},
    {"trig1", "Trigger channel 1", "TC1", nullptr, G::tc, false, 6},
    {"trig2", "Trigger channel 2", "TC2", nullptr, G::tc, false, 7},
    {"trig3", "Trigger channel 3", "TC3", nullptr, G::tc, false, 8},
    {"trig4", "Trigger channel 4", "TC4", nullptr, G::tc, false, 9},
    {"arp_step", "Arpeggiator step", "Arp+", "Triggers when the arpeggiator advances to the next note", G::tc, false, 10},
    {"sync_reset", "Sync reset", "SyncRst", "Triggers when a MIDI start message or a \"Sync trig reset\" occurs", G::tc, false, 25},
};
}  // namespace synth_metapatch_values_of_trigger_source
// Menu position and uid part ways after note_change: div4_1 is at position 6 with uid 11, and
// trig1 at position 20 with uid 6. Rows can therefore be reordered for the menu as long as each
// keeps its uid, but code that uses positions as numbers has to follow. The null argument means
// that no function adjusts the menu texts per value.
SYNTH_METAPATCH_GROUPED_ORDINAL_TYPE(trigger_source, nullptr)

namespace synth_metapatch_values_of_gate_source {
namespace G {
// Here poly is 0, not 3 as for the value sources, so a row must take its group from the G of its
// own namespace.
enum : uint8_t { poly, gate };
}
// Two groups cover positions 4 to 10; the four rows before them are ungrouped.
constexpr synth_metapatch_group_row_t group_rows[] = {
    {"poly", "Paraphonic"},
    {"gate", "Gate channels"},
};
// The uids run from 0 to 10 in row order, so each equals its position. Inserting a row anywhere
// but at the end breaks that match, and the type then needs a uid2order table to translate uids.
// The new row should take a uid no other row has, and the existing rows should keep theirs.
constexpr synth_metapatch_value_row_t rows[] = {
    {"none", "None", nullptr, nullptr, synth_metapatch_no_group, false, 0},
    {"controller", "Controller", "Ctrlr", "Open when a note is played", synth_metapatch_no_group, false, 1},
    {"arp", "Arpeggiator", "Arp", "Open when the arpeggiator is playing a note", synth_metapatch_no_group, false, 2},
    {"hold_pedal", "Hold pedal", "Hold", "Open when the hold pedal input is active", synth_metapatch_no_group, false, 3},
    {"poly1", "Chord note 1", "Chord1", "Open when playing the first note of a chord", G::poly, false, 4},
    {"poly2", "Chord note 2", "Chord2", "Open when playing the second note of a chord", G::poly, false, 5},
    {"poly3", "Chord note 3", "Chord3", "Open when playing the third note of a chord", G::poly, false, 6},
    {"gate1", "GATE1", nullptr, nullptr, G::gate, false, 7},
    {"gate2", "GATE2", nullptr, nullptr, G::gate, false, 8},
    {"gate3", "GATE3", nullptr, nullptr, G::gate, false, 9},
    {"gate4", "GATE4", nullptr, nullptr, G::gate, false, 10},
};
}  // namespace synth_metapatch_values_of_gate_source
// With uid and position equal throughout, gate4 is 10 in both numberings. This is the one grouped
// type in this file for which that holds.
SYNTH_METAPATCH_GROUPED_ORDINAL_TYPE(gate_source, nullptr)

namespace synth_metapatch_values_of_pitch_source {
namespace G {
// Both enumerators must match the order of group_rows just below: history is 1 and selects
// "History".
enum : uint8_t { poly, history };
}
// The poly group takes positions 3 to 7 and the history group 8 and 9.
constexpr synth_metapatch_group_row_t group_rows[] = {
    {"poly", "Paraphonic"},
    {"history", "History"},
};
// The none entry is displayed as "Fixed", so code must not recognise it by its name; its position
// and uid are both 0. The chord notes are listed before the lowest and highest note although their
// uids are higher, which keeps the menu order independent of the stored numbers.
constexpr synth_metapatch_value_row_t rows[] = {
    {"none", "Fixed", nullptr, nullptr, synth_metapatch_no_group, false, 0},
    {"pitch", "Controller", "Ctrlr", "The pitch of the controller", synth_metapatch_no_group, false, 1},
    {"arp", "Arpeggiator", "Arp", "The pitch of the arpeggiator", synth_metapatch_no_group, false, 2},
    {"poly_first", "Chord note 1", "Chord1", "The first note among those currently played", G::poly, false, 5},
    {"poly_second", "Chord note 2", "Chord2", "The second note among those currently played", G::poly, false, 6},
    {"poly_third", "Chord note 3", "Chord3", "The third note among those currently played", G::poly, false, 7},
    {"poly_lowest", "Lowest note", "Lo", "The lowest note among those currently played", G::poly, false, 3},
    {"poly_highest", "Highest note", "Hi", "The highest note among those currently played", G::poly, false, 4},
    {"previous", "Previous note", "N-1", "The previous note that was played", G::history, false, 8},
    {"previous2", "Penultimate note", "N-2", "The penultimate note that was played", G::history, false, 9},
};
}  // namespace synth_metapatch_values_of_pitch_source
// For example, poly_first is at position 3 with uid 5, and poly_lowest at position 6 with uid 3.
// Reading a uid as a position would pick another note of the chord, so the two must be converted
// through uid2order. The first three rows and the two history rows have equal numbers and would
// not reveal such a mix-up.
SYNTH_METAPATCH_GROUPED_ORDINAL_TYPE(pitch_source, nullptr)


SYNTH_METAPATCH_PLAIN_ORDINAL_TYPE(audio_source,
    {"none", "None"},
    {"audio_left", "Audio input (Left)", "AudioL"},
    {"audio_right", "Audio input (Right)", "AudioR"},
    {"main_post", "Main bus (post-FX)", "Main"},
    {"aux_post", "Aux bus (post-FX)", "Aux"})

SYNTH_METAPATCH_PLAIN_ORDINAL_TYPE(noise_source,
    {"white_noise", "White noise", "Noise", "A random audio source"},
    {"audioin_left", "Left channel", "In.L", "The left channel of the audio input"},
    {"audioin_right", "Right channel", "In.R", "The right channel of the audio input"},
    {"audioin_both", "Audio input (sum)", "In.L+R", "Both channels of the audio input summed"})
