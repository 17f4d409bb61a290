/*
 * Checks the rules by which edits change a patch and what they report. A transaction is built and
 * processed against the patch bytes, and the change set it fills holds one entry per module:
 * nothing, the index of one changed parameter, or the whole module. The first tests pin down how
 * such entries combine; the others compare bytes and entries after parameter edits, resets,
 * rearrangements and patch replacement. Edits that leave the patch as it was must leave the change
 * set empty as well.
 */
#include "patch_model_fixture.h"

#include <gtest/gtest.h>

namespace {

constexpr uint8_t whole = synth_patch_update_module_t::whole_module;
constexpr uint8_t unchanged = synth_patch_update_module_t::no_change;

// --- Change sets -------------------------------------------------------------------------------

TEST(PatchUpdate, MergeAddsEachEntryOfTheOtherSet)
{
    struct row { uint8_t into, from, expected; };
    // One entry can hold a single parameter index, so two different indices, 4 and 3, widen to the
    // whole module, while 3 and 3 stay 3. The whole-module mark absorbs whatever is merged with
    // it, and an unchanged side leaves the other as it is.
    const row rows[] = {
        {unchanged, 3, 3},     {3, 3, 3},          {4, 3, whole},         {whole, 3, whole},
        {unchanged, whole, whole}, {3, unchanged, 3}, {unchanged, unchanged, unchanged},
    };
    for (const row& r : rows) {
        synth_patch_update_t a, b;
        a[20].value = r.into;
        b[20].value = r.from;
        a.merge(b);
        EXPECT_EQ(a[20].value, r.expected) << int(r.into) << " + " << int(r.from);
    }
}

TEST(PatchUpdate, SetOperations)
{
    synth_patch_update_t u;
    EXPECT_TRUE(u.empty());
    EXPECT_EQ(u.whole_module_update_count(), 0u);
    u[7].param_updated(2);
    EXPECT_FALSE(u.empty());
    EXPECT_TRUE(u[7].is_param_index());
    u[40].module_updated();
    u[9].param_updated(1);
    // A second, different parameter of module 9 turns its entry into a whole-module change, so 9
    // and 40 count below while 7, with one parameter, does not; `first` receives the lower of the
    // two.
    u[9].param_updated(5);
    uint8_t first = 0;
    EXPECT_EQ(u.whole_module_update_count(&first), 2u);
    EXPECT_EQ(first, 9);
    EXPECT_FALSE(u.is_whole_patch());
    u.update_all();
    EXPECT_TRUE(u.is_whole_patch());
    EXPECT_EQ(u.whole_module_update_count(), 64u);
}

// --- set_param and reset_param -----------------------------------------------------------------

struct param_case {
    const char* what;
    synth_metapatch_param_coords_t coords;
    uint8_t value;
    uint8_t stored;
    // The expected change-set entry: the parameter's own index, since these edits do not mark the
    // whole module.
    uint8_t entry;
};

TEST(PatchTransaction, SetParamClampsToTheValueTypeAndRecordsTheParameter)
{
    // Ordinals stop at their count minus one, so 60 among 47 values becomes 46 and 12 among 9
    // becomes 8; the integer keeps to its own range of 1 to 8; continuous values stop at 127. A
    // new row needs a stored value that differs from the fixture's, or no entry would be recorded.
    const param_case cases[] = {
        {"ordinal of 47 values", {mappings, 4, synth_patch_mapping_sidechain}, 60, 46, synth_patch_mapping_sidechain},
        {"ordinal at 200", {mappings, 4, synth_patch_mapping_sidechain}, 200, 46, synth_patch_mapping_sidechain},
        {"continuous at 200", {mappings, 4, synth_patch_mapping_amount}, 200, 127, synth_patch_mapping_amount},
        {"continuous kept", {general, synth_metapatch_module_general_mix_main, 1}, 50, 50, 1},
        {"integer below range", {general, synth_metapatch_module_general_arp, 4}, 0, 1, 4},
        {"integer above range", {general, synth_metapatch_module_general_arp, 4}, 20, 8, 4},
        {"colour of 9 values", {general, synth_metapatch_module_general_general, 1}, 12, 8, 1},
    };
    for (const param_case& c : cases) {
        patch_model_fixture f;
        const synth_patch_update_t u = f.apply(synth_patch_transaction_set_param(c.coords, c.value));
        EXPECT_EQ(f.byte(c.coords.section, c.coords.module, c.coords.param), c.stored) << c.what;
        EXPECT_EQ(u[module_index(c.coords.section, c.coords.module)].value, c.entry) << c.what;
        uint8_t others = 0;
        for (const auto& e : u.module)
            others += e.has_update();
        EXPECT_EQ(others, 1) << c.what;
    }
}

TEST(PatchTransaction, EditsThatChangeNothingRecordNothing)
{
    patch_model_fixture f;
    const patch_model_fixture before = f;
    // A parameter index past the module's count is dropped, not clamped to the last parameter,
    // unlike a value past its range.
    const synth_patch_transaction_t edits[] = {
        synth_patch_transaction_set_param({general, synth_metapatch_module_general_arp, 1}, 6),  // already 6
        synth_patch_transaction_set_param({general, synth_metapatch_module_general_general, 8}, 3),  // past param_count
        synth_patch_transaction_reset_param({general, synth_metapatch_module_general_reverb, 3}),  // already default
    };
    synth_patch_update_t u;
    synth_patch_transaction_process(f.p, edits, 3, u);
    EXPECT_TRUE(u.empty());
    EXPECT_EQ(std::memcmp(f.p, before.p, sizeof f.p), 0);
}

TEST(PatchTransaction, WouldChangeTriesTheEditOnACopy)
{
    // Amount of mapping 0 at its top, the reverb's time at 100, oscillator 0 holding type 1.
    patch_model_fixture f;
    f.map(0, synth_patch_source_ctrl1, 0, 1);
    f.byte(mappings, 0, synth_patch_mapping_amount) = 127;
    f.byte(general, synth_metapatch_module_general_reverb, 3) = 100;
    f.put(osc, 0, 1);
    // Serves twice: as the reference that proves the trial leaves the patch alone, and as the
    // replacement patch in the last case, which therefore changes nothing.
    const patch_model_fixture before = f;
    const struct {
        const char* what;
        synth_patch_transaction_t transaction;
        bool changes;
    } cases[] = {
        {"the value it holds", synth_patch_transaction_set_param({mappings, 0, synth_patch_mapping_amount}, 127), false},
        {"clamped to the value it holds", synth_patch_transaction_set_param({mappings, 0, synth_patch_mapping_amount}, 200), false},
        {"another value", synth_patch_transaction_set_param({mappings, 0, synth_patch_mapping_amount}, 5), true},
        {"past the module's parameters", synth_patch_transaction_set_param({general, synth_metapatch_module_general_general, 8}, 3), false},
        {"reset of a changed value", synth_patch_transaction_reset_param({general, synth_metapatch_module_general_reverb, 3}), true},
        {"reset of a default", synth_patch_transaction_reset_param({general, synth_metapatch_module_general_arp, 1}), false},
        {"the type the slot holds", synth_patch_transaction_set_param({osc, 0, 0}, 1), false},
        {"another type", synth_patch_transaction_set_param({osc, 0, 0}, 2), true},
        {"a move onto itself", synth_patch_transaction_move_module(osc, 0, 0), false},
        {"a swap of two different slots", synth_patch_transaction_swap_module(osc, 0, 1), true},
        {"the patch it is", synth_patch_transaction_set_patch(before.p), false},
    };
    for (const auto& c : cases) {
        // The answer rests on the resulting bytes, not on the value asked for: 200 is clamped to
        // the 127 already held, so it counts as no change.
        EXPECT_EQ(synth_patch_transaction_would_change(f.p, c.transaction), c.changes) << c.what;
        EXPECT_EQ(std::memcmp(f.p, before.p, sizeof f.p), 0) << c.what;
    }
}

TEST(PatchTransaction, ResetParamWritesTheDefault)
{
    patch_model_fixture f;
    f.byte(general, synth_metapatch_module_general_reverb, 3) = 100;
    const synth_patch_update_t u = f.apply(synth_patch_transaction_reset_param({general, synth_metapatch_module_general_reverb, 3}));
    EXPECT_EQ(f.byte(general, synth_metapatch_module_general_reverb, 3), 38);
    EXPECT_EQ(u[module_index(general, synth_metapatch_module_general_reverb)].value, 3);
}

TEST(PatchTransaction, RearrangingOutsideTheRulesDoesNothing)
{
    patch_model_fixture f;
    // Gives a rearrangement something to repoint: had the move of general slot 0 gone through,
    // this mapping would have to follow it.
    f.map(0, synth_patch_source_ctrl1, list_value(general, 0), 1);
    const patch_model_fixture before = f;
    const synth_patch_transaction_t edits[] = {
        synth_patch_transaction_move_module(general, 0, 3),
        synth_patch_transaction_swap_module(general, 1, 6),
        synth_patch_transaction_move_module(fx, 0, 5),
        synth_patch_transaction_swap_module(fx, 2, 2),
        synth_patch_transaction_move_module(7, 0, 1),
    };
    synth_patch_update_t u;
    for (const auto& t : edits)
        synth_patch_transaction_process(f.p, &t, 1, u);
    EXPECT_TRUE(u.empty());
    EXPECT_EQ(std::memcmp(f.p, before.p, sizeof f.p), 0);
}

TEST(PatchTransaction, SetPatchReplacesEverythingAndUnknownKindsAreIgnored)
{
    patch_model_fixture f, other;
    other.map(5, synth_patch_source_ctrl1, list_value(general, 2), 1);
    synth_patch_transaction_t unknown = synth_patch_transaction_set_param({general, 0, 0}, 3);
    // The fields still describe a parameter edit, so it is the type value 9 that keeps it from
    // being applied; the replacement after it in the same call must still run.
    unknown.type = static_cast<synth_patch_transaction_type_t>(9);
    const synth_patch_transaction_t edits[] = {unknown, synth_patch_transaction_set_patch(other.p)};
    synth_patch_update_t u;
    synth_patch_transaction_process(f.p, edits, 2, u);
    EXPECT_TRUE(u.is_whole_patch());
    EXPECT_EQ(std::memcmp(f.p, other.p, sizeof f.p), 0);
}

} // namespace

TEST(PatchTransaction, AMappingGivenASourceGetsAValidDestination)
{
    // An unassigned mapping into oscillator 1 kept a destination position that its module type,
    // changed meanwhile, does not offer.
    patch_model_fixture f;
    f.put(osc, 0, synth_metapatch_module_osc_square);
    // Found through the type byte in the slot, so the module has to be put there first.
    const synth_metapatch_module_t& square = *synth_patch_slot_module(f.p, {osc, 0});
    f.map(4, synth_patch_source_none, list_value(osc, 0), 0);
    // Written straight into the bytes, not through a transaction, so no repair happens at this
    // point.
    f.byte(mappings, 4, synth_patch_mapping_destination_param) = static_cast<uint8_t>(square.mapping_destination_count + 3);

    const auto update = f.apply(synth_patch_transaction_set_param({mappings, 4, synth_patch_mapping_source},
                                                                  synth_patch_source_macro1));
    EXPECT_EQ(f.byte(mappings, 4, synth_patch_mapping_source), synth_patch_source_macro1);
    EXPECT_LT(f.byte(mappings, 4, synth_patch_mapping_destination_param), square.mapping_destination_count);
    // Assigning the source also rewrote the destination position, so the entry covers the whole
    // mapping instead of the source byte alone.
    EXPECT_TRUE(update[synth_metapatch.module_index[mappings][4]].is_whole_module());
}
