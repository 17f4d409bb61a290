// What the oscillator, effect and modulator catalogues promise as a whole, checked over every
// module type rather than type by type.

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "schema/access.h"

namespace {

// The sections whose parameter 0 holds the module type. Only these may be passed to type_list_of()
// and group_id_of().
constexpr uint8_t typed_sections[] = {osc, fx, mod};

const synth_metapatch_section_t& section_of(uint8_t s) { return synth_metapatch_section[s]; }

// The module type value list of a typed section (`osc_type`, `fx_type`, `mod_type`): the type of
// parameter 0 of every module type of the section.
const synth_metapatch_type_t& type_list_of(uint8_t s) { return *section_of(s).modules[0].param[0].type; }

// Null equals null and differs from any string. Both pointers are checked before strcmp, which
// must not be given a null; a description, for one, can be null.
bool same_text(const char* a, const char* b) {
    return a == b || (a && b && std::strcmp(a, b) == 0);
}

// `order` is the type number, an index into the value list that is not checked here. A value
// without a group has a group index outside the list and gives an empty string, which matches no
// group asked for below.
std::string group_id_of(uint8_t s, uint8_t order) {
    const synth_metapatch_type_t& list = type_list_of(s);
    const uint8_t g = list.ordinal_values[order].group;
    return g < list.ordinal_value_group_count ? list.ordinal_value_groups[g].id : "";
}

}  // namespace

TEST(Catalogue, LfoOrEnvelopeMarksExactlyTheLfoAndEnvelopeGroups) {
    int flagged = 0;
    for (uint8_t s = 0; s < synth_metapatch_section_count; ++s) {
        const synth_metapatch_section_t& section = section_of(s);
        for (uint8_t n = 0; n < section.module_count; ++n) {
            const synth_metapatch_module_t& m = section.modules[n];
            flagged += m.lfo_or_envelope;
            // Testing for `mod` first keeps group_id_of() away from sections whose parameter 0
            // need not be a type list.
            const bool in_groups =
                s == mod && (group_id_of(s, n) == "lfo" || group_id_of(s, n) == "envelope");
            EXPECT_EQ(m.lfo_or_envelope, in_groups) << section.id << " " << m.id;
        }
    }
    // The fixed total catches what the comparison above cannot: if the groups were renamed and the
    // flags cleared together, every module would still agree with its group.
    EXPECT_EQ(flagged, 6);
}

TEST(Catalogue, EveryOscillatorButNoneOffersExpressionFirst) {
    const synth_metapatch_section_t& section = section_of(osc);
    EXPECT_EQ(section.modules[0].mapping_destination_count, 0u);
    EXPECT_EQ(section.modules[0].additional_destination_count, 0u);
    for (uint8_t n = 1; n < section.module_count; ++n) {
        const synth_metapatch_module_t& m = section.modules[n];
        // Asserted rather than expected, because the lines after it read element 0 of the array.
        ASSERT_GE(m.mapping_destination_count, 1u) << m.id;
        EXPECT_EQ(m.mapping_destination[0], synth_metapatch_additional_base) << m.id;
        ASSERT_EQ(m.additional_destination_count, 1u) << m.id;
        const synth_metapatch_additional_destination_t& expression = m.additional_destination[0];
        EXPECT_STREQ(expression.id, "expression") << m.id;
        EXPECT_STREQ(expression.name, "Expression") << m.id;
        EXPECT_STREQ(expression.short_name, "Expr") << m.id;
        EXPECT_EQ(expression.description, nullptr) << m.id;
        EXPECT_EQ(expression.type, &synth_metapatch_type_default) << m.id;
    }
}

TEST(Catalogue, PitchBlockIsIdenticalWhereverItIsShared) {
    const std::set<std::string> without_pitch = {"none", "bow", "wind", "strike", "noise"};
    const synth_metapatch_section_t& section = section_of(osc);
    // The sine module serves as the model. Its parameter 0 is the type, so the pitch block is
    // parameters 1 to 3.
    const synth_metapatch_param_t* block = synth_metapatch_access_osc_sine_t::meta()->param + 1;
    EXPECT_STREQ(block[0].id, "pitch_source");
    EXPECT_STREQ(block[1].id, "semitone");
    EXPECT_STREQ(block[2].id, "fine");

    int sharing = 0;
    for (uint8_t n = 0; n < section.module_count; ++n) {
        const synth_metapatch_module_t& m = section.modules[n];
        // With at least 4 parameters, 1 to 3 can be read. The check below works both ways: a
        // module named in `without_pitch` must lack the block and any other must have it, so a new
        // oscillator without pitch has to be added to that set.
        const bool has_block = m.param_count >= 4 && std::strcmp(m.param[1].id, "pitch_source") == 0;
        EXPECT_EQ(has_block, !without_pitch.count(m.id)) << m.id;
        if (!has_block) continue;
        ++sharing;
        for (int k = 0; k < 3; ++k) {
            const synth_metapatch_param_t& p = m.param[1 + k];
            const synth_metapatch_param_t& want = block[k];
            // Texts are compared by content but the type by address: the modules must point to the
            // same type record, not to an equal copy.
            EXPECT_TRUE(same_text(p.id, want.id) && same_text(p.name, want.name) &&
                        same_text(p.short_name, want.short_name) &&
                        same_text(p.description, want.description) && p.featured == want.featured &&
                        p.cell == want.cell && p.index == want.index && p.type == want.type &&
                        p.default_value == want.default_value)
                << m.id << " parameter " << 1 + k;
        }
    }
    EXPECT_EQ(sharing, 49);
}

TEST(Catalogue, GroupsCoverEveryTypeButNoneExactlyOnce) {
    for (uint8_t s : typed_sections) {
        const synth_metapatch_section_t& section = section_of(s);
        const synth_metapatch_type_t& list = type_list_of(s);
        ASSERT_EQ(list.ordinal_value_count, section.module_count) << list.id;
        // Counts how often each type number turns up in a group. The bound check before the
        // increment keeps the index inside the array as long as a list has at most 128 values.
        int seen[128] = {};
        for (size_t g = 0; g < list.ordinal_value_group_count; ++g) {
            const synth_metapatch_type_ordinal_value_group_t& group = list.ordinal_value_groups[g];
            EXPECT_GT(group.member_count, 0u) << list.id << " " << group.id;
            for (size_t k = 0; k < group.member_count; ++k) {
                const uint8_t order = group.members[k];
                ASSERT_LT(order, list.ordinal_value_count) << list.id << " " << group.id;
                ++seen[order];
                EXPECT_EQ(list.ordinal_values[order].group, g) << list.id << " " << order;
                // menus list a group's members in type-number order
                if (k > 0) {
                    EXPECT_LT(group.members[k - 1], order) << list.id << " " << group.id;
                }
            }
        }
        for (uint8_t n = 0; n < list.ordinal_value_count; ++n) {
            const synth_metapatch_type_ordinal_value_t& value = list.ordinal_values[n];
            EXPECT_EQ(value.is_none, n == 0) << list.id << " " << value.id;
            // Type 0 belongs to no group and each other type to exactly one: a count of 0 would
            // mean it is missing from the groups, 2 that it is listed twice.
            EXPECT_EQ(seen[n], n == 0 ? 0 : 1) << list.id << " " << value.id;
            if (n == 0) {
                EXPECT_STREQ(value.id, "none");
                EXPECT_EQ(value.group, synth_metapatch_no_group) << list.id;
            }
        }
    }
}

// A type has two numbers: 27 is its position in the module and value lists, 14 its uid, and
// `uid2order` leads from the uid back to the position. Pointers are compared, so meta() must
// return the record in the table itself.
TEST(Catalogue, SineIsTypeTwentySevenWithUidFourteen) {
    const synth_metapatch_module_t& sine = section_of(osc).modules[27];
    EXPECT_STREQ(sine.id, "sine");
    EXPECT_EQ(sine.uid, 14);
    EXPECT_EQ(synth_metapatch_access_osc_sine_t::meta(), &sine);
    const synth_metapatch_type_t& list = type_list_of(osc);
    EXPECT_STREQ(list.ordinal_values[27].id, "sine");
    EXPECT_EQ(list.ordinal_values[27].uid, 14u);
    ASSERT_NE(list.uid2order, nullptr);
    EXPECT_EQ(list.uid2order[14], 27);
}

TEST(Catalogue, TypeByteOfEveryTypedSlotResolvesToItsRecord) {
    for (uint8_t s : typed_sections) {
        const synth_metapatch_section_t& section = section_of(s);
        const synth_metapatch_type_t& list = type_list_of(s);
        // The last slot is used because a wrong distance between slots would not show in the first
        // one.
        const synth_metapatch_module_coords_t last_slot = {s, uint8_t(section.slot_count - 1)};
        unsigned char patch[synth_metapatch_module_bytes] = {};
        unsigned char* type_byte = synth_metapatch_slot_bytes(patch, last_slot);
        for (unsigned n = 0; n < 128; ++n) {
            *type_byte = uint8_t(n);
            const synth_metapatch_module_t* m = synth_metapatch_module(patch, last_slot);
            // Numbers past the last type must give null, not a record beyond the end of the table.
            if (n >= section.module_count) {
                EXPECT_EQ(m, nullptr) << section.id << " " << n;
                continue;
            }
            ASSERT_EQ(m, &section.modules[n]) << section.id << " " << n;
            EXPECT_EQ(m->section, s);
            EXPECT_EQ(m->index, n);
            EXPECT_STREQ(list.ordinal_values[n].id, m->id);
            // the packed form stores the uid; reading it back finds the same type
            ASSERT_LT(m->uid, 128) << m->id;
            // For the sine type this goes from 27 to uid 14 and back to 27. If two types had the
            // same uid, one of them would fail here.
            EXPECT_EQ(list.uid2order[m->uid], n) << m->id;
        }
    }
}
