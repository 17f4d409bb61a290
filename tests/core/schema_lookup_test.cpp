// Lookups from patch bytes to schema records, slot numberings and the accessor views.

#include <gtest/gtest.h>

#include <cstring>

#include "schema/access.h"
#include "schema/param_rows.h"

namespace {

// Each test on this fixture starts from a patch of zeros, so every slot of a typed section begins
// with type 0. The offsets used below follow one layout: 8 general slots of 16 bytes from 0, 3
// `osc` slots of 20 from 128, 5 `fx` slots of 20 from 188, 16 `mod` slots of 20 from 288 and 32
// mappings of 11 from 608, which end at 960.
struct SchemaLookup : ::testing::Test {
    unsigned char patch[synth_metapatch_module_bytes];
    void SetUp() override { std::memset(patch, 0, sizeof patch); }
};

}  // namespace

TEST_F(SchemaLookup, UntypedSectionsIgnoreByteZero) {
    patch[5 * 16] = 3;  // byte 0 of general slot 5
    // In the general section the slot number alone picks the record; were byte 0 read as a type,
    // the 3 would select another module than the arp.
    const synth_metapatch_module_t* arp = synth_metapatch_module(patch, {general, 5});
    ASSERT_NE(arp, nullptr);
    EXPECT_STREQ(arp->id, "arp");
    for (uint8_t slot = 0; slot < 32; ++slot) {
        patch[608 + slot * 11] = uint8_t(slot * 8);  // any source byte
        const synth_metapatch_module_t* m = synth_metapatch_module(patch, {mappings, slot});
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->index, 0);
        EXPECT_STREQ(m->id, "mapping");
    }
}

TEST_F(SchemaLookup, TypeByteBeyondTheModuleCountNamesNothing) {
    // The list starts with the count itself, the smallest value that must fail, since valid types
    // run from 0 to count - 1.
    for (const unsigned char type : {uint8_t(synth_metapatch_osc_module_count), uint8_t(54), uint8_t(127), uint8_t(255)}) {
        patch[128] = type;
        EXPECT_EQ(synth_metapatch_module(patch, {osc, 0}), nullptr);
        EXPECT_EQ(synth_metapatch_module_param(patch, {osc, 0}).module, nullptr);
        // The slot's address comes back even when its type is unknown, so a caller has to test
        // `module`, not `bytes`, before using the parameters.
        EXPECT_EQ(synth_metapatch_module_param(patch, {osc, 0}).bytes, patch + 128);
        for (uint8_t p = 0; p < 20; ++p) {
            EXPECT_EQ(synth_metapatch_param(patch, {osc, 0, p}), nullptr);
            EXPECT_EQ(synth_patch_param(patch, {osc, 0, p}), nullptr);
        }
    }
    patch[128 + 2 * 20] = 0;  // the third oscillator slot holds `none`
    EXPECT_STREQ(synth_metapatch_module(patch, {osc, 2})->id, "none");
}

TEST_F(SchemaLookup, ParameterIndexMustBeBelowTheCount) {
    // macros2 has 14 parameters, the mapping 11.
    EXPECT_STREQ(synth_metapatch_param(patch, {general, 7, 13})->id, "macro14");
    // This is byte 125, in the last general slot, 112 to 127. Index 14 would still lie in those 16
    // bytes, so the limit is the module's parameter count and not the slot size.
    EXPECT_EQ(synth_patch_param(patch, {general, 7, 13}), patch + 7 * 16 + 13);
    EXPECT_EQ(synth_metapatch_param(patch, {general, 7, 14}), nullptr);
    EXPECT_EQ(synth_patch_param(patch, {general, 7, 14}), nullptr);
    EXPECT_STREQ(synth_metapatch_param(patch, {mappings, 31, 10})->id, "sidechain_amount");
    // 608 + 341 + 10 = 959, the last byte of the patch; index 11 would point one past it.
    EXPECT_EQ(synth_patch_param(patch, {mappings, 31, 10}), patch + 608 + 31 * 11 + 10);
    EXPECT_EQ(synth_patch_param(patch, {mappings, 31, 11}), nullptr);
    EXPECT_EQ(synth_patch_param(patch, {fx, 4, 0}), patch + 188 + 4 * 20);
}

TEST(SchemaNumberings, ModuleListValuesFollowThePresentation) {
    for (uint8_t index = 0; index < 64; ++index) {
        const synth_metapatch_module_coords_t c = synth_metapatch_module_coords(index);
        // Three general slots change places in the list: index 5 goes to value 7, 6 to 5 and 7 to
        // 6. Elsewhere the two numberings agree.
        const uint8_t expected = index == 5 ? 7 : index == 6 ? 5 : index == 7 ? 6 : index;
        EXPECT_EQ(synth_metapatch_module_list_value(c), expected) << int(index);
        EXPECT_EQ(synth_metapatch_module_index(c), index);
    }
    EXPECT_EQ(synth_metapatch_module_list_value_to_coords[5], (synth_metapatch_module_coords_t{general, 6}));
    EXPECT_EQ(synth_metapatch_module_list_value_to_coords[7], (synth_metapatch_module_coords_t{general, 5}));
    EXPECT_STREQ(synth_metapatch_type_module_list.ordinal_values[5].id, "general_macros");
    EXPECT_STREQ(synth_metapatch_type_module_list.ordinal_values[63].short_name, "MAP32");

    const synth_metapatch_presentation_section_t& p = synth_metapatch_presentation_section[1];
    EXPECT_STREQ(p.name, "Oscillators / Effects");
    // One page shows two sections in a row: places 0 to 2 are the oscillators, and place 3 starts
    // again at effect 0, so place 7 is effect 4.
    for (uint8_t i = 0; i < 8; ++i)
        EXPECT_EQ(p.coords[i], (i < 3 ? synth_metapatch_module_coords_t{osc, i}
                                      : synth_metapatch_module_coords_t{fx, uint8_t(i - 3)}));
    // The section is in the low byte (mappings is 4), the module index in the next and the
    // parameter above it: 0x04, 0x02, 0x09.
    EXPECT_EQ((synth_metapatch_param_coords_t{mappings, 2, 9}.packed()), 0x090204u);
}

TEST_F(SchemaLookup, ViewsAddressTheBytesOfTheirParameters) {
    synth_metapatch_access_t access{patch};
    access.general().reverb().time(38);
    EXPECT_EQ(patch[4 * 16 + 3], 38);
    access.mappings().mapping(2).sidechain_amount(64);
    EXPECT_EQ(patch[608 + 2 * 11 + 10], 64);
    EXPECT_EQ(access.general().macros2().macro14(), patch + 7 * 16 + 13);
    // This view is taken before the write below, which goes through a second view. The later read
    // of 3 shows that both refer to the patch's own bytes and hold no copy. Being const, this one
    // returns values, where a non-const view returns pointers.
    const synth_metapatch_access_general_mix_main_t mix = access.general().mix_main();
    *access.general().mix_main().noise_source() = 3;
    EXPECT_EQ(mix.noise_source(), 3);
    EXPECT_EQ(access.section(mod).module_param(15), patch + 288 + 15 * 20);
    EXPECT_EQ(access.section(general).module(6).module, synth_metapatch_access_general_macros_t::meta());
    EXPECT_EQ(access.fx().module(1), patch + 208);
    EXPECT_EQ(synth_metapatch_access_mappings_mapping_t::sidechain_index, 9);
    EXPECT_EQ(synth_metapatch_access_general_macros_t::morph_index, 11);
}

TEST(SchemaCatalogue, GeneralAndMappingModules) {
    // Cells: reverb puts bypass in cell 0 and leaves cell 1 empty; both macro lists leave cell 7
    // empty and put "Source 2" in cell 13.
    const synth_metapatch_module_t* reverb = synth_metapatch_access_general_reverb_t::meta();
    EXPECT_EQ(reverb->display_order[0], 0);
    EXPECT_EQ(reverb->display_order[1], synth_metapatch_no_cell);
    for (const synth_metapatch_module_t* m : {synth_metapatch_access_general_macros_t::meta(),
                                              synth_metapatch_access_general_macros2_t::meta()}) {
        EXPECT_EQ(m->display_order[7], synth_metapatch_no_cell);
        // `display_order` turns a cell into a parameter index. An empty cell holds the no-cell
        // mark instead, which must be ruled out before indexing `param`.
        EXPECT_STREQ(m->param[m->display_order[13]].name, "Source 2");
        EXPECT_EQ(m->adornments_header[3].first + m->adornments_header[3].count, m->param_count);
    }
    // Load: constant, or computed by the load estimate.
    EXPECT_EQ(synth_metapatch_access_general_general_t::meta()->load, 7.6f);
    EXPECT_NE(reverb->load_function, nullptr);
    EXPECT_NE(synth_metapatch_access_mappings_mapping_t::meta()->load_function, nullptr);
    EXPECT_EQ(synth_metapatch_access_general_arp_t::meta()->load_function, nullptr);
    // Destinations: general starts with its additional `expression`, macros ends with its CC outs.
    const synth_metapatch_module_t* g = synth_metapatch_access_general_general_t::meta();
    // Entries below 32 are parameter indexes, those from 32 up the additional destinations. The
    // size is asserted first, because memcmp would otherwise read past a shorter list.
    const uint8_t general_destinations[] = {32, 0, 2, 3, 4};
    ASSERT_EQ(g->mapping_destination_count, 5u);
    EXPECT_EQ(std::memcmp(g->mapping_destination, general_destinations, 5), 0);
    const synth_metapatch_module_t* macros = synth_metapatch_access_general_macros_t::meta();
    const uint8_t macros_destinations[] = {11, 32, 33, 34, 35};
    ASSERT_EQ(macros->mapping_destination_count, 5u);
    EXPECT_EQ(std::memcmp(macros->mapping_destination, macros_destinations, 5), 0);
    EXPECT_EQ(synth_metapatch_access_general_macros2_t::meta()->mapping_destination_count, 0u);
    // A reset mapping slot.
    const synth_metapatch_module_t* mapping = synth_metapatch_access_mappings_mapping_t::meta();
    const uint8_t defaults[] = {0, 0, 0, 127, 0, 127, 64, 0, 127, 0, 64};
    ASSERT_EQ(mapping->param_count, 11u);
    for (uint8_t i = 0; i < 11; ++i) EXPECT_EQ(mapping->param[i].default_value, defaults[i]) << int(i);
}

// Rows that look alike are told apart by their header; unique labels need none.
TEST(ParamRows, RepeatedLabelsGetTheirRowsHeader)
{
    const synth_metapatch_module_t* velocity = &synth_metapatch_section[general].modules[1];
    ASSERT_STREQ(velocity->id, "velocity_envelope");
    // The velocity envelope repeats its labels over two rows of four, so 0 to 3 and 4 to 7 need a
    // header; 8 to 11 have labels of their own.
    const char* expected[] = { "At max. velocity", "At max. velocity", "At max. velocity", "At max. velocity",
                               "At min. velocity", "At min. velocity", "At min. velocity", "At min. velocity",
                               nullptr, nullptr, nullptr, nullptr };
    for (uint8_t i = 0; i < 12; ++i)
        EXPECT_STREQ(synth_metapatch_param_row_header(velocity, i), expected[i]) << int(i);
    // An index past the twelve checked above and a null module both give null.
    EXPECT_EQ(synth_metapatch_param_row_header(velocity, 12), nullptr);
    EXPECT_EQ(synth_metapatch_param_row_header(nullptr, 0), nullptr);
    // The matrix has row headers too, but every label of it is its own.
    const synth_metapatch_module_t* matrix = &synth_metapatch_section[general].modules[6];
    for (uint8_t i = 0; i < matrix->param_count; ++i)
        EXPECT_EQ(synth_metapatch_param_row_header(matrix, i), nullptr) << int(i);
}
