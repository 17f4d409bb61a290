/*
 * Turns rows written by hand into the constant records that ordinal types point to. For a plain
 * list, the macro declares the rows, builds the values, asserts that their uids equal their orders
 * and passes null for groups and uid table. For a grouped list, `rows` and `group_rows` must
 * already be visible inside `synth_metapatch_values_of_<id>` when the macro is used; the values
 * come first, since the groups and the uid table are computed from them. Both paths check the
 * value count against the traits, which also supply role and default, so a list and its row in
 * schema/type_list.h must change together.
 */
#pragma once
// Compile-time construction of named value lists, their groups and uid2order tables.
//
// A list is written once as rows; the records (with their `order`), the groups' member lists
// and the uid-to-order table are computed from the rows by constant evaluation, so nothing is
// kept twice and nothing is built at start-up.

#include <array>

#include "schema/types.h"

// Rows are filled by position, and plain lists give just the first four fields. Inserting a field
// among those four would shift the strings of existing rows, while a new field at the end with a
// default leaves them valid.
struct synth_metapatch_value_row_t {
    // The pointer itself is stored in the record, not a copy of the text, so it must refer to
    // storage that lasts as long as the program, as a string literal does.
    const char* id;
    // Also serves as the short name when that is null, so it should be set in every row.
    const char* name;
    const char* short_name = nullptr;  // null: same as the name
    // Null is passed on as null; unlike the short name, it gets no fallback.
    const char* description = nullptr;
    // Index of a row in `group_rows`, compared with the group number when member lists are built.
    // A value that matches no group index simply joins no group.
    uint8_t group = synth_metapatch_no_group;
    // Copied to the record as it is; it takes no order of its own and doesn't affect the numbering
    // of the rows.
    bool separator = false;
    // Signed so that the default can be told from an explicit uid 0. In a grouped list the uid
    // must stay below 128 to fit the uid table; in a plain list it must equal the row's position.
    int uid = -1;  // -1: equal to the order
    // The producer fields are copied unchanged, and nothing here checks them against each other or
    // against the value's order.
    uint8_t producer_section = 0;
    uint8_t producer_module = 0;
    uint8_t producer_param = 0;
    uint8_t producer_kind = synth_metapatch_producer_none;
    // Not derived from the id: a row whose id is `none` still gets false unless it sets this field
    // itself.
    bool is_none = false;
};

// The position of a row in `group_rows` is the index that value rows name in `group`, so
// reordering groups means renumbering those fields too.
struct synth_metapatch_group_row_t {
    const char* id;
    const char* name;
    const char* description = nullptr;
};

// Taking the rows by array reference lets N be deduced, so the list's length is never written by
// hand and an added row changes the array type, which the count assertions then compare with the
// traits.
template <size_t N>
constexpr std::array<synth_metapatch_type_ordinal_value_t, N> synth_metapatch_make_values(
    const synth_metapatch_value_row_t (&rows)[N]) {
    // Value-initialised because a constexpr function can't leave a local uninitialised before
    // C++20; every element is overwritten in the loop.
    std::array<synth_metapatch_type_ordinal_value_t, N> out{};
    // The index is the order. It is narrowed to 8 bits below, so orders stay distinct only for
    // lists of up to 256 rows.
    for (size_t i = 0; i < N; ++i) {
        const synth_metapatch_value_row_t& r = rows[i];
        // Filled by position, so this sequence must follow the record's fields, not the row's:
        // `is_none` comes before `separator` here, although the row declares it last. Both are
        // bool, so swapping them would compile without complaint. A row at index 5 with uid -1
        // gets order 5 and uid 5; with uid 40 it gets order 5 and uid 40.
        out[i] = {r.id,
                  r.name,
                  r.short_name ? r.short_name : r.name,
                  r.description,
                  r.group,
                  r.is_none,
                  r.separator,
                  uint8_t(i),
                  r.producer_section,
                  r.producer_module,
                  r.producer_param,
                  r.producer_kind,
                  uint64_t(r.uid < 0 ? int(i) : r.uid)};
    }
    // Returned by value and kept by the macros in a namespace-scope constexpr variable, whose
    // static storage lets the type record hold `values.data()` as a constant pointer.
    return out;
}

// Groups in group order; each group's members are the values carrying its index, in order.
template <size_t G, size_t N>
constexpr std::array<synth_metapatch_type_ordinal_value_group_t, G> synth_metapatch_make_groups(
    const synth_metapatch_group_row_t* rows,
    const std::array<synth_metapatch_type_ordinal_value_t, N>& values) {
    // G can't be deduced from the `rows` pointer, so the caller names it; the grouped macro passes
    // `std::size(group_rows)`, which keeps the reads below within the array.
    std::array<synth_metapatch_type_ordinal_value_group_t, G> out{};
    for (size_t g = 0; g < G; ++g) {
        out[g].id = rows[g].id;
        out[g].name = rows[g].name;
        // Group rows have no short name, and no fallback to the name is made here, so readers of a
        // group must accept null.
        out[g].short_name = nullptr;
        out[g].description = rows[g].description;
        // Doubles as the write position for the scan below, so it has to be zero before the first
        // member is added.
        out[g].member_count = 0;
        // Scans all values for each group, so members needn't be adjacent in the list and come out
        // in ascending order. With value groups 0, 1, 0, group 0 gets members 0 and 2 with count
        // 2, and group 1 gets member 1 with count 1. Entries past `member_count` aren't members. A
        // group too large for `members` fails to compile, as constant evaluation rejects a write
        // past the end.
        for (size_t i = 0; i < N; ++i)
            if (values[i].group == g) out[g].members[out[g].member_count++] = uint8_t(i);
    }
    return out;
}

// uid -> order over 128 uids; uids that no value carries map to 128.
template <size_t N>
constexpr std::array<uint8_t, 128> synth_metapatch_make_uid2order(
    const std::array<synth_metapatch_type_ordinal_value_t, N>& values) {
    std::array<uint8_t, 128> out{};
    // Must run before the real entries are written. Zero couldn't mark an unused uid, because 0 is
    // the order of the first value.
    for (uint8_t& o : out) o = synth_metapatch_no_order;
    // Uids 0, 5, 1 give entry 0 = 0, entry 5 = 1 and entry 1 = 2. If two rows share a uid, the
    // later order replaces the earlier one. A uid of 128 or more indexes past the table, which
    // stops the build when this is evaluated as a constant.
    for (size_t i = 0; i < N; ++i) out[values[i].uid] = uint8_t(i);
    return out;
}

// Decides whether a uid table is needed at all: plain lists assert this and pass null, while
// grouped lists pass null if it holds and their table if it doesn't. A null table therefore means
// that the uid is the order.
template <size_t N>
constexpr bool synth_metapatch_uids_are_orders(
    const std::array<synth_metapatch_type_ordinal_value_t, N>& values) {
    // Compares the stored uids, so an explicit uid that happens to equal its position passes as
    // well. Uids 0, 2, 1 fail at index 1.
    for (size_t i = 0; i < N; ++i)
        if (values[i].uid != i) return false;
    return true;
}

// The record of an ordinal type whose values (and groups) are the named constant arrays.
#define SYNTH_METAPATCH_ORDINAL_TYPE(id, values, groups, group_count, uid2order, value_format)     \
    constexpr synth_metapatch_type_t synth_metapatch_type_##id = {                                 \
        #id,                                                                                       \
        nullptr,                                                                                   \
        groups,                                                                                    \
        group_count,                                                                               \
        value_format,                                                                              \
        false,                                                                                     \
        false,                                                                                     \
        0,                                                                                         \
        uint8_t(values.size() - 1),                                                                \
        synth_metapatch_type_traits_##id.role,                                                     \
        synth_metapatch_kind_ordinal,                                                              \
        values.data(),                                                                             \
        values.size(),                                                                             \
        uid2order,                                                                                 \
        synth_metapatch_type_traits_##id.default_value};

// A list without groups whose uids equal the orders, written as row initialisers.
#define SYNTH_METAPATCH_PLAIN_ORDINAL_TYPE(id, ...)                                                \
    namespace synth_metapatch_values_of_##id {                                                     \
    constexpr synth_metapatch_value_row_t rows[] = {__VA_ARGS__};                                  \
    constexpr auto values = synth_metapatch_make_values(rows);                                     \
    static_assert(values.size() == synth_metapatch_type_traits_##id.value_count);                  \
    static_assert(synth_metapatch_uids_are_orders(values));                                        \
    }                                                                                              \
    SYNTH_METAPATCH_ORDINAL_TYPE(id, synth_metapatch_values_of_##id::values, nullptr, 0, nullptr,  \
                                 nullptr)

// A grouped list: the records, groups and uid-to-order table computed from the rows.
#define SYNTH_METAPATCH_GROUPED_ORDINAL_TYPE(id, value_format)                                     \
    namespace synth_metapatch_values_of_##id {                                                     \
    constexpr auto values = synth_metapatch_make_values(rows);                                     \
    static_assert(values.size() == synth_metapatch_type_traits_##id.value_count);                  \
    constexpr auto groups = synth_metapatch_make_groups<std::size(group_rows)>(group_rows, values); \
    constexpr auto uid2order = synth_metapatch_make_uid2order(values);                             \
    }                                                                                              \
    SYNTH_METAPATCH_ORDINAL_TYPE(                                                                  \
        id, synth_metapatch_values_of_##id::values, synth_metapatch_values_of_##id::groups.data(), \
        synth_metapatch_values_of_##id::groups.size(),                                             \
        synth_metapatch_uids_are_orders(synth_metapatch_values_of_##id::values)                    \
            ? nullptr                                                                              \
            : synth_metapatch_values_of_##id::uid2order.data(),                                    \
        value_format)
