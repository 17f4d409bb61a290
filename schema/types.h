#pragma once
// The value types: `synth_metapatch_type_<id>` for every row of schema/type_list.h.
//
// Each type also has a constant traits record, `synth_metapatch_type_traits_<id>`, usable in
// constant expressions: the module definitions read it to derive their mapping destinations
// (a parameter is a destination exactly when its type is continuous and mappable).

#include "schema/records.h"
#include "schema/type_list.h"

struct synth_metapatch_type_traits_t {
    uint8_t kind;
    bool mappable;
    bool bipolar;
    uint8_t role;
    uint8_t min;
    uint8_t max;            // for ordinal types: value count - 1
    uint8_t default_value;
    uint8_t value_count;    // ordinal types: number of named values in the complete schema
};

#define SYNTH_METAPATCH_YES_yes true
#define SYNTH_METAPATCH_YES_no false

#define SYNTH_METAPATCH_TRAITS_CONT(id, mappable, bipolar, role, def)                              \
    inline constexpr synth_metapatch_type_traits_t synth_metapatch_type_traits_##id = {            \
        synth_metapatch_kind_continuous, SYNTH_METAPATCH_YES_##mappable,                           \
        SYNTH_METAPATCH_YES_##bipolar, role, 0, 127, def, 0};
#define SYNTH_METAPATCH_TRAITS_INT(id, lo, hi, role, def)                                          \
    inline constexpr synth_metapatch_type_traits_t synth_metapatch_type_traits_##id = {            \
        synth_metapatch_kind_integer, false, false, role, lo, hi, def, 0};
#define SYNTH_METAPATCH_TRAITS_ORD(id, count, role, def)                                           \
    inline constexpr synth_metapatch_type_traits_t synth_metapatch_type_traits_##id = {            \
        synth_metapatch_kind_ordinal, false, false, role, 0, (count) - 1, def, count};

SYNTH_METAPATCH_TYPES(SYNTH_METAPATCH_TRAITS_CONT, SYNTH_METAPATCH_TRAITS_INT,
                      SYNTH_METAPATCH_TRAITS_ORD)

#define SYNTH_METAPATCH_DECLARE_TYPE(id, ...) extern const synth_metapatch_type_t synth_metapatch_type_##id;
SYNTH_METAPATCH_TYPES(SYNTH_METAPATCH_DECLARE_TYPE, SYNTH_METAPATCH_DECLARE_TYPE,
                      SYNTH_METAPATCH_DECLARE_TYPE)
#undef SYNTH_METAPATCH_DECLARE_TYPE

// Every value type, in the order of schema/type_list.h (for whole-schema checks and lookups).
#define SYNTH_METAPATCH_COUNT_TYPE(...) +1
inline constexpr size_t synth_metapatch_type_count =
    0 SYNTH_METAPATCH_TYPES(SYNTH_METAPATCH_COUNT_TYPE, SYNTH_METAPATCH_COUNT_TYPE, SYNTH_METAPATCH_COUNT_TYPE);
#undef SYNTH_METAPATCH_COUNT_TYPE
extern const synth_metapatch_type_t* const synth_metapatch_types[synth_metapatch_type_count];

// The value of `order` in `type`, or null when `order` names no value.
inline const synth_metapatch_type_ordinal_value_t* synth_metapatch_type_value(
    const synth_metapatch_type_t* type, unsigned order) {
    return type && order < type->ordinal_value_count ? &type->ordinal_values[order] : nullptr;
}
