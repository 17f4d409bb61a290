// Whole-schema invariants: one walk over every section, module type and value type.

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "schema/metapatch.h"

namespace {

// `slot_size` is in bytes, one per parameter, so it also caps how many parameters a module of the
// section may have.
struct section_expectation {
    const char* id;
    uint8_t module_count;
    uint8_t slot_count;
    uint8_t slot_size;
    bool typed;
    bool movable;
    const synth_metapatch_type_t* type_list;  // typed sections: the type of parameter 0
};

// Rows are looked up by section number, so their order must be that of the schema. The slots add
// up to 8 + 3 + 5 + 16 + 32 = 64 and the bytes to 128 + 60 + 100 + 320 + 352 = 960.
const section_expectation expected_sections[synth_metapatch_section_count] = {
    {"general", 8, 8, 16, false, false, nullptr},
    {"osc", 54, 3, 20, true, true, &synth_metapatch_type_osc_type},
    {"fx", 36, 5, 20, true, true, &synth_metapatch_type_fx_type},
    {"mod", 47, 16, 20, true, true, &synth_metapatch_type_mod_type},
    {"mappings", 1, 32, 11, false, true, nullptr},
};

// Compares addresses, not ids: a second copy of a type with equal content would not count as a
// member of the table.
bool in_type_table(const synth_metapatch_type_t* type) {
    for (const synth_metapatch_type_t* t : synth_metapatch_types)
        if (t == type) return true;
    return false;
}

// A continuous value may use the full 0 to 127 whatever the type's `min` and `max` say. Integer
// limits are inclusive, while an ordinal value must stay below the count: with two values, 0 and 1
// pass and 2 fails.
bool value_in_range(const synth_metapatch_type_t* type, unsigned value) {
    switch (type->kind) {
        case synth_metapatch_kind_continuous: return value <= 127;
        case synth_metapatch_kind_integer: return value >= type->min && value <= type->max;
        default: return value < type->ordinal_value_count;
    }
}

// The destination list a module type must have: its continuous mappable parameters in order,
// and its additional destinations in order, each exactly once.
void check_destinations(const synth_metapatch_module_t& m, const std::string& where) {
    // Splitting the codes by kind checks the order within each kind but leaves open how the two
    // are mixed. The general module's 32, 0, 2, 3, 4 becomes parameters 0, 2, 3, 4 and additional
    // 32.
    std::vector<uint8_t> params, additional;
    for (size_t k = 0; k < m.mapping_destination_count; ++k) {
        const uint8_t code = m.mapping_destination[k];
        (code < synth_metapatch_additional_base ? params : additional).push_back(code);
    }
    std::vector<uint8_t> mappable, all_additional;
    for (size_t i = 0; i < m.param_count; ++i)
        if (m.param[i].type && m.param[i].type->kind == synth_metapatch_kind_continuous &&
            m.param[i].type->mappable)
            mappable.push_back(uint8_t(i));
    for (size_t k = 0; k < m.additional_destination_count; ++k)
        all_additional.push_back(uint8_t(synth_metapatch_additional_base + k));
    // Comparing whole vectors catches a missing, repeated or misplaced code at once.
    EXPECT_EQ(params, mappable) << where;
    EXPECT_EQ(additional, all_additional) << where;
    EXPECT_EQ(m.additional_destination_count == 0, m.additional_destination == nullptr) << where;
    for (size_t k = 0; k < m.additional_destination_count; ++k)
        EXPECT_TRUE(in_type_table(m.additional_destination[k].type)) << where;
}

// lfo_or_envelope marks exactly the members of the modulator list's "LFO" and "Envelope" groups.
void check_lfo_or_envelope(const synth_metapatch_section_t& s) {
    // The modules of a typed section share one type list in parameter 0, so the first module is
    // enough to reach it.
    const synth_metapatch_type_t* t = s.modules[0].param[0].type;
    size_t marked = 0;
    for (uint8_t n = 0; n < s.module_count; ++n) {
        const uint8_t g = t->ordinal_values[n].group;
        // A value without a group carries a number that is no valid index, so the bound has to be
        // tested before the group name is read.
        const bool in_group = g < t->ordinal_value_group_count &&
                              (std::strcmp(t->ordinal_value_groups[g].name, "LFO") == 0 ||
                               std::strcmp(t->ordinal_value_groups[g].name, "Envelope") == 0);
        EXPECT_EQ(s.modules[n].lfo_or_envelope, in_group) << s.modules[n].id;
        marked += s.modules[n].lfo_or_envelope;
    }
    // The loop alone would still pass if both groups were renamed and all the flags cleared; the
    // fixed total rules that out.
    EXPECT_EQ(marked, 6u);
}

// `uids` belongs to one section and rejects repeats within it, while `used` collects value types
// across all sections for the comparison at the end of the walk. A failed ASSERT leaves only this
// function, and the caller goes on with the next module.
void check_module(const synth_metapatch_section_t& s, uint8_t section, uint8_t number,
                  std::set<unsigned>& uids, std::set<const synth_metapatch_type_t*>& used) {
    const synth_metapatch_module_t& m = s.modules[number];
    const std::string where = std::string(s.id) + "/" + m.id;
    EXPECT_EQ(m.section, section) << where;
    EXPECT_EQ(m.index, number) << where;
    EXPECT_FALSE(m.collapsed) << where;
    EXPECT_TRUE(m.name && m.short_name) << where;
    EXPECT_GE(m.param_count, 1u) << where;
    EXPECT_LE(m.param_count, s.slot_size) << where;
    // Written as a comparison that must be true, so a NaN load fails as well as a negative one.
    EXPECT_TRUE(m.load >= 0.0f) << where;
    // Reads as "if marked, then a modulator": unmarked modules pass in any section.
    EXPECT_TRUE(!m.lfo_or_envelope || section == mod) << where;
    if (s.typed) {
        // `insert` reports false in `second` when the uid was already there, which is how a repeat
        // shows up.
        EXPECT_TRUE(uids.insert(m.uid).second) << where << ": uid " << int(m.uid) << " twice";
        EXPECT_STREQ(m.param[0].id, "type") << where;
        EXPECT_EQ(m.param[0].type, expected_sections[section].type_list) << where;
    } else {
        EXPECT_EQ(m.uid, synth_metapatch_no_uid) << where;
    }

    std::set<std::string> ids;
    // Rebuilds the cell-to-parameter table from each parameter's own `cell`. Cells start out
    // empty, so one that no parameter claims must be marked empty in the module's `display_order`
    // too.
    std::vector<uint8_t> display(synth_metapatch_cell_count, synth_metapatch_no_cell);
    for (size_t i = 0; i < m.param_count; ++i) {
        const synth_metapatch_param_t& p = m.param[i];
        const std::string at = where + "/" + p.id;
        EXPECT_TRUE(ids.insert(p.id).second) << at << " twice";
        EXPECT_EQ(p.index, i) << at;
        EXPECT_EQ(p.module, number) << at;
        // This has to be fatal, because `cell` indexes `display` in the next steps.
        ASSERT_LT(p.cell, synth_metapatch_cell_count) << at;
        EXPECT_EQ(display[p.cell], synth_metapatch_no_cell) << at << ": cell used twice";
        display[p.cell] = uint8_t(i);
        // Fatal as well: the range check after it dereferences the type.
        ASSERT_TRUE(p.type && in_type_table(p.type)) << at;
        used.insert(p.type);
        EXPECT_TRUE(value_in_range(p.type, p.default_value)) << at << " default " << int(p.default_value);
    }
    for (uint8_t c = 0; c < synth_metapatch_cell_count; ++c)
        EXPECT_EQ(m.display_order[c], display[c]) << where << " cell " << int(c);

    // A header covers `first` up to but not including `first + count`, so ending exactly at the
    // parameter count is allowed.
    for (size_t a = 0; a < m.adornments_header_count; ++a)
        EXPECT_LE(m.adornments_header[a].first + m.adornments_header[a].count, m.param_count) << where;
    EXPECT_EQ(m.adornments_header_count == 0, m.adornments_header == nullptr) << where;
    check_destinations(m, where);
}

// A typed section's type list carries its module types' identity in the same order.
void check_type_list(const synth_metapatch_section_t& s) {
    const synth_metapatch_type_t* t = s.modules[0].param[0].type;
    // The loop indexes both arrays with the same number, so differing counts must stop the
    // function here.
    ASSERT_EQ(t->ordinal_value_count, s.module_count) << s.id;
    for (uint8_t n = 0; n < s.module_count; ++n) {
        const synth_metapatch_module_t& m = s.modules[n];
        const synth_metapatch_type_ordinal_value_t& v = t->ordinal_values[n];
        EXPECT_STREQ(v.id, m.id);
        EXPECT_STREQ(v.name, m.name);
        EXPECT_STREQ(v.short_name, m.short_name);
        // Either both descriptions exist or neither does; the text is compared only when there are
        // two.
        EXPECT_EQ(v.description == nullptr, m.description == nullptr) << m.id;
        if (v.description && m.description) {
            EXPECT_STREQ(v.description, m.description);
        }
        EXPECT_EQ(v.uid, m.uid) << m.id;
        EXPECT_EQ(v.is_none, std::strcmp(m.id, "none") == 0) << m.id;
        // Compares two conditions, so it fails both for an ungrouped module type and for a grouped
        // `none`. It also fixes `none` at order 0.
        EXPECT_EQ(v.group == synth_metapatch_no_group, n == 0) << m.id << ": only none is ungrouped";
    }
}

void check_type(const synth_metapatch_type_t& t) {
    const std::string where = t.id;
    EXPECT_LE(t.min, t.max) << where;
    EXPECT_TRUE(value_in_range(&t, t.default_value)) << where;
    // 64 is the centre of a bipolar value, so a reset leaves the parameter without an offset.
    if (t.bipolar) {
        EXPECT_EQ(t.default_value, 64) << where;
    }
    if (t.kind != synth_metapatch_kind_continuous) {
        EXPECT_FALSE(t.mappable) << where;
        EXPECT_EQ(t.format, nullptr) << where;
    }
    EXPECT_TRUE(t.ordinal_value_format == nullptr || t.role == synth_metapatch_role_value_source) << where;
    // Continuous and integer types end here; what follows indexes the ordinal values and holds for
    // ordinal types only.
    if (t.kind != synth_metapatch_kind_ordinal) {
        EXPECT_EQ(t.ordinal_values, nullptr) << where;
        EXPECT_EQ(t.ordinal_value_group_count, 0u) << where;
        EXPECT_EQ(t.uid2order, nullptr) << where;
        return;
    }
    ASSERT_GE(t.ordinal_value_count, 1u) << where;
    ASSERT_LE(t.ordinal_value_count, 128u) << where;
    EXPECT_EQ(t.min, 0) << where;
    // With two values the range is 0 to 1. Together with the count limit of 128, this keeps every
    // order within 0 to 127.
    EXPECT_EQ(t.max, t.ordinal_value_count - 1) << where;

    std::set<std::string> ids;
    std::set<uint64_t> uids;
    bool uid_is_order = true;
    for (size_t i = 0; i < t.ordinal_value_count; ++i) {
        const synth_metapatch_type_ordinal_value_t& v = t.ordinal_values[i];
        const std::string at = where + "/" + v.id;
        EXPECT_EQ(v.order, i) << at;
        EXPECT_TRUE(ids.insert(v.id).second) << at << " twice";
        // A uid is an index into `uid2order`, which has 128 entries.
        EXPECT_LT(v.uid, 128u) << at;
        EXPECT_TRUE(uids.insert(v.uid).second) << at << ": uid twice";
        EXPECT_TRUE(v.name && v.short_name) << at;
        // Stays false after the first uid that differs from its order, and then decides whether
        // the type needs a table.
        uid_is_order = uid_is_order && v.uid == i;
        EXPECT_TRUE(v.group == synth_metapatch_no_group || v.group < t.ordinal_value_group_count) << at;
    }
    // uid2order: absent exactly when every uid is its order; otherwise the exact inverse.
    EXPECT_EQ(t.uid2order == nullptr, uid_is_order) << where;
    // Walks all 128 entries, not just the uids in use. In the value source list uid 8 must lead to
    // order 11, while 47, which no source has, must be marked as having no order.
    if (t.uid2order)
        for (unsigned uid = 0; uid < 128; ++uid) {
            const uint8_t order = t.uid2order[uid];
            if (uids.count(uid))
                EXPECT_EQ(t.ordinal_values[order].uid, uid) << where;
            else
                EXPECT_EQ(order, synth_metapatch_no_order) << where << " uid " << uid;
        }

    // Groups: every grouped value is a member of its group exactly once, and only there.
    EXPECT_EQ(t.ordinal_value_group_count == 0, t.ordinal_value_groups == nullptr) << where;
    // Each listed member must name its group in return, and the totals must match. A value that
    // names a group but is left out of its list makes `members` fall short of `grouped`.
    size_t members = 0;
    for (size_t g = 0; g < t.ordinal_value_group_count; ++g) {
        const synth_metapatch_type_ordinal_value_group_t& group = t.ordinal_value_groups[g];
        EXPECT_EQ(group.short_name, nullptr) << where;
        for (size_t i = 0; i < group.member_count; ++i) {
            ASSERT_LT(group.members[i], t.ordinal_value_count) << where;
            EXPECT_EQ(t.ordinal_values[group.members[i]].group, g) << where << "/" << group.id;
        }
        members += group.member_count;
    }
    size_t grouped = 0;
    for (size_t i = 0; i < t.ordinal_value_count; ++i)
        grouped += t.ordinal_values[i].group != synth_metapatch_no_group;
    EXPECT_EQ(members, grouped) << where;
}

}  // namespace

TEST(SchemaInvariants, EverySectionModuleTypeAndValueType) {
    std::set<const synth_metapatch_type_t*> used;  // value types that parameters refer to
    EXPECT_EQ(synth_metapatch.version, 1);
    EXPECT_EQ(synth_metapatch.sections, synth_metapatch_section);
    for (uint8_t s = 0; s < synth_metapatch_section_count; ++s) {
        const synth_metapatch_section_t& section = synth_metapatch_section[s];
        const section_expectation& e = expected_sections[s];
        EXPECT_STREQ(section.id, e.id);
        EXPECT_EQ(section.module_count, e.module_count) << section.id;
        EXPECT_EQ(section.slot_count, e.slot_count) << section.id;
        EXPECT_EQ(section.slot_size, e.slot_size) << section.id;
        EXPECT_EQ(section.typed, e.typed) << section.id;
        EXPECT_EQ(section.movable, e.movable) << section.id;
        // Sections lie back to back: 0 + 128 = 128, then 188, 288 and 608. The last has no
        // successor and must end at the size of the whole patch, 960.
        const uint64_t end = s + 1 < synth_metapatch_section_count
                                 ? synth_metapatch_access_section_index[s + 1]
                                 : synth_metapatch_module_bytes;
        EXPECT_EQ(synth_metapatch_access_section_index[s] + section.slot_count * section.slot_size, end);

        std::set<std::string> ids;
        // Made anew for each section, so a uid may occur again in another section but not twice in
        // one.
        std::set<unsigned> uids;
        for (uint8_t n = 0; n < section.module_count; ++n) {
            EXPECT_TRUE(ids.insert(section.modules[n].id).second) << section.modules[n].id;
            check_module(section, s, n, uids, used);
        }
        if (section.typed) check_type_list(section);
        if (s == mod) check_lfo_or_envelope(section);
    }
    // The value types are exactly those the parameters refer to.
    EXPECT_EQ(synth_metapatch_type_count, 105u);
    std::set<std::string> type_ids;
    for (const synth_metapatch_type_t* t : synth_metapatch_types) {
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(type_ids.insert(t->id).second) << t->id;
        // `used` is complete only after the walk above, so this loop has to come second. The walk
        // shows that each parameter's type is in the table; this shows the reverse.
        EXPECT_TRUE(used.count(t)) << t->id << " is referred to by no parameter";
        for (size_t i = 0; i < t->ordinal_value_count; ++i)
            EXPECT_TRUE(!t->ordinal_values[i].is_none || t->role == synth_metapatch_role_module_type) << t->id;
        check_type(*t);
    }
}

TEST(SchemaInvariants, SlotNumberingsAreMutuallyInverse) {
    std::set<uint8_t> indices, list_values, places;
    for (uint8_t s = 0; s < synth_metapatch_section_count; ++s)
        for (uint8_t m = 0; m < synth_metapatch_max_slots; ++m) {
            // Table entries past a section's slot count are 0, which is also the valid number of
            // general slot 0. A reader must therefore check the slot count before using an entry.
            if (m >= synth_metapatch_section[s].slot_count) {
                EXPECT_EQ(synth_metapatch.module_index[s][m], 0);
                EXPECT_EQ(synth_metapatch.module_list_value[s][m], 0);
                continue;
            }
            const synth_metapatch_module_coords_t c{s, m};
            const uint8_t index = synth_metapatch.module_index[s][m];
            const uint8_t value = synth_metapatch.module_list_value[s][m];
            const synth_metapatch_presentation_coords_t p = synth_metapatch.presentation_coords[s][m];
            // The forward number must lead back to the same coordinates, first for the slot index
            // and then for the list value.
            EXPECT_EQ(synth_metapatch.module_coords[index], c);
            EXPECT_EQ(synth_metapatch.module_list_value_to_coords[value], c);
            // Both bounds are fatal because section and position index the presentation table
            // right after.
            ASSERT_LT(p.section, 8);
            ASSERT_LT(p.position, synth_metapatch.presentation_sections[p.section].count);
            EXPECT_EQ(synth_metapatch.presentation_sections[p.section].coords[p.position], c);
            indices.insert(index);
            list_values.insert(value);
            // Folds section and position into one number, eight places to a section: section 1,
            // position 3 gives 11.
            places.insert(uint8_t(p.section * 8 + p.position));
        }
    // Sets drop duplicates, so a size of 64 for 64 slots means that no two slots share a number.
    EXPECT_EQ(indices.size(), 64u);
    EXPECT_EQ(list_values.size(), 64u);
    EXPECT_EQ(places.size(), 64u);
    EXPECT_EQ(synth_metapatch.module_list_values, synth_metapatch_type_module_list.ordinal_values);
    EXPECT_EQ(synth_metapatch.module_list_value_to_coords, synth_metapatch_module_list_value_to_coords);
    // The general slots' list values carry their module types' names.
    for (uint8_t value = 0; value < 8; ++value) {
        // List values and slot numbers differ among the general slots, so the name has to be
        // looked up through the coordinates: value 5 leads to slot 6.
        const synth_metapatch_module_coords_t c = synth_metapatch_module_list_value_to_coords[value];
        EXPECT_STREQ(synth_metapatch.module_list_values[value].name,
                     synth_metapatch_general_modules[c.module].name);
    }
}
