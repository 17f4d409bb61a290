#include "patch/operation.h"
#include "patch_model_fixture.h"

#include <gtest/gtest.h>

namespace {

uint8_t macro(int n) { return static_cast<uint8_t>(synth_patch_source_macro1 + n - 1); }

struct operation_fixture : patch_model_fixture {
    std::vector<synth_patch_transaction_t> log;
    recorder callback(size_t limit = SIZE_MAX) { return recorder{this, &log, limit}; }

    // The mappings as (source, destination module, destination param, amount, sidechain) rows.
    struct mapping_row {
        uint8_t source, module, param, amount, sidechain;
        bool operator==(const mapping_row&) const = default;
    };
    std::vector<mapping_row> assigned() const
    {
        std::vector<mapping_row> rows;
        for (uint8_t m = 0; m < synth_patch_mapping_count; ++m) {
            const unsigned char* b = slot(mappings, m);
            if (b[synth_patch_mapping_source] != synth_patch_source_none)
                rows.push_back({b[0], b[1], b[2], b[3], b[9]});
        }
        return rows;
    }
};

// The destination position of a named parameter of a general module.
uint8_t general_destination(uint8_t slot, const char* param)
{
    const synth_metapatch_module_t& type = synth_patch_section(general).modules[slot];
    const uint8_t p = synth_patch_param_index(type, param);
    for (uint8_t i = 0; i < type.mapping_destination_count; ++i)
        if (type.mapping_destination[i] == p)
            return i;
    return 255;
}

TEST(PatchOperation, MappingQueriesIgnoreUnassignedSlots)
{
    operation_fixture f;
    EXPECT_EQ(synth_metapatch_first_unassigned_mapping_slot(f.p), 0);
    f.map(0, synth_patch_source_ctrl1, 0, 1, macro(2));
    f.map(1, synth_patch_source_none, 0, 1, macro(3));
    EXPECT_EQ(synth_metapatch_first_unassigned_mapping_slot(f.p), 1);
    EXPECT_TRUE(synth_patch_operation_has_mapping_with_source_or_sidechain(f.p, synth_patch_source_ctrl1));
    EXPECT_TRUE(synth_patch_operation_has_mapping_with_source_or_sidechain(f.p, macro(2)));
    EXPECT_FALSE(synth_patch_operation_has_mapping_with_source_or_sidechain(f.p, macro(3)));
    for (uint8_t m = 0; m < synth_patch_mapping_count; ++m)
        f.byte(mappings, m, synth_patch_mapping_source) = synth_patch_source_ctrl2;
    EXPECT_EQ(synth_metapatch_first_unassigned_mapping_slot(f.p), 32);
}

TEST(PatchOperation, AddMappingWritesElevenParametersSourceFirst)
{
    operation_fixture f;
    f.map(0, synth_patch_source_ctrl1, 0, 0);
    const synth_metapatch_param_coords_t time{general, synth_metapatch_module_general_reverb, 3};
    EXPECT_TRUE(synth_patch_operation_add_mapping(f.p, macro(3), time, 64, f.callback(), synth_patch_source_random, 96));
    ASSERT_EQ(f.log.size(), 11u);
    EXPECT_EQ(f.log[0].payload.param.coords, (synth_metapatch_param_coords_t{mappings, 1, 0}));
    EXPECT_EQ(f.log[10].payload.param.coords, (synth_metapatch_param_coords_t{mappings, 1, 10}));
    const unsigned char expected[11] = {macro(3), list_value(general, synth_metapatch_module_general_reverb),
                                        general_destination(synth_metapatch_module_general_reverb, "time"),
                                        64, 0, 127, 64, 0, 127, synth_patch_source_random, 96};
    EXPECT_EQ(std::memcmp(f.slot(mappings, 1), expected, 11), 0);

    // A destination its module type does not offer is skipped; a full section stops.
    f.log.clear();
    EXPECT_TRUE(synth_patch_operation_add_mapping(f.p, macro(1), {general, synth_metapatch_module_general_general, 1}, 127, f.callback()));
    EXPECT_TRUE(f.log.empty());
    for (uint8_t m = 0; m < synth_patch_mapping_count; ++m)
        f.byte(mappings, m, synth_patch_mapping_source) = synth_patch_source_ctrl2;
    EXPECT_FALSE(synth_patch_operation_add_mapping(f.p, macro(1), time, 127, f.callback()));
    EXPECT_TRUE(f.log.empty());
}

TEST(PatchOperation, RemoveMatrixMappingsUnassignsMacroSourcesAndSidechains)
{
    operation_fixture f;
    const uint8_t reverb = list_value(general, synth_metapatch_module_general_reverb);
    f.map(0, synth_patch_source_mod1, reverb, 2, macro(2));
    f.map(1, synth_patch_source_mod1, reverb, 2, synth_patch_source_none);
    f.map(2, macro(14), reverb, 1);
    f.map(3, macro(1) - 1, reverb, 1);  // the last modulator, not a macro
    const patch_model_fixture before = f;

    synth_patch_operation_remove_matrix_mappings(f.p, f.callback());
    ASSERT_EQ(f.log.size(), 2u);
    EXPECT_EQ(f.byte(mappings, 0, 0), synth_patch_source_none);
    EXPECT_EQ(f.byte(mappings, 0, 9), macro(2));  // the other bytes stay
    EXPECT_EQ(f.byte(mappings, 1, 0), synth_patch_source_mod1);
    EXPECT_EQ(f.byte(mappings, 2, 0), synth_patch_source_none);
    EXPECT_EQ(f.byte(mappings, 3, 0), macro(1) - 1);

    // A refusing callback stops at once.
    operation_fixture g;
    std::memcpy(g.p, before.p, sizeof g.p);
    synth_patch_operation_remove_matrix_mappings(g.p, g.callback(1));
    EXPECT_EQ(g.byte(mappings, 0, 0), synth_patch_source_none);
    EXPECT_EQ(g.byte(mappings, 2, 0), macro(14));
}

TEST(PatchOperation, CompactingMappingsClosesHolesInOrder)
{
    operation_fixture f;
    f.map(0, synth_patch_source_ctrl1, 0, 1);
    f.map(3, synth_patch_source_ctrl2, 0, 2);
    f.map(4, synth_patch_source_ctrl1, list_value(mappings, 3), 0);  // a mapping of mapping 4
    synth_patch_operation_compact_section(f.p, mappings, f.callback());
    ASSERT_EQ(f.log.size(), 2u);
    EXPECT_EQ(f.log[0].payload.module.from, 1);
    EXPECT_EQ(f.log[0].payload.module.to, 3);
    EXPECT_EQ(f.byte(mappings, 1, 0), synth_patch_source_ctrl2);
    EXPECT_EQ(f.byte(mappings, 2, 0), synth_patch_source_ctrl1);
    EXPECT_EQ(f.byte(mappings, 2, 1), list_value(mappings, 1));
    EXPECT_EQ(f.byte(mappings, 3, 0), synth_patch_source_none);

    f.log.clear();
    synth_patch_operation_compact_section(f.p, general, f.callback());
    EXPECT_TRUE(f.log.empty());
}

TEST(PatchOperation, AutofillWithoutModulesUsesTheReverbAndIsIdempotent)
{
    operation_fixture f;
    synth_patch_operation_autofill_matrix(f.p, f.callback());
    const uint8_t reverb = list_value(general, synth_metapatch_module_general_reverb);
    auto at = [&](const char* param) { return general_destination(synth_metapatch_module_general_reverb, param); };
    using row = operation_fixture::mapping_row;
    const std::vector<row> expected = {
        {macro(5), reverb, at("time"), 127, 0},
        {macro(6), reverb, at("diffusion"), 127, 0},
        {macro(7), reverb, at("damping"), 0, 0},
        {macro(11), reverb, at("send"), 96, 0},
    };
    EXPECT_EQ(f.assigned(), expected);

    f.log.clear();
    synth_patch_operation_autofill_matrix(f.p, f.callback());
    EXPECT_TRUE(f.log.empty());
}

TEST(PatchOperation, AutofillStopsWhenTheMappingsAreFull)
{
    operation_fixture f;
    for (uint8_t m = 2; m < synth_patch_mapping_count; ++m)
        f.map(m, synth_patch_source_ctrl1, 0, 1);
    synth_patch_operation_autofill_matrix(f.p, f.callback());
    EXPECT_EQ(f.log.size(), 22u);
    EXPECT_EQ(f.byte(mappings, 0, 0), macro(5));
    EXPECT_EQ(f.byte(mappings, 1, 0), macro(6));
    EXPECT_EQ(synth_metapatch_first_unassigned_mapping_slot(f.p), 32);
}

TEST(PatchOperation, ValueSourceOrdersNamedByThePatchModel)
{
    const synth_metapatch_type_t& sources = synth_metapatch_type_value_source;
    EXPECT_STREQ(sources.ordinal_values[synth_patch_source_ctrl1].id, "ctrl1");
    EXPECT_STREQ(sources.ordinal_values[synth_patch_source_ctrl2].id, "ctrl2");
    EXPECT_STREQ(sources.ordinal_values[synth_patch_source_random].id, "random");
    EXPECT_STREQ(sources.ordinal_values[synth_patch_source_macro14].id, "macro14");
}

} // namespace
