/*
 * Checks the transactions that bring one module slot back to its defaults. The first test looks at
 * the list itself: its length, its coordinates and its first value, for slots of different kinds
 * and for coordinates outside the patch. The second applies the lists to an altered patch and
 * compares the whole of it with a fresh one.
 */
#include "patch/module_reset.h"
#include "patch_model_fixture.h"

#include <gtest/gtest.h>

namespace {

TEST(PatchModuleReset, TypedSlotsResetByTheirTypeOthersParameterByParameter)
{
    patch_model_fixture f;
    f.put(osc, 1, 2);
    f.byte(osc, 2, 0) = 250;  // a type byte naming no type
    const synth_metapatch_module_t& reverb = synth_patch_section(general).modules[synth_metapatch_module_general_reverb];
    const synth_metapatch_module_t& osc_type = synth_patch_section(osc).modules[2];
    const synth_metapatch_module_t& none = synth_patch_section(osc).modules[0];
    const struct {
        const char* what;
        synth_metapatch_module_coords_t coords;
        // Zero means the coordinates name no slot, so nothing is written and the checks on t[0]
        // must be skipped.
        size_t count;
        uint8_t first_value;  // the value of the first transaction
    } cases[] = {
        {"a general slot: every parameter", {general, synth_metapatch_module_general_reverb}, reverb.param_count,
         reverb.param[0].default_value},
        {"a mapping: every parameter", {mappings, 5}, synth_patch_mapping_param_count, 0},
        {"a typed slot: its type's default", {osc, 1}, 1, osc_type.param[0].default_value},
        {"an unknown type: as none", {osc, 2}, 1, none.param[0].default_value},
        {"no such slot", {osc, 3}, 0, 0},
        {"no such section", {9, 0}, 0, 0},
    };
    for (const auto& c : cases) {
        synth_patch_transaction_t t[synth_patch_max_slot_size];
        ASSERT_EQ(synth_patch_module_reset(f.p, c.coords, t), c.count) << c.what;
        for (size_t i = 0; i < c.count; ++i) {
            EXPECT_EQ(t[i].type, synth_patch_transaction_type_t::set_param) << c.what;
            // Parameter indices must run from 0 without gaps. A typed slot yields index 0 alone,
            // its type byte, whose value is the type's own default there, so the slot keeps its
            // type.
            EXPECT_EQ(t[i].payload.param.coords, (synth_metapatch_param_coords_t{c.coords.section, c.coords.module, uint8_t(i)}))
                << c.what << " " << i;
        }
        if (c.count > 0) {
            EXPECT_EQ(t[0].payload.param.value, c.first_value) << c.what;
        }
    }
}

TEST(PatchModuleReset, ApplyingTheResetRestoresTheDefaults)
{
    patch_model_fixture f;
    const patch_model_fixture fresh;
    f.byte(general, synth_metapatch_module_general_reverb, 0) = 3;
    f.byte(general, synth_metapatch_module_general_reverb, 3) = 100;
    f.map(4, synth_patch_source_ctrl1, 0, 1, synth_patch_source_ctrl2);
    for (const synth_metapatch_module_coords_t c : {synth_metapatch_module_coords_t{general, synth_metapatch_module_general_reverb},
                                                    synth_metapatch_module_coords_t{mappings, 4}}) {
        synth_patch_transaction_t t[synth_patch_max_slot_size];
        // The list is built from the patch's present bytes before any of it is applied.
        const size_t n = synth_patch_module_reset(f.p, c, t);
        synth_patch_update_t u;
        synth_patch_transaction_process(f.p, t, n, u);
    }
    // Comparing the full block also catches a reset that spills into neighbouring slots, not just
    // one that misses a changed byte.
    EXPECT_EQ(std::memcmp(f.p, fresh.p, sizeof f.p), 0);
}

} // namespace
