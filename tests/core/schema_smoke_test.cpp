/*
 * Checks that the typed views over a patch's bytes write at the offsets the layout gives, and that
 * computed loads carry a cost function.
 */
#include <gtest/gtest.h>

#include "schema/access.h"

TEST(SchemaAccess, ViewsAddressTheBytesOfTheirParameters) {
    unsigned char patch[synth_metapatch_module_bytes] = {};
    synth_metapatch_access_t access{patch};
    access.general().reverb().time(38);
    // Reverb is general slot 4 of 16 bytes each, so its time lands on byte 64 + 3 = 67.
    EXPECT_EQ(patch[4 * 16 + 3], 38);
    access.mappings().mapping(2).sidechain_amount(64);
    // Mappings begin at byte 608 with 11 bytes each: 608 + 22 + 10 = 640.
    EXPECT_EQ(patch[608 + 2 * 11 + 10], 64);
    EXPECT_EQ(access.general().macros2().macro14(), patch + 7 * 16 + 13);
    EXPECT_STREQ(synth_metapatch_access_general_macros_t::meta()->id, "macros");
    EXPECT_EQ(synth_metapatch_access_general_macros_t::meta()->mapping_destination_count, 5u);
}

TEST(SchemaAccess, ComputedLoadsPointAtTheirCostFunctions) {
    EXPECT_NE(synth_metapatch_access_general_reverb_t::meta()->load_function, nullptr);
    EXPECT_NE(synth_metapatch_access_mappings_mapping_t::meta()->load_function, nullptr);
    EXPECT_EQ(synth_metapatch_access_general_arp_t::meta()->load_function, nullptr);
    EXPECT_EQ(synth_metapatch_access_mappings_mapping_t::sidechain_index, 9);
}
