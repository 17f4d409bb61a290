#pragma once
// Value sources: the orders of `value_source` that the editor relates to slots of the patch.

#include "schema/types.h"

inline constexpr uint8_t synth_metapatch_value_source_none = 0;
inline constexpr uint8_t synth_metapatch_value_source_expression = 1;  // "Expression/VelEnv"
inline constexpr uint8_t synth_metapatch_value_source_ctrl1 = 2;       // "Control A"; B, C, D follow
inline constexpr uint8_t synth_metapatch_value_source_ctrl2 = 3;
inline constexpr uint8_t synth_metapatch_value_source_ctrl3 = 4;
inline constexpr uint8_t synth_metapatch_value_source_ctrl4 = 5;
inline constexpr uint8_t synth_metapatch_value_source_bend = 7;        // "Pitch-bend"
inline constexpr uint8_t synth_metapatch_value_source_velenv = 11;     // velocity envelope output
inline constexpr uint8_t synth_metapatch_value_source_mod1 = 12;       // output of modulator slot 0
inline constexpr uint8_t synth_metapatch_value_source_macro1 = 28;     // first matrix macro
inline constexpr uint8_t synth_metapatch_value_source_macro14 = 41;    // last matrix macro
inline constexpr uint8_t synth_metapatch_value_source_count = 47;

// General slots of the two matrix macro modules.
inline constexpr uint8_t synth_metapatch_general_slot_macros = 6;
inline constexpr uint8_t synth_metapatch_general_slot_macros2 = 7;
inline constexpr uint8_t synth_metapatch_macros_morph_param = 11;  // `morph` in `macros`

// The source produced by modulator slot k (0..15).
constexpr uint8_t synth_metapatch_value_source_of_mod_slot(uint8_t slot) {
    return uint8_t(synth_metapatch_value_source_mod1 + slot);
}

// The source a macro knob stands for: parameter `param` of general slot 6 (`macros`) or 7
// (`macros2`); 0 for any other parameter (`morph`, or past the macros).
constexpr uint8_t synth_metapatch_value_source_of_macro(uint8_t general_slot, uint8_t param) {
    if (general_slot == synth_metapatch_general_slot_macros) {
        if (param < synth_metapatch_macros_morph_param) return uint8_t(28 + param);
        if (param > synth_metapatch_macros_morph_param && param <= 14) return uint8_t(27 + param);
        return synth_metapatch_value_source_none;
    }
    if (general_slot == synth_metapatch_general_slot_macros2 && param <= 13)
        return uint8_t(28 + param);
    return synth_metapatch_value_source_none;
}
