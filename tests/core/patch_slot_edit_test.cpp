/*
 * Checks how edits to module and mapping slots spread through a patch. Tests build a patch in a
 * fixture, apply transactions and compare the stored bytes and the returned change set, whose
 * entries read unchanged, a parameter index or whole module. What ties the parts together is the
 * mapping: it names its destination by module and by position in that module's destination list,
 * so a new type, a moved slot or an edited destination can force other bytes to follow. The move
 * and swap tests need modulators that read each other.
 */
#include "patch_model_fixture.h"

#include <gtest/gtest.h>

namespace {

constexpr uint8_t whole = synth_patch_update_module_t::whole_module;
constexpr uint8_t unchanged = synth_patch_update_module_t::no_change;

// Modulator sources count from 1 while slots count from 0, so the source of slot i is mod_source(i
// + 1): slot 0 is mod_source(1), slot 3 is mod_source(4).
uint8_t mod_source(int n) { return static_cast<uint8_t>(synth_patch_source_mod1 + n - 1); }

// --- Change sets -------------------------------------------------------------------------------
TEST(PatchTransaction, SlotWithoutValidTypeTakesOnlyATypeChange)
{
    patch_model_fixture f;
    f.byte(osc, 1, 0) = 200;
    f.byte(osc, 1, 2) = 99;

    // With 200 as its type byte the slot has no valid type to clamp or reset against, so both
    // edits leave 99 in place and report an empty change set.
    EXPECT_TRUE(f.apply(synth_patch_transaction_set_param({osc, 1, 2}, 10)).empty());
    EXPECT_TRUE(f.apply(synth_patch_transaction_reset_param({osc, 1, 2})).empty());
    EXPECT_EQ(f.byte(osc, 1, 2), 99);

    const synth_patch_update_t u = f.apply(synth_patch_transaction_set_param({osc, 1, 0}, synth_metapatch_module_osc_sine));
    EXPECT_EQ(f.byte(osc, 1, 0), synth_metapatch_module_osc_sine);
    EXPECT_EQ(f.byte(osc, 1, 2), 64);  // semitone default: nothing kept from the unknown type
    EXPECT_EQ(u[module_index(osc, 1)].value, whole);

    f.byte(osc, 1, 0) = 200;
    f.apply(synth_patch_transaction_reset_param({osc, 1, 0}));
    EXPECT_EQ(f.byte(osc, 1, 0), synth_metapatch_module_osc_none);
}

// --- Type changes ------------------------------------------------------------------------------

TEST(PatchTransaction, TypeChangeKeepsSameTypedParametersAndRetargetsMappings)
{
    patch_model_fixture f;
    f.put(osc, 0, synth_metapatch_module_osc_square);
    f.byte(osc, 0, 2) = 70;   // semitone
    f.byte(osc, 0, 4) = 100;  // pulse_width
    // A mapping's destination position and a parameter's byte index are separate numberings:
    // pulse_width is byte 4 of the slot but position 3 in the destination list.
    const uint8_t osc1 = list_value(osc, 0);
    f.map(0, synth_patch_source_ctrl1, osc1, 3);  // pulse_width
    f.map(1, synth_patch_source_ctrl2, osc1, 0);  // the additional destination `expression`
    f.map(2, synth_patch_source_none, osc1, 3);   // unassigned: left alone
    f.map(3, synth_patch_source_ctrl1, list_value(osc, 1), 3);  // another slot

    synth_patch_update_t u = f.apply(synth_patch_transaction_set_param({osc, 0, 0}, synth_metapatch_module_osc_va));
    EXPECT_EQ(f.byte(osc, 0, 2), 70);
    EXPECT_EQ(f.byte(osc, 0, 4), 0);  // va's waveform default: pulse_width had another value type
    EXPECT_EQ(u[module_index(osc, 0)].value, whole);
    EXPECT_EQ(f.byte(mappings, 0, 2), 3);  // now `waveform`
    EXPECT_EQ(f.byte(mappings, 1, 2), 0);
    // Mappings 0 and 1 still hold positions 3 and 0, yet they are recorded as whole modules,
    // because those positions now refer to the destinations of a new type.
    EXPECT_EQ(u[module_index(mappings, 0)].value, whole);
    EXPECT_EQ(u[module_index(mappings, 1)].value, whole);
    EXPECT_EQ(u[module_index(mappings, 2)].value, unchanged);
    EXPECT_EQ(u[module_index(mappings, 3)].value, unchanged);

    // noise: only the additional `expression`. A parameter destination is lost, the additional
    // one is found again, a position past the old list is kept while the new list reaches it.
    f.map(4, synth_patch_source_ctrl1, osc1, 9);
    f.apply(synth_patch_transaction_set_param({osc, 0, 0}, synth_metapatch_module_osc_noise));
    // 127 marks a destination that was lost. Mapping 0 loses its parameter; mapping 4 sat at 9,
    // past the old list, and noise's list of one does not reach 9 either.
    EXPECT_EQ(f.byte(mappings, 0, 2), 127);
    EXPECT_EQ(f.byte(mappings, 1, 2), 0);
    EXPECT_EQ(f.byte(mappings, 4, 2), 127);
    f.byte(mappings, 4, 2) = 2;
    f.apply(synth_patch_transaction_set_param({osc, 0, 0}, synth_metapatch_module_osc_sine));
    EXPECT_EQ(f.byte(mappings, 4, 2), 2);  // past noise's one destination, inside sine's three

    // none: no additional destination any more.
    f.apply(synth_patch_transaction_set_param({osc, 0, 0}, synth_metapatch_module_osc_none));
    EXPECT_EQ(f.byte(mappings, 1, 2), 127);
    // The unassigned mapping has kept position 3 through all four type changes of its slot.
    EXPECT_EQ(f.byte(mappings, 2, 2), 3);
}

// --- Mapping destination repair ----------------------------------------------------------------

TEST(PatchTransaction, SettingADestinationKeepsThePairValid)
{
    struct row { const char* what; uint8_t param; uint8_t value; uint8_t module_before, param_before, module_after, param_after; };
    const uint8_t sine = list_value(osc, 0), empty = list_value(osc, 1);
    // The position is brought down to the last one the module offers: sine has three, so 5 and 9
    // both become 2. With no destinations it becomes 0, and a module value of 100, past the list,
    // sends both bytes to 0.
    const row rows[] = {
        {"three destinations", synth_patch_mapping_destination_module, sine, 0, 5, sine, 2},
        {"type none", synth_patch_mapping_destination_module, empty, 0, 5, empty, 0},
        {"param past the list", synth_patch_mapping_destination_param, 9, sine, 0, sine, 2},
        {"module past the list", synth_patch_mapping_destination_param, 1, 100, 3, 0, 0},
    };
    for (const row& r : rows) {
        patch_model_fixture f;
        f.put(osc, 0, synth_metapatch_module_osc_sine);
        f.map(6, synth_patch_source_ctrl1, r.module_before, r.param_before);
        const synth_patch_update_t u = f.apply(synth_patch_transaction_set_param({mappings, 6, r.param}, r.value));
        EXPECT_EQ(f.byte(mappings, 6, 1), r.module_after) << r.what;
        EXPECT_EQ(f.byte(mappings, 6, 2), r.param_after) << r.what;
        // A destination edit counts as a whole-module change even where just one of the two bytes
        // ends up different, as in the third row.
        EXPECT_EQ(u[module_index(mappings, 6)].value, whole) << r.what;
    }
}

// --- Moving and swapping -----------------------------------------------------------------------

struct modulator_patch : patch_model_fixture {
    // Slots 2 and 3 read other modulators, and the mappings name modulators as source, as
    // sidechain (the last argument) and as destination, so one rearrangement has to fix all of
    // these places. mod_source(5) and macro1 belong to none of the four slots and must survive.
    modulator_patch()
    {
        put(mod, 0, synth_metapatch_module_mod_lfo_simple);
        put(mod, 1, synth_metapatch_module_mod_env_simple);
        put(mod, 2, synth_metapatch_module_mod_lerp);
        byte(mod, 2, 1) = mod_source(1);  // input_begin
        byte(mod, 2, 2) = mod_source(2);  // input_end
        put(mod, 3, synth_metapatch_module_mod_curve);
        byte(mod, 3, 1) = mod_source(1);
        map(0, mod_source(1), list_value(mod, 0), 0);
        map(1, mod_source(2), list_value(osc, 0), 0, mod_source(1));
        map(2, mod_source(5), list_value(mod, 3), 0);
        map(3, synth_patch_source_ctrl1, list_value(mod, 1), 0, synth_patch_source_macro1);
    }
};

TEST(PatchTransaction, MovingAModulatorRepointsDestinationsAndSources)
{
    modulator_patch f;
    const modulator_patch before = f;
    // Slot 0 goes to 3 and the slots behind it close up, so 1, 2 and 3 become 0, 1 and 2. Sources
    // follow the same rotation: 1 becomes 4, 2 becomes 1, 3 becomes 2 and 4 becomes 3, which turns
    // lerp's inputs from 1 and 2 into 4 and 1.
    const synth_patch_update_t u = f.apply(synth_patch_transaction_move_module(mod, 0, 3));

    EXPECT_EQ(std::memcmp(f.slot(mod, 3), before.slot(mod, 0), 1), 0);
    EXPECT_EQ(f.byte(mod, 0, 0), synth_metapatch_module_mod_env_simple);
    EXPECT_EQ(f.byte(mod, 1, 0), synth_metapatch_module_mod_lerp);
    EXPECT_EQ(f.byte(mod, 1, 1), mod_source(4));
    EXPECT_EQ(f.byte(mod, 1, 2), mod_source(1));
    EXPECT_EQ(f.byte(mod, 2, 1), mod_source(4));
    EXPECT_EQ(f.byte(mod, 3, 0), synth_metapatch_module_mod_lfo_simple);

    EXPECT_EQ(f.byte(mappings, 0, 0), mod_source(4));
    EXPECT_EQ(f.byte(mappings, 0, 1), list_value(mod, 3));
    EXPECT_EQ(f.byte(mappings, 1, 0), mod_source(1));
    EXPECT_EQ(f.byte(mappings, 1, 9), mod_source(4));
    EXPECT_EQ(f.byte(mappings, 2, 0), mod_source(5));
    EXPECT_EQ(f.byte(mappings, 2, 1), list_value(mod, 2));
    EXPECT_EQ(f.byte(mappings, 3, 1), list_value(mod, 0));
    EXPECT_EQ(f.byte(mappings, 3, 9), synth_patch_source_macro1);

    for (uint8_t i = 0; i < 4; ++i) {
        EXPECT_EQ(u[module_index(mod, i)].value, whole) << int(i);
        EXPECT_EQ(u[module_index(mappings, i)].value, whole) << int(i);
    }
    EXPECT_EQ(u.whole_module_update_count(), 8u);

    // Moving back restores every byte.
    f.apply(synth_patch_transaction_move_module(mod, 3, 0));
    EXPECT_EQ(std::memcmp(f.p, before.p, sizeof f.p), 0);
}

TEST(PatchTransaction, SwappingModulatorsExchangesTheirSources)
{
    modulator_patch f;
    // Only sources 1 and 3 trade places. Lerp's begin goes from 1 to 3, its end stays at 2 because
    // slot 1 did not move, and the curve in slot 3 stays put but still has its input rewritten.
    f.apply(synth_patch_transaction_swap_module(mod, 0, 2));
    EXPECT_EQ(f.byte(mod, 0, 0), synth_metapatch_module_mod_lerp);
    EXPECT_EQ(f.byte(mod, 0, 1), mod_source(3));
    EXPECT_EQ(f.byte(mod, 0, 2), mod_source(2));
    EXPECT_EQ(f.byte(mod, 3, 1), mod_source(3));
    EXPECT_EQ(f.byte(mappings, 0, 0), mod_source(3));
    EXPECT_EQ(f.byte(mappings, 0, 1), list_value(mod, 2));
    EXPECT_EQ(f.byte(mappings, 1, 9), mod_source(3));
}

TEST(PatchTransaction, SwappingEffectsExchangesDestinationsOnly)
{
    patch_model_fixture f;
    f.put(fx, 0, synth_metapatch_module_fx_filter_svf);
    f.put(fx, 4, synth_metapatch_module_fx_chorus);
    f.map(0, synth_patch_source_ctrl1, list_value(fx, 0), 1);
    f.map(1, synth_patch_source_ctrl2, list_value(fx, 4), 0);
    // Leads to an effect slot outside the swap and has modulators in both source fields, so the 11
    // bytes compared below must stay as they are.
    f.map(2, mod_source(1), list_value(fx, 2), 0, mod_source(2));
    const patch_model_fixture before = f;

    const synth_patch_update_t u = f.apply(synth_patch_transaction_swap_module(fx, 0, 4));
    EXPECT_EQ(std::memcmp(f.slot(fx, 0), before.slot(fx, 4), 20), 0);
    EXPECT_EQ(std::memcmp(f.slot(fx, 4), before.slot(fx, 0), 20), 0);
    EXPECT_EQ(f.byte(mappings, 0, 1), list_value(fx, 4));
    EXPECT_EQ(f.byte(mappings, 1, 1), list_value(fx, 0));
    EXPECT_EQ(std::memcmp(f.slot(mappings, 2), before.slot(mappings, 2), 11), 0);
    EXPECT_EQ(u.whole_module_update_count(), 4u);
    EXPECT_EQ(u[module_index(mappings, 2)].value, unchanged);
}

} // namespace
