/*
 * Turns a section's module list, a macro that applies its argument to every module type, into
 * constant tables at compile time. SYNTH_METAPATCH_DEFINE_MODULES expands the list twice, first
 * for the definitions and then for the records, so an entry's place in the list is its index in
 * the array. SYNTH_METAPATCH_DEFINE_TYPE_LIST expands the same list into value rows and the
 * section's group list into an enum and group rows, then derives values, groups and uid2order from
 * them. The type gets the uid2order table only where some uid differs from its order, and null
 * otherwise.
 */
#pragma once
// Definition of a section's module array, and for typed sections its type value list, from the
// section's module list (included by the section's .cpp only).

#include "schema/sections.h"
#include "schema/value_list.h"

// The module type records of a section: SYNTH_METAPATCH_DEFINE_MODULES(osc, OSC).
#define SYNTH_METAPATCH_DEFINE_MODULES(section_id, SECTION)                                        \
    SYNTH_METAPATCH_##SECTION##_MODULES(SYNTH_MF_DEFINE)                                           \
    constexpr synth_metapatch_module_t                                                             \
        synth_metapatch_##section_id##_modules[synth_metapatch_##section_id##_module_count] = {    \
            SYNTH_METAPATCH_##SECTION##_MODULES(SYNTH_MF_RECORD)};

// Keeps the id and drops the other arguments, so the enumerators count from 0 in group list order
// and match the indices of group_rows. The enum ends with `_`, equal to 255, which stands for no
// group.
#define SYNTH_MF_GROUP_ENUM(id, ...) id,
// Its arguments match the group list's entries: id, name and description. The type list appends
// one empty row after these, because an array without elements is not allowed;
// std::size(group_rows) - 1 leaves it out again. Two groups give three rows and a count of 2; no
// groups give a count of 0 and a null group pointer.
#define SYNTH_MF_GROUP_ROW(id, name, description) {#id, name, description},

// The type value list of a typed section (`osc_type`, `fx_type`, `mod_type`), one value per
// module type in type-number order, grouped by the section's group list.
#define SYNTH_METAPATCH_DEFINE_TYPE_LIST(section_id, SECTION)                                      \
    namespace synth_metapatch_groups_##section_id {                                                \
    enum : uint8_t { SYNTH_METAPATCH_##SECTION##_GROUPS(SYNTH_MF_GROUP_ENUM) _ = synth_metapatch_no_group }; \
    }                                                                                              \
    namespace synth_metapatch_values_of_##section_id##_type {                                      \
    constexpr synth_metapatch_value_row_t rows[] = {                                               \
        SYNTH_METAPATCH_##SECTION##_MODULES(SYNTH_MF_TYPE_VALUE_ROW)};                             \
    constexpr auto values = synth_metapatch_make_values(rows);                                     \
    constexpr synth_metapatch_group_row_t group_rows[] = {                                         \
        SYNTH_METAPATCH_##SECTION##_GROUPS(SYNTH_MF_GROUP_ROW){}};                                 \
    constexpr auto groups =                                                                        \
        synth_metapatch_make_groups<std::size(group_rows) - 1>(group_rows, values);                \
    constexpr auto uid2order = synth_metapatch_make_uid2order(values);                             \
    }                                                                                              \
    SYNTH_METAPATCH_ORDINAL_TYPE(                                                                  \
        section_id##_type, synth_metapatch_values_of_##section_id##_type::values,                  \
        synth_metapatch_values_of_##section_id##_type::groups.size()                               \
            ? synth_metapatch_values_of_##section_id##_type::groups.data()                         \
            : nullptr,                                                                             \
        synth_metapatch_values_of_##section_id##_type::groups.size(),                              \
        synth_metapatch_uids_are_orders(synth_metapatch_values_of_##section_id##_type::values)     \
            ? nullptr                                                                              \
            : synth_metapatch_values_of_##section_id##_type::uid2order.data(),                     \
        nullptr)
