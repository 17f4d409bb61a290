// Mapping destinations, the mappings reaching a parameter or using a source, and menu layouts.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "schema/access.h"
#include "schema/destinations.h"

namespace {

// The view in `access` writes into `patch`, and the schema functions read the same raw bytes, so a
// mapping set through the view is what the lookups see.
struct SchemaDestinations : ::testing::Test {
    unsigned char patch[synth_metapatch_module_bytes];
    synth_metapatch_access_t access{patch};

    // All zero means source 0, unassigned, in the 32 mapping slots and type 0 in the typed slots,
    // so a test finds just the mappings it adds itself.
    void SetUp() override { std::memset(patch, 0, sizeof patch); }

    // `module` is a module list value and `position` an index into that module's destination list,
    // not a slot number and a parameter index. General slot 6 is therefore passed as 5. Only four
    // bytes of the slot are written; the others keep what they held.
    void map(uint8_t slot, uint8_t source, uint8_t module, uint8_t position, uint8_t sidechain = 0) {
        synth_metapatch_access_mappings_mapping_t m = access.mappings().mapping(slot);
        m.source(source);
        m.destination_module(module);
        m.destination_param(position);
        m.sidechain(sidechain);
    }
    std::string label(const synth_metapatch_destination_t& d) {
        char text[256];
        synth_metapatch_destination_label(text, sizeof text, d);
        return text;
    }
    // Without an answer `count` is a sentinel, not a length, and must not be added to `slots`.
    // Both that case and an answered empty list come out as an empty vector, so a test that needs
    // the difference has to check `answered()` itself. The two pointers in braces select the
    // iterator-range constructor of the vector.
    static std::vector<uint8_t> slots(const synth_metapatch_mapping_list_t& list) {
        return {list.slots, list.slots + (list.answered() ? list.count : 0)};
    }
};

}  // namespace

TEST_F(SchemaDestinations, ResolvesParametersAndAdditionalDestinations) {
    synth_metapatch_destination_t d{};
    ASSERT_TRUE(synth_metapatch_resolve_destination(patch, 0, 0, d));  // general: expression first
    // Exactly one of `param` and `additional` is expected to be set. Position 0 of the general
    // module holds code 32, the first additional code, so the parameter pointer stays null.
    EXPECT_EQ(d.param, nullptr);
    ASSERT_NE(d.additional, nullptr);
    EXPECT_STREQ(d.additional->id, "expression");
    EXPECT_EQ(label(d), "Patch > OSC Expression");

    ASSERT_TRUE(synth_metapatch_resolve_destination(patch, 0, 4, d));
    EXPECT_STREQ(d.param->id, "glide_time");
    // For a parameter the code is the parameter's index; position and code agree here only because
    // the list is 32, 0, 2, 3, 4.
    EXPECT_EQ(d.code, 4);

    // List value 5 is general slot 6, `macros`: morph, then the CC outputs.
    ASSERT_TRUE(synth_metapatch_resolve_destination(patch, 5, 2, d));
    EXPECT_EQ(d.coords, (synth_metapatch_module_coords_t{general, 6}));
    // The macros list is 11, 32, 33, 34, 35, so position 2 gives code 33: the second additional
    // destination, shown as "CC Out 2". The coordinates hold slot 6, not the list value 5 that was
    // passed in.
    EXPECT_EQ(d.code, 33);
    EXPECT_EQ(label(d), "Matrix > CC Out 2");

    // A mapping slot can be the destination of another.
    ASSERT_TRUE(synth_metapatch_resolve_destination(patch, 40, 6, d));
    // List values 32 to 63 are the mapping slots, so 40 is slot 8, and the label counts from one.
    EXPECT_EQ(label(d), "Mapping 9 > Sidechain amount");

    // A truncated label still reports the complete length.
    char small[8];
    // The 28 characters leave out the terminator. Eight bytes hold seven characters and the null,
    // which cuts the text right after "Mapping".
    EXPECT_EQ(synth_metapatch_destination_label(small, sizeof small, d), 28u);
    EXPECT_STREQ(small, "Mapping");
}

TEST_F(SchemaDestinations, OscillatorExpressionIsPositionZero) {
    // bow, when the oscillator catalogue has it: position 0 is `expression`, 1 is `timbre`.
    const synth_metapatch_section_t& s = synth_metapatch_section[osc];
    // Zero doubles as "not found", which works because type 0 is `none` and can't be the module
    // searched for.
    uint8_t bow = 0;
    for (uint8_t n = 0; n < s.module_count; ++n)
        if (std::strcmp(s.modules[n].id, "bow") == 0) bow = n;
    if (bow == 0) GTEST_SKIP() << "no oscillator catalogue";
    // Byte 128 is the type byte of the first oscillator slot, after eight general slots of 16
    // bytes. That slot has list value 8.
    patch[128] = bow;
    synth_metapatch_destination_t d{};
    ASSERT_TRUE(synth_metapatch_resolve_destination(patch, 8, 0, d));
    EXPECT_EQ(label(d), "OSC1 > Expression");
    ASSERT_TRUE(synth_metapatch_resolve_destination(patch, 8, 1, d));
    EXPECT_STREQ(d.param->id, "timbre");
}

TEST_F(SchemaDestinations, AbsentDestinations) {
    synth_metapatch_destination_t d{};
    // The marker shows that a failed call writes nothing: it has to survive each failing call up
    // to the check of `d.code` below.
    d.code = 99;
    EXPECT_FALSE(synth_metapatch_resolve_destination(patch, 0, 127, d));  // removed by a type change
    // The general module has five destinations, positions 0 to 4, so 5 is the first one past the
    // end.
    EXPECT_FALSE(synth_metapatch_resolve_destination(patch, 0, 5, d));    // past the list
    EXPECT_FALSE(synth_metapatch_resolve_destination(patch, 6, 0, d));    // macros2: no destinations
    // There are 64 module slots, so 64 is the lowest list value that names none.
    for (const uint8_t module : {uint8_t(64), uint8_t(127), uint8_t(200), uint8_t(255)})
        EXPECT_FALSE(synth_metapatch_resolve_destination(patch, module, 0, d));  // bytes from outside
    patch[128] = 200;  // OSC1 holds no module type
    EXPECT_FALSE(synth_metapatch_resolve_destination(patch, 8, 0, d));
    EXPECT_EQ(d.code, 99);  // untouched on failure

    map(3, 0, 0, 1);  // unassigned, whatever the other bytes hold
    EXPECT_FALSE(synth_metapatch_mapping_destination(patch, 3, d));
    // The destination bytes are the same as before and only the source changes from 0 to 2.
    // Position 1 holds code 0, which is the parameter `volume`.
    map(3, 2, 0, 1);
    ASSERT_TRUE(synth_metapatch_mapping_destination(patch, 3, d));
    EXPECT_STREQ(d.param->id, "volume");
}

TEST_F(SchemaDestinations, MappingsReachingAParameter) {
    // mix_main `level` is general slot 2 (list value 2), destination position 4.
    map(7, 5, 2, 4);
    // Slot 3 is written after slot 7 but comes first in the result, because the list is in slot
    // order and not in the order of writing.
    map(3, 1, 2, 4);
    map(5, 0, 2, 4);    // unassigned
    map(9, 1, 2, 3);    // another parameter
    map(11, 1, 3, 4);   // mix_aux
    map(12, 1, 200, 4); // no such slot
    // The query takes real parameter coordinates, while the mappings store a list value and a
    // position. For this parameter both notations happen to read 2 and 4.
    const synth_metapatch_mapping_list_t level = synth_metapatch_mappings_reaching(patch, {general, 2, 4});
    EXPECT_TRUE(level.answered());
    EXPECT_EQ(slots(level), (std::vector<uint8_t>{3, 7}));

    const synth_metapatch_mapping_list_t none = synth_metapatch_mappings_reaching(patch, {general, 2, 5});
    EXPECT_TRUE(none.answered());  // mappable, nobody maps it
    EXPECT_EQ(none.count, 0);

    // No answer: an ordinal selector, a non-mappable macro knob, a parameter past the count.
    for (const synth_metapatch_param_coords_t c : {synth_metapatch_param_coords_t{general, 2, 7},
                                                   synth_metapatch_param_coords_t{general, 6, 0},
                                                   synth_metapatch_param_coords_t{general, 2, 8}}) {
        const synth_metapatch_mapping_list_t list = synth_metapatch_mappings_reaching(patch, c);
        // The cast makes the index print as a number; a `uint8_t` would be streamed as a
        // character.
        EXPECT_FALSE(list.answered()) << int(c.param);
        EXPECT_EQ(list.count, synth_metapatch_mapping_list_no_answer);
    }
}

TEST_F(SchemaDestinations, MappingsUsingASource) {
    map(4, 9, 0, 0, 12);
    map(1, 12, 0, 0, 12);
    map(2, 12, 0, 0, 0);
    // Slots that use 12 as their source come first, then those that use it as sidechain, each run
    // in slot order. Slot 1 does both and so appears twice.
    EXPECT_EQ(slots(synth_metapatch_mappings_using(patch, 12)), (std::vector<uint8_t>{1, 2, 1, 4}));
    EXPECT_EQ(slots(synth_metapatch_mappings_using(patch, 9)), (std::vector<uint8_t>{4}));

    // Every slot using the source twice: 64 entries, a count no sentinel can be confused with.
    for (uint8_t slot = 0; slot < 32; ++slot) map(slot, 46, 0, 0, 46);
    const synth_metapatch_mapping_list_t all = synth_metapatch_mappings_using(patch, 46);
    ASSERT_TRUE(all.answered());
    EXPECT_EQ(all.count, 64);
    // The second run starts at entry 32, after 32 main-source entries, and again counts from slot
    // 0.
    EXPECT_EQ(all.slots[32], 0);
    EXPECT_EQ(all.slots[63], 31);

    // Source 0 means unassigned and 47 is one past the last source, 46. Neither gets a list, not
    // even an empty one, although plenty of sidechain or source bytes could hold 0.
    EXPECT_FALSE(synth_metapatch_mappings_using(patch, 0).answered());
    EXPECT_FALSE(synth_metapatch_mappings_using(patch, 47).answered());
}

TEST(SchemaSources, ValueSourcesAndTheirProducers) {
    const synth_metapatch_type_t& t = synth_metapatch_type_value_source;
    EXPECT_STREQ(t.ordinal_values[12].name, "MOD1");
    EXPECT_EQ(t.ordinal_values[12].producer_kind, synth_metapatch_producer_module);
    EXPECT_EQ(t.ordinal_values[27].producer_module, 15);
    // A uid and an order are different numbers: the source at order 11 has uid 8, and `uid2order`
    // leads from 8 back to 11.
    EXPECT_EQ(t.ordinal_values[11].uid, 8u);
    EXPECT_EQ(t.uid2order[8], 11);
    EXPECT_EQ(t.uid2order[47], synth_metapatch_no_order);
    // Every macro knob stands for the source whose producer it is.
    for (uint8_t order = 0; order < t.ordinal_value_count; ++order) {
        const synth_metapatch_type_ordinal_value_t& v = t.ordinal_values[order];
        if (v.producer_kind == synth_metapatch_producer_param) {
            EXPECT_EQ(synth_metapatch_value_source_of_macro(v.producer_module, v.producer_param), order);
        }
        // Modules outside the modulator section can be producers too, so the section is compared
        // before the number is taken as a modulator slot.
        if (v.producer_kind == synth_metapatch_producer_module && v.producer_section == mod) {
            EXPECT_EQ(synth_metapatch_value_source_of_mod_slot(v.producer_module), order);
        }
    }
    EXPECT_EQ(synth_metapatch_value_source_of_macro(6, 11), 0);   // morph
    // Parameter 12 of slot 6 and parameter 11 of slot 7 both stand for source 39, so a source
    // can't be turned back into one unique knob. Zero is the reply for a knob that is no source.
    EXPECT_EQ(synth_metapatch_value_source_of_macro(6, 12), 39);  // "Source 2"
    EXPECT_EQ(synth_metapatch_value_source_of_macro(7, 11), 39);
    EXPECT_EQ(synth_metapatch_value_source_of_macro(7, 14), 0);
    EXPECT_EQ(synth_metapatch_type_pitch_source.uid2order[3], 6);
    EXPECT_EQ(synth_metapatch_type_trigger_source.uid2order[6], 20);
    EXPECT_EQ(synth_metapatch_type_gate_source.uid2order, nullptr);
}

TEST(SchemaMenus, UngroupedValuesThenOneSubmenuPerGroup) {
    // One menu object is refilled by each call, so the counts further down also show that items of
    // the previous type don't remain.
    static synth_metapatch_menu_t menu;
    synth_metapatch_type_menu(&synth_metapatch_type_value_source, menu);
    std::string layout;
    for (size_t i = 0; i < menu.count; ++i) {
        const synth_metapatch_menu_item_t& item = menu.items[i];
        switch (item.kind) {
            // `index` is the value's order for a value item but the group's number for a group
            // start, which is why "[2 28" reads as group 2 opening with value 28.
            case synth_metapatch_menu_value: layout += std::to_string(item.index) + " "; break;
            case synth_metapatch_menu_separator: layout += "| "; break;
            case synth_metapatch_menu_group_begin: layout += "[" + std::to_string(item.index) + " "; break;
            default: layout += "] "; break;
        }
    }
    EXPECT_EQ(layout,
              "0 [0 1 2 3 4 5 6 7 8 9 10 ] [1 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 ] "
              "[2 28 29 30 31 | 32 33 34 | 35 36 37 38 | 39 40 41 ] [3 42 43 44 ] [4 | 45 46 ] ");
    EXPECT_EQ(synth_metapatch_type_menu_group_of(&synth_metapatch_type_value_source, 30), 2);
    // Value 0 stands ahead of the first submenu and has no group.
    EXPECT_EQ(synth_metapatch_type_menu_group_of(&synth_metapatch_type_value_source, 0), synth_metapatch_no_group);

    synth_metapatch_type_menu(&synth_metapatch_type_trigger_source, menu);
    EXPECT_EQ(menu.items[2].index, 2);
    EXPECT_EQ(menu.items[3].kind, synth_metapatch_menu_group_begin);
    synth_metapatch_type_menu(&synth_metapatch_type_boolean, menu);
    EXPECT_EQ(menu.count, 2u);
    synth_metapatch_type_menu(&synth_metapatch_type_volume, menu);
    EXPECT_EQ(menu.count, 0u);
}
