// Named values of the ordinal types that are not sources or module type lists.
// Every list here has no groups and no separators, and each value's uid equals its order.

#include "schema/value_list.h"

// The note divisions shared by the tempo-synced times: the arpeggiator adds "Trigger" after them.
#define SYNTH_METAPATCH_TIME_DIVISIONS \
    {"div4_1", "4/1", nullptr, nullptr}, \
    {"div3_1", "3/1", nullptr, nullptr}, \
    {"div2_1", "2/1", nullptr, nullptr}, \
    {"div1_1", "1/1", nullptr, nullptr}, \
    {"div1_2", "1/2", nullptr, nullptr}, \
    {"div1_3", "1/2T", nullptr, nullptr}, \
    {"div1_4", "1/4", nullptr, nullptr}, \
    {"div1_6", "1/4T", nullptr, nullptr}, \
    {"div1_8", "1/8", nullptr, nullptr}, \
    {"div1_12", "1/8T", nullptr, nullptr}, \
    {"div1_16", "1/16", nullptr, nullptr}, \
    {"div1_24", "1/16T", nullptr, nullptr}, \
    {"div1_32", "1/32", nullptr, nullptr}, \
    {"div1_48", "1/32T", nullptr, nullptr}

// Each row's position becomes both its order and its uid, so `no` is 0, `yes` is 1, `latch` is 2,
// and the record's max is 2. The row count must match the 3 given in schema/type_list.h or the
// build stops. Swapping rows still compiles, but it renumbers the values and changes what the
// default order 0 means, so only appending keeps existing orders. Each row fills id, name, short
// name and description by position: a null short name is replaced by the full name, while a null
// description stays null in the record.
SYNTH_METAPATCH_PLAIN_ORDINAL_TYPE(arpeggiator_enabled,
    {"no", "No", "N", nullptr},
    {"yes", "Yes", "Y", nullptr},
    {"latch", "Latch", "LATCH", nullptr})

SYNTH_METAPATCH_PLAIN_ORDINAL_TYPE(arpeggiator_mode,
    {"up", "Up", "UP", "From lowest to highest note"},
    {"down", "Down", "DOWN", "From highest to lowest note"},
    {"up_down", "Up/Down", "UP/DN", "Performs the Up and Down patterns in sequence"},
    {"down_up", "Down/Up", "DN/UP", "Performs the Down and Up patterns in sequence"},
    {"up_and_down", "Up and Down", "UP&DN", "Performs the Up and Down patterns in sequence, repeating the lowest/highest notes"},
    {"down_and_up", "Down and Up", "DN&UP", "Performs the Down and Up patterns in sequence, repeating the lowest/highest notes"},
    {"converge", "Converge", "CONVRG", "Starts from the extreme notes and alternates towards the middle"},
    {"diverge", "Diverge", "DIVERGE", "Starts from the middle notes and alternates towards the extreme notes"},
    {"converge_diverge", "Converge/Diverge", "CON/DIV", "Performs the Converge and Diverge patterns in sequence"},
    {"thumb_up", "Thumb Up", "THUMB", "Alternates the lowest note with the Up pattern"},
    {"thumb_up_down", "Thumb Up/Down", "THMB.UD", "Alternates the lowest note with the Up/Down pattern"},
    {"pinky_up", "Pinky Up", "PINKY", "Alternates the Up pattern with the highest note"},
    {"pinky_up_down", "Pinky Up/Down", "PNKY.UD", "Alternates the Up/Down pattern with the highest note"},
    {"order", "Order", "ORDER", "Plays the notes in the order they have been entered"},
    {"random", "Random", "RANDOM", "Plays the notes in random order"})

SYNTH_METAPATCH_PLAIN_ORDINAL_TYPE(arpeggiator_time,
    SYNTH_METAPATCH_TIME_DIVISIONS,
    {"trigger", "Trigger", nullptr, nullptr})

SYNTH_METAPATCH_PLAIN_ORDINAL_TYPE(boolean,
    {"no", "No", "N", nullptr},
    {"yes", "Yes", "Y", nullptr})

SYNTH_METAPATCH_PLAIN_ORDINAL_TYPE(bus,
    {"main", "Main bus", "MAIN", nullptr},
    {"aux", "Aux bus", "AUX", nullptr})

SYNTH_METAPATCH_PLAIN_ORDINAL_TYPE(bus_with_both,
    {"both", "Both buses", "BOTH", nullptr},
    {"main", "Main bus", "MAIN", nullptr},
    {"aux", "Aux bus", "AUX", nullptr})

SYNTH_METAPATCH_PLAIN_ORDINAL_TYPE(calculate_operation,
    {"add", "Add", "+", "Add both operands"},
    {"subtract", "Subtract", "-", "Subtract both operands"},
    {"multiply", "Multiply", "*", "Multiply both operands"},
    {"min", "Minimum", "Min", "Take the minimum of both operands"},
    {"max", "Maximum", "Max", "Take the maximum both operands"})

SYNTH_METAPATCH_PLAIN_ORDINAL_TYPE(color,
    {"grey", "Grey", nullptr, nullptr},
    {"red", "Red", nullptr, nullptr},
    {"orange", "Orange", nullptr, nullptr},
    {"yellow", "Yellow", nullptr, nullptr},
    {"green", "Green", nullptr, nullptr},
    {"teal", "Teal", nullptr, nullptr},
    {"blue", "Blue", nullptr, nullptr},
    {"violet", "Violet", nullptr, nullptr},
    {"pink", "Pink", nullptr, nullptr})

SYNTH_METAPATCH_PLAIN_ORDINAL_TYPE(compressor_lookahead,
    {"none", "None", nullptr, nullptr},
    {"1ms", "1ms", nullptr, nullptr},
    {"10ms", "10ms", nullptr, nullptr})

SYNTH_METAPATCH_PLAIN_ORDINAL_TYPE(curve_type,
    {"exp", "Log/Exp", "LogExp", "Log -> Linear -> Exp"},
    {"sigmoid", "Sigmoid", nullptr, "Sigmoid Horiz. -> Linear -> Sigmoid Vert."})

SYNTH_METAPATCH_PLAIN_ORDINAL_TYPE(filter_ladder_mode,
    {"lp1", "Low-pass LP1", "LP1", "A low-pass filter (-6 dB/oct)"},
    {"lp2", "Low-pass LP2", "LP2", "A low-pass filter (-12 dB/oct)"},
    {"lp3", "Low-pass LP3", "LP3", "A low-pass filter (-18 dB/oct)"},
    {"lp4", "Low-pass LP4", "LP4", "A low-pass filter (-24 dB/oct)"},
    {"hp1", "High-pass HP1", "HP1", "A high-pass filter (-6 dB/oct)"},
    {"hp2", "High-pass HP2", "HP2", "A high-pass filter (-12 dB/oct)"},
    {"hp3", "High-pass HP3", "HP3", "A high-pass filter (-18 dB/oct)"},
    {"hp4", "High-pass HP4", "HP4", "A high-pass filter (-24 dB/oct)"},
    {"bp1", "Band-pass BP1", "BP1", "A band-pass filter (-6 dB/oct)"},
    {"bp2", "Band-pass BP2", "BP2", "A band-pass filter (-12 dB/oct)"},
    {"notch", "Notch", "NOTCH", "A notch filter"})

SYNTH_METAPATCH_PLAIN_ORDINAL_TYPE(filter_svf_mode,
    {"lp2", "Low-pass", "LP2", "A low-pass filter (-12 dB/oct)"},
    {"hp2", "High-pass", "HP2", "A high-pass filter (-12 dB/oct)"},
    {"bp2", "Band-pass", "BP2", "A band-pass filter (-12 dB/oct)"},
    {"notch", "Notch", "NOTCH", "A notch filter"})

SYNTH_METAPATCH_PLAIN_ORDINAL_TYPE(gate_output,
    {"none", "None", nullptr, nullptr},
    {"gate1", "Gate 1", "GATE1", nullptr},
    {"gate2", "Gate 2", "GATE2", nullptr},
    {"gate3", "Gate 3", "GATE3", nullptr},
    {"gate4", "Gate 4", "GATE4", nullptr})

SYNTH_METAPATCH_PLAIN_ORDINAL_TYPE(glide_type,
    {"constant_rate", "Constant-rate", "Rate", "Synth-like glide, where the time to get to another note is proportional to how far away it is"},
    {"constant_time", "Constant-time", "Time", "Realistic glide, where the time to get to another note is constant"})

SYNTH_METAPATCH_PLAIN_ORDINAL_TYPE(lfo_shape,
    {"sine", "Sine", nullptr, "Sine wave with 50% variation, wavefolded sine with more extreme values"},
    {"triangle", "Triangle / Sawtooth", "Tri/Saw", "Triangle with 50% variation, morphing into sawtooth with more extreme values"},
    {"square", "Square", nullptr, "Variation adjusts pulse width"},
    {"stepped_triangle", "Stepped triangle", "Steps", "Variation adjusts the number of steps (quantization)"},
    {"noise", "Noise", nullptr, "Variation adjusts the amount of interpolation between noise samples"})

SYNTH_METAPATCH_PLAIN_ORDINAL_TYPE(logical_operation,
    {"set", "Replace (=)", "=", nullptr},
    {"or", "OR", nullptr, nullptr},
    {"and", "AND", nullptr, nullptr},
    {"xor", "XOR", nullptr, nullptr},
    {"imply", "IMPLY", nullptr, nullptr},
    {"nor", "NOR", nullptr, nullptr},
    {"nand", "NAND", nullptr, nullptr},
    {"xnor", "XNOR", nullptr, nullptr},
    {"nimply", "NIMPLY", nullptr, nullptr})

SYNTH_METAPATCH_PLAIN_ORDINAL_TYPE(mirel_fm_topology,
    {"fm", "Classic", "FM", "A classic two-operator FM algorithm"},
    {"fbfm", "Feedback", "FBFM", "Feedback from the carrier to itself"},
    {"wtfm", "Chaotic feedback", "WTFM", "Feedback from the carrier to itself and to the modulator"})

SYNTH_METAPATCH_PLAIN_ORDINAL_TYPE(mirel_sub_waveform,
    {"square", "Square", nullptr, nullptr},
    {"saw", "Sawtooth", "Saw", nullptr})

SYNTH_METAPATCH_PLAIN_ORDINAL_TYPE(mirel_sync_waveform,
    {"square", "Square", nullptr, nullptr},
    {"saw", "Sawtooth", nullptr, nullptr})

SYNTH_METAPATCH_PLAIN_ORDINAL_TYPE(mirel_x3_waveform,
    {"square", "Square", nullptr, nullptr},
    {"saw", "Sawtooth", nullptr, nullptr},
    {"triangle", "Triangle", nullptr, nullptr},
    {"sine", "Sine", nullptr, nullptr},
    {"ring", "Ring-modulated sine", "RingSine", nullptr})

SYNTH_METAPATCH_PLAIN_ORDINAL_TYPE(mirel_zpdf_mode,
    {"zlpf", "Low-pass", "ZLPF", nullptr},
    {"zpkf", "Peaking", "ZPKF", nullptr},
    {"zbpf", "Band-pass", "ZBPF", nullptr},
    {"zhpf", "High-pass", "ZHPF", nullptr})

SYNTH_METAPATCH_PLAIN_ORDINAL_TYPE(modal_resonator_quality,
    {"lowest", "Lowest", nullptr, nullptr},
    {"low", "Low", nullptr, nullptr},
    {"medium", "Medium", nullptr, nullptr},
    {"high", "High", nullptr, nullptr},
    {"highest", "Highest", nullptr, nullptr})

SYNTH_METAPATCH_PLAIN_ORDINAL_TYPE(noise_gate_lookahead,
    {"none", "None", nullptr, nullptr},
    {"1_5ms", "1.5ms", nullptr, nullptr},
    {"10ms", "10ms", nullptr, nullptr})

SYNTH_METAPATCH_PLAIN_ORDINAL_TYPE(overflow_behavior,
    {"saturate", "Saturate", nullptr, "Keep the value to the maximum until it is reset"},
    {"reset", "Reset", nullptr, "Reset to zero upon overflow"},
    {"wrap", "Wrap", nullptr, "Wrap around the value range"},
    {"fold", "Fold", nullptr, "Go back towards zero upon overflow"})

SYNTH_METAPATCH_PLAIN_ORDINAL_TYPE(oversampling,
    {"1x", "1x", nullptr, nullptr},
    {"2x", "2x", nullptr, nullptr},
    {"4x", "4x", nullptr, nullptr})

SYNTH_METAPATCH_PLAIN_ORDINAL_TYPE(polarity_change,
    {"unipolar_to_bipolar", "Unipolar to bipolar", "UNI>BI", nullptr},
    {"bipolar_to_unipolar", "Bipolar to unipolar", "BI>UNI", nullptr})

SYNTH_METAPATCH_PLAIN_ORDINAL_TYPE(smooth_shape,
    {"exponential", "Exponential smoothing", "Exp", "Uses a low-pass filter"},
    {"linear", "Linear smoothing", "Lin", "Uses linear interpolation"})

SYNTH_METAPATCH_PLAIN_ORDINAL_TYPE(time_sync, SYNTH_METAPATCH_TIME_DIVISIONS)

SYNTH_METAPATCH_PLAIN_ORDINAL_TYPE(trigger_operation,
    {"set", "=", nullptr, nullptr},
    {"or", "OR", nullptr, nullptr},
    {"and", "AND", nullptr, nullptr},
    {"xor", "XOR", nullptr, nullptr},
    {"imply", "IMPLY", nullptr, nullptr})

SYNTH_METAPATCH_PLAIN_ORDINAL_TYPE(trigger_output,
    {"none", "None", nullptr, nullptr},
    {"trig1", "Trigger channel 1", "TC1", nullptr},
    {"trig2", "Trigger channel 2", "TC2", nullptr},
    {"trig3", "Trigger channel 3", "TC3", nullptr},
    {"trig4", "Trigger channel 4", "TC4", nullptr},
    {"arp_step", "Arpeggiator step", "Arp+", "Advances the arpeggiator by one step (if its rate is set to \"Trigger\")"},
    {"sync_reset", "Sync trig reset", "SyncRst", "Sets a common starting point for all the triggers in the \"Sync\" group"})

SYNTH_METAPATCH_PLAIN_ORDINAL_TYPE(tuning,
    {"global", "Global", nullptr, "Follow the global tuning set in the settings"},
    {"tuning1", "Tuning 1", "TUN1", nullptr},
    {"tuning2", "Tuning 2", "TUN2", nullptr},
    {"tuning3", "Tuning 3", "TUN3", nullptr},
    {"tuning4", "Tuning 4", "TUN4", nullptr},
    {"tuning5", "Tuning 5", "TUN5", nullptr},
    {"tuning6", "Tuning 6", "TUN6", nullptr},
    {"tuning7", "Tuning 7", "TUN7", nullptr},
    {"tuning8", "Tuning 8", "TUN8", nullptr},
    {"none", "None", nullptr, "Use the default 12-tone equal temperament"})

SYNTH_METAPATCH_PLAIN_ORDINAL_TYPE(velenv_follow,
    {"controller", "Controller", "Ctrlr", "Follow the velocity of the controller"},
    {"min", "Min. velocity", "MinVel", "Use a fixed velocity of 1"},
    {"max", "Max. velocity", "MaxVel", "Use a fixed velocity of 127"})

// The four built-in presets of the reed model.
SYNTH_METAPATCH_PLAIN_ORDINAL_TYPE(ventora_preset,
    {"preset1", "Preset 1", "PRESET1", nullptr},
    {"preset2", "Preset 2", "PRESET2", nullptr},
    {"preset3", "Preset 3", "PRESET3", nullptr},
    {"preset4", "Preset 4", "PRESET4", nullptr})
