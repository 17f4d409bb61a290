// Records of the continuous and integer value types, and the table of every value type.

#include "schema/types.h"

#include "schema/format.h"

// Display format of a continuous type. Formats are hooked in here, in one place.
#define SYNTH_METAPATCH_FORMAT_OF(id) synth_metapatch_type_##id##_format

#define SYNTH_METAPATCH_DEFINE_CONT(id, mappable, bipolar, role, def)                              \
    constexpr synth_metapatch_type_t synth_metapatch_type_##id = {                                 \
        #id, SYNTH_METAPATCH_FORMAT_OF(id), nullptr, 0, nullptr,                                   \
        SYNTH_METAPATCH_YES_##mappable, SYNTH_METAPATCH_YES_##bipolar, 0, 127, role,               \
        synth_metapatch_kind_continuous, nullptr, 0, nullptr, def};
#define SYNTH_METAPATCH_DEFINE_INT(id, lo, hi, role, def)                                          \
    constexpr synth_metapatch_type_t synth_metapatch_type_##id = {                                 \
        #id, nullptr, nullptr, 0, nullptr, false, false, lo, hi, role,                             \
        synth_metapatch_kind_integer, nullptr, 0, nullptr, def};
#define SYNTH_METAPATCH_SKIP(...)

SYNTH_METAPATCH_TYPES(SYNTH_METAPATCH_DEFINE_CONT, SYNTH_METAPATCH_DEFINE_INT, SYNTH_METAPATCH_SKIP)

#define SYNTH_METAPATCH_TYPE_ENTRY(id, ...) &synth_metapatch_type_##id,
constexpr const synth_metapatch_type_t* const synth_metapatch_types[synth_metapatch_type_count] = {
    SYNTH_METAPATCH_TYPES(SYNTH_METAPATCH_TYPE_ENTRY, SYNTH_METAPATCH_TYPE_ENTRY,
                          SYNTH_METAPATCH_TYPE_ENTRY)};
