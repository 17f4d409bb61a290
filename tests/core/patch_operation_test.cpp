/*
 * Checks the operations that edit a patch's mappings and module slots by sending transactions to a
 * callback. A typical test writes its starting bytes straight into a fixture, runs an operation
 * whose callback logs each transaction and applies it to those same bytes, then compares the log,
 * the bytes and the reported count. Edits therefore land while the operation is still running, as
 * its later steps may depend on them. The log grows across calls, so a test clears it before
 * checking that a later call sends nothing. Expected destinations are looked up in the model's
 * tables, because a mapping stores a position in its module type's destination list and not a
 * parameter index.
 */
#include "patch/operation.h"
#include "patch_model_fixture.h"

#include <gtest/gtest.h>

namespace {

// Counts from 1, as the macro names do: macro(1) is the first macro source and macro(14) equals
// synth_patch_source_macro14.
uint8_t macro(int n) { return static_cast<uint8_t>(synth_patch_source_macro1 + n - 1); }

// A patch together with the log of what an operation sent to it. The callback points back at both,
// so it must not outlive the fixture it came from.
struct operation_fixture : patch_model_fixture {
    std::vector<synth_patch_transaction_t> log;
    // The callback refuses, by returning false, once the log holds `limit` entries; the refused
    // transaction is neither logged nor applied. With limit 1 the first one passes and the second
    // is refused.
    recorder callback(size_t limit = SIZE_MAX) { return recorder{this, &log, limit}; }

    // The mappings as (source, destination module, destination param, amount, sidechain) rows.
    struct mapping_row {
        // The field order is the one the expected tables below are written in. The sidechain
        // amount and the bytes between amount and sidechain are left out, so a test that cares
        // about them reads the byte itself.
        uint8_t source, module, param, amount, sidechain;
        bool operator==(const mapping_row&) const = default;
    };
    // Rows come in slot order without their slot number: comparing them checks the order in which
    // mappings were laid down, but would not notice a hole between two of them.
    std::vector<mapping_row> assigned() const
    {
        std::vector<mapping_row> rows;
        for (uint8_t m = 0; m < synth_patch_mapping_count; ++m) {
            const unsigned char* b = slot(mappings, m);
            // The source byte alone decides whether a slot is assigned; a destination or sidechain
            // left in an unassigned slot does not make it a row.
            if (b[synth_patch_mapping_source] != synth_patch_source_none)
                rows.push_back({b[0], b[1], b[2], b[3], b[9]});
        }
        return rows;
    }
};

// The destination position of a named parameter of a general module.
uint8_t general_destination(uint8_t slot, const char* param)
{
    // In the general section the slot number also picks the module type, so no patch is needed
    // here, unlike in destination_of.
    const synth_metapatch_module_t& type = synth_patch_section(general).modules[slot];
    const uint8_t p = synth_patch_param_index(type, param);
    for (uint8_t i = 0; i < type.mapping_destination_count; ++i)
        if (type.mapping_destination[i] == p)
            return i;
    // Marks a parameter that the type does not offer as a mapping destination.
    return 255;
}

TEST(PatchOperation, MappingQueriesIgnoreUnassignedSlots)
{
    operation_fixture f;
    EXPECT_EQ(synth_metapatch_first_unassigned_mapping_slot(f.p), 0);
    f.map(0, synth_patch_source_ctrl1, 0, 1, macro(2));
    // Unassigned, though its destination and sidechain bytes are filled in: the slot must count as
    // free and its Macro 3 must not be found.
    f.map(1, synth_patch_source_none, 0, 1, macro(3));
    EXPECT_EQ(synth_metapatch_first_unassigned_mapping_slot(f.p), 1);
    EXPECT_TRUE(synth_patch_operation_has_mapping_with_source_or_sidechain(f.p, synth_patch_source_ctrl1));
    EXPECT_TRUE(synth_patch_operation_has_mapping_with_source_or_sidechain(f.p, macro(2)));
    EXPECT_FALSE(synth_patch_operation_has_mapping_with_source_or_sidechain(f.p, macro(3)));
    for (uint8_t m = 0; m < synth_patch_mapping_count; ++m)
        f.byte(mappings, m, synth_patch_mapping_source) = synth_patch_source_ctrl2;
    // With no free slot the answer is the number of mapping slots, 32, one past the last valid
    // index. A caller has to compare it with the count before using it as a slot.
    EXPECT_EQ(synth_metapatch_first_unassigned_mapping_slot(f.p), 32);
}

// Two queries that differ on purpose: one looks at sources alone, the other lists slots by source
// or sidechain and includes unassigned ones, so slot 5 is listed for Control A.
TEST(PatchOperation, SourceQueriesOfTheMappingMenus)
{
    // Slot 0 maps from Control A with Macro 2 as sidechain, slot 3 from Macro 2, slot 5 is
    // unassigned with Control A in its sidechain byte.
    operation_fixture f;
    f.map(0, synth_patch_source_ctrl1, 0, 1, macro(2));
    f.map(3, macro(2), 0, 1, macro(2));
    f.map(5, synth_patch_source_none, 0, 1, synth_patch_source_ctrl1);
    const struct {
        uint8_t source;
        bool mapped_from;               // as a mapping's source
        std::vector<uint8_t> listed;    // as source or sidechain, assigned or not
    } cases[] = {
        {synth_patch_source_ctrl1, true, {0, 5}},
        {macro(2), true, {0, 3}},  // slot 3 once, though it names Macro 2 twice
        {macro(3), false, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(synth_patch_has_mapping_from(f.p, c.source), c.mapped_from) << int(c.source);
        // Room for all slots, since each of them can match; entries past the returned count are
        // not written by this test and must not be read.
        uint8_t slots[synth_patch_mapping_count];
        const uint8_t n = synth_patch_mappings_with_source_or_sidechain(f.p, c.source, slots);
        EXPECT_EQ(std::vector<uint8_t>(slots, slots + n), c.listed) << int(c.source);
    }
    // Source 0 lists every slot whose source or sidechain byte is 0: all but slots 0 and 3.
    uint8_t slots[synth_patch_mapping_count];
    EXPECT_EQ(synth_patch_mappings_with_source_or_sidechain(f.p, synth_patch_source_none, slots), 30);
    EXPECT_EQ(slots[0], 1);
    // The list ascends and leaves out slot 3, so it starts 1, 2, 4 and the third entry is 4.
    EXPECT_EQ(slots[2], 4);
    // False although 30 slots hold this source byte: "none" is the mark of a free slot, not a
    // source to map from.
    EXPECT_FALSE(synth_patch_has_mapping_from(f.p, synth_patch_source_none));
}

TEST(PatchOperation, ANewMappingIsTheDefaultsWithSourceDestinationAndAmount)
{
    unsigned char mapping[synth_patch_mapping_param_count];
    // Fills a plain buffer without touching a patch. The destination is given as stored, a module
    // list value and a destination position, so 9 and 2 must come out unchanged.
    synth_patch_compose_mapping(macro(4), 9, 2, 100, mapping);
    const synth_metapatch_module_t& type = synth_patch_section(mappings).modules[0];
    for (uint8_t p = 0; p < synth_patch_mapping_param_count; ++p) {
        uint8_t expected = type.param[p].default_value;
        if (p == synth_patch_mapping_source)
            expected = macro(4);
        else if (p == synth_patch_mapping_destination_module)
            expected = 9;
        else if (p == synth_patch_mapping_destination_param)
            expected = 2;
        else if (p == synth_patch_mapping_amount)
            expected = 100;
        EXPECT_EQ(mapping[p], expected) << int(p);
    }
    synth_patch_transaction_t t[synth_patch_mapping_param_count];
    // Turns the buffer into one set_param per byte for slot 7, with the array index equal to the
    // parameter index.
    synth_patch_mapping_transactions(7, mapping, t);
    for (uint8_t p = 0; p < synth_patch_mapping_param_count; ++p) {
        EXPECT_EQ(t[p].type, synth_patch_transaction_type_t::set_param);
        EXPECT_EQ(t[p].payload.param.coords, (synth_metapatch_param_coords_t{mappings, 7, p}));
        EXPECT_EQ(t[p].payload.param.value, mapping[p]);
    }
}

TEST(PatchOperation, AddMappingWritesElevenParametersSourceFirst)
{
    operation_fixture f;
    // Occupies slot 0, so the new mapping has to go to slot 1.
    f.map(0, synth_patch_source_ctrl1, 0, 0);
    // Given as a parameter index, here 3 for the reverb's time. The operation has to translate it
    // to the destination position that the expected bytes below hold.
    const synth_metapatch_param_coords_t time{general, synth_metapatch_module_general_reverb, 3};
    EXPECT_TRUE(synth_patch_operation_add_mapping(f.p, macro(3), time, 64, f.callback(), synth_patch_source_random, 96));
    ASSERT_EQ(f.log.size(), 11u);
    EXPECT_EQ(f.log[0].payload.param.coords, (synth_metapatch_param_coords_t{mappings, 1, 0}));
    EXPECT_EQ(f.log[10].payload.param.coords, (synth_metapatch_param_coords_t{mappings, 1, 10}));
    // The five values between the amount 64 and the random sidechain are the mapping defaults; 96
    // at the end is the sidechain amount.
    const unsigned char expected[11] = {macro(3), list_value(general, synth_metapatch_module_general_reverb),
                                        general_destination(synth_metapatch_module_general_reverb, "time"),
                                        64, 0, 127, 64, 0, 127, synth_patch_source_random, 96};
    EXPECT_EQ(std::memcmp(f.slot(mappings, 1), expected, 11), 0);

    // A destination its module type does not offer is skipped; a full section stops.
    f.log.clear();
    // True with an empty log: a skipped destination does not tell the caller to stop, whereas the
    // full section below returns false.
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
    // The source is a modulator, so it is the Macro 2 sidechain that makes this mapping count as a
    // matrix mapping. Slot 1 is the same without the sidechain and has to survive.
    f.map(0, synth_patch_source_mod1, reverb, 2, macro(2));
    f.map(1, synth_patch_source_mod1, reverb, 2, synth_patch_source_none);
    f.map(2, macro(14), reverb, 1);
    f.map(3, macro(1) - 1, reverb, 1);  // the last modulator, not a macro
    // Taken before the run changes f, so that the refusal case can start from the same bytes. It
    // copies the patch part and leaves the log behind.
    const patch_model_fixture before = f;

    EXPECT_EQ(synth_patch_operation_remove_matrix_mappings(f.p, f.callback()), 2u) << "the count it reports";
    // One transaction per removed mapping: clearing the source byte is enough to unassign it,
    // which is why the sidechain byte is still there.
    ASSERT_EQ(f.log.size(), 2u);
    EXPECT_EQ(f.byte(mappings, 0, 0), synth_patch_source_none);
    EXPECT_EQ(f.byte(mappings, 0, 9), macro(2));  // the other bytes stay
    EXPECT_EQ(f.byte(mappings, 1, 0), synth_patch_source_mod1);
    EXPECT_EQ(f.byte(mappings, 2, 0), synth_patch_source_none);
    EXPECT_EQ(f.byte(mappings, 3, 0), macro(1) - 1);

    // A refusing callback stops at once.
    operation_fixture g;
    std::memcpy(g.p, before.p, sizeof g.p);
    // Slot 0 is cleared, then the removal of slot 2 is refused. The count covers accepted
    // removals, so it is 1 and not 2.
    EXPECT_EQ(synth_patch_operation_remove_matrix_mappings(g.p, g.callback(1)), 1u);
    EXPECT_EQ(g.byte(mappings, 0, 0), synth_patch_source_none);
    EXPECT_EQ(g.byte(mappings, 2, 0), macro(14));
}

// Slots 0, 3 and 4 are in use. The first move brings slot 3 to the hole at 1, the second brings
// slot 4 to the hole at 2, and the mappings keep their relative order.
TEST(PatchOperation, CompactingMappingsClosesHolesInOrder)
{
    operation_fixture f;
    f.map(0, synth_patch_source_ctrl1, 0, 1);
    f.map(3, synth_patch_source_ctrl2, 0, 2);
    f.map(4, synth_patch_source_ctrl1, list_value(mappings, 3), 0);  // a mapping of mapping 4
    EXPECT_EQ(synth_patch_operation_compact_section(f.p, mappings, f.callback()), 2u) << "modules moved";
    ASSERT_EQ(f.log.size(), 2u);
    // The transaction names the hole as `from` and the slot that held the mapping as `to`.
    EXPECT_EQ(f.log[0].payload.module.from, 1);
    EXPECT_EQ(f.log[0].payload.module.to, 3);
    EXPECT_EQ(f.byte(mappings, 1, 0), synth_patch_source_ctrl2);
    EXPECT_EQ(f.byte(mappings, 2, 0), synth_patch_source_ctrl1);
    // This mapping pointed at slot 3, whose content now sits in slot 1, so its destination has
    // followed. The log holds just the two moves, so no separate parameter edit was sent for it.
    EXPECT_EQ(f.byte(mappings, 2, 1), list_value(mappings, 1));
    EXPECT_EQ(f.byte(mappings, 3, 0), synth_patch_source_none);

    f.log.clear();
    EXPECT_EQ(synth_patch_operation_compact_section(f.p, general, f.callback()), 0u);
    EXPECT_TRUE(f.log.empty());
    // The whole patch: nothing left to move.
    EXPECT_EQ(synth_patch_operation_compact(f.p, f.callback()), 0u);
    EXPECT_TRUE(f.log.empty());
}

// With no oscillator or effect in the patch, macros 5, 6, 7 and 11 fall back to the reverb and the
// other macros get nothing.
TEST(PatchOperation, AutofillWithoutModulesUsesTheReverbAndIsIdempotent)
{
    operation_fixture f;
    EXPECT_EQ(synth_patch_operation_autofill_matrix(f.p, f.callback()), 4u) << "mappings added";
    const uint8_t reverb = list_value(general, synth_metapatch_module_general_reverb);
    auto at = [&](const char* param) { return general_destination(synth_metapatch_module_general_reverb, param); };
    using row = operation_fixture::mapping_row;
    // An amount of 0, as for damping, is still an assigned mapping, since the source byte decides
    // that.
    const std::vector<row> expected = {
        {macro(5), reverb, at("time"), 127, 0},
        {macro(6), reverb, at("diffusion"), 127, 0},
        {macro(7), reverb, at("damping"), 0, 0},
        {macro(11), reverb, at("send"), 96, 0},
    };
    EXPECT_EQ(f.assigned(), expected);

    f.log.clear();
    EXPECT_EQ(synth_patch_operation_autofill_matrix(f.p, f.callback()), 0u);
    EXPECT_TRUE(f.log.empty());
}

TEST(PatchOperation, AutofillStopsWhenTheMappingsAreFull)
{
    operation_fixture f;
    // Leaves slots 0 and 1 free. The fillers use Control A as source, so they take up room without
    // occupying a macro.
    for (uint8_t m = 2; m < synth_patch_mapping_count; ++m)
        f.map(m, synth_patch_source_ctrl1, 0, 1);
    EXPECT_EQ(synth_patch_operation_autofill_matrix(f.p, f.callback()), 2u) << "the two free slots";
    // Two mappings of 11 parameters each. No third mapping is begun, so none is left half written.
    EXPECT_EQ(f.log.size(), 22u);
    EXPECT_EQ(f.byte(mappings, 0, 0), macro(5));
    EXPECT_EQ(f.byte(mappings, 1, 0), macro(6));
    EXPECT_EQ(synth_metapatch_first_unassigned_mapping_slot(f.p), 32);
}

// The destination position of parameter `param` of the module type in (section, slot).
uint8_t destination_of(const patch_model_fixture& f, uint8_t section, uint8_t slot, uint8_t param)
{
    // The type is read from the slot's current content, so the module has to be put there before
    // this is called.
    const synth_metapatch_module_t& type = *synth_patch_slot_module(f.p, {section, slot});
    for (uint8_t i = 0; i < type.mapping_destination_count; ++i)
        if (type.mapping_destination[i] == param)
            return i;
    return 255;
}

TEST(PatchOperation, AutofillOfASquareOscillator)
{
    operation_fixture f;
    f.put(osc, 0, synth_metapatch_module_osc_square);
    synth_patch_operation_autofill_matrix(f.p, f.callback());
    const uint8_t osc1 = list_value(osc, 0), reverb = list_value(general, synth_metapatch_module_general_reverb);
    // The position is looked up after put() has set the slot's type; before that the slot would
    // describe another module.
    const uint8_t pulse_width = destination_of(f, osc, 0, synth_metapatch_access_osc_square_t::pulse_width_index);
    auto at = [&](const char* param) { return general_destination(synth_metapatch_module_general_reverb, param); };
    using row = operation_fixture::mapping_row;
    // The one featured parameter, pulse width, goes to Macro 1 at full amount and again to Macro 3
    // at 64 with the random source as sidechain. Macro 2 is left out for want of a second
    // candidate.
    const std::vector<row> expected = {
        {macro(1), osc1, pulse_width, 127, 0},
        {macro(3), osc1, pulse_width, 64, synth_patch_source_random},
        {macro(5), reverb, at("time"), 127, 0},
        {macro(6), reverb, at("diffusion"), 127, 0},
        {macro(7), reverb, at("damping"), 0, 0},
        {macro(11), reverb, at("send"), 96, 0},
    };
    EXPECT_EQ(f.assigned(), expected);
    // Slot 1 holds the Macro 3 mapping; the rows above do not include its sidechain amount.
    EXPECT_EQ(f.byte(mappings, 1, synth_patch_mapping_sidechain_amount), 96);
}

TEST(PatchOperation, AutofillOfAModalResonatorOscillator)
{
    operation_fixture f;
    f.put(osc, 0, synth_metapatch_module_osc_modal_resonator);
    synth_patch_operation_autofill_matrix(f.p, f.callback());
    using view = synth_metapatch_access_osc_modal_resonator_t;
    const uint8_t osc1 = list_value(osc, 0), reverb = list_value(general, synth_metapatch_module_general_reverb);
    auto to = [&](uint8_t param) { return destination_of(f, osc, 0, param); };
    auto at = [&](const char* param) { return general_destination(synth_metapatch_module_general_reverb, param); };
    using row = operation_fixture::mapping_row;
    const uint8_t random = synth_patch_source_random;
    // With two featured parameters, Macro 1 takes structure and Macro 2 brightness, while Macro 3
    // follows each of them with a randomized mapping of its own. The rows are therefore in
    // creation order, not in macro order. Macros 5 and 6 now go to the oscillator, which displaces
    // the reverb's time and diffusion.
    const std::vector<row> expected = {
        {macro(1), osc1, to(view::structure_index), 127, 0},  {macro(3), osc1, to(view::structure_index), 64, random},
        {macro(2), osc1, to(view::brightness_index), 127, 0}, {macro(3), osc1, to(view::brightness_index), 64, random},
        {macro(4), osc1, to(view::position_index), 127, 0},   {macro(5), osc1, to(view::damping_index), 127, 0},
        {macro(6), osc1, to(view::position_index), 127, 0},   {macro(7), reverb, at("damping"), 0, 0},
        {macro(11), reverb, at("send"), 96, 0},
    };
    EXPECT_EQ(f.assigned(), expected);
}

TEST(PatchOperation, AutofillOfEffectsAndASecondOscillatorInSlotThree)
{
    operation_fixture f;
    f.put(osc, 0, synth_metapatch_module_osc_sine);  // no featured parameter: no candidates
    // The third oscillator slot earns a Macro 12 mapping to its level in the main mix, but does
    // not supply candidates for macros 1 to 3 in place of the sine.
    f.put(osc, 2, synth_metapatch_module_osc_square);
    f.put(fx, 0, synth_metapatch_module_fx_snare_drum);
    f.put(fx, 1, synth_metapatch_module_fx_filter_ladder);
    f.put(fx, 2, synth_metapatch_module_fx_drive);  // dry/wet 64: the drive itself
    f.put(fx, 3, synth_metapatch_module_fx_chorus);
    f.put(fx, 4, synth_metapatch_module_fx_booster);
    synth_patch_operation_autofill_matrix(f.p, f.callback());

    using snare = synth_metapatch_access_fx_snare_drum_t;
    using ladder = synth_metapatch_access_fx_filter_ladder_t;
    auto to = [&](uint8_t slot, uint8_t param) { return destination_of(f, fx, slot, param); };
    auto fx_slot = [](uint8_t slot) { return list_value(fx, slot); };
    const uint8_t reverb = list_value(general, synth_metapatch_module_general_reverb);
    const uint8_t mix = list_value(general, synth_metapatch_module_general_mix_main);
    using row = operation_fixture::mapping_row;
    // The snare drum takes macros 4 to 7, so of the reverb mappings just the send remains. The
    // ladder filter serves two macros, 8 for resonance and 10 for dry/wet, with the drive on Macro
    // 9 between them.
    const std::vector<row> expected = {
        {macro(4), fx_slot(0), to(0, snare::distance_index), 127, 0},
        {macro(5), fx_slot(0), to(0, snare::tuning_index), 127, 0},
        {macro(6), fx_slot(0), to(0, snare::buzz_index), 127, 0},
        {macro(7), fx_slot(0), to(0, snare::damping_index), 0, 0},
        {macro(8), fx_slot(1), to(1, ladder::resonance_index), 96, 0},
        {macro(9), fx_slot(2), to(2, synth_metapatch_access_fx_drive_t::drive_index), 127, 0},
        {macro(10), fx_slot(1), to(1, ladder::dry_wet_index), 0, 0},
        {macro(11), reverb, general_destination(synth_metapatch_module_general_reverb, "send"), 96, 0},
        {macro(12), mix, general_destination(synth_metapatch_module_general_mix_main, "osc3"), 127, 0},
        {macro(13), fx_slot(3), to(3, synth_metapatch_access_fx_chorus_t::dry_wet_index), 127, 0},
        {macro(14), fx_slot(4), to(4, synth_metapatch_access_fx_booster_t::boost_index), 127, 0},
    };
    EXPECT_EQ(f.assigned(), expected);
}

TEST(PatchOperation, CompactingModulatorsRepointsTheirSources)
{
    operation_fixture f;
    f.put(mod, 0, synth_metapatch_module_mod_lfo_simple);
    f.put(mod, 2, synth_metapatch_module_mod_env_simple);
    // Names the modulator in slot 2, the one about to move.
    f.map(0, synth_patch_source_mod1 + 2, list_value(osc, 0), 0);
    synth_patch_operation_compact_section(f.p, mod, f.callback());
    // A single move covers both the module and the mapping that uses it: the source goes from mod1
    // + 2 to mod1 + 1 without a transaction of its own.
    ASSERT_EQ(f.log.size(), 1u);
    EXPECT_EQ(f.byte(mod, 0, 0), synth_metapatch_module_mod_lfo_simple);
    EXPECT_EQ(f.byte(mod, 1, 0), synth_metapatch_module_mod_env_simple);
    EXPECT_EQ(f.byte(mod, 2, 0), synth_metapatch_module_mod_none);
    EXPECT_EQ(f.byte(mappings, 0, 0), synth_patch_source_mod1 + 1);

    // A slot whose type byte names no type is neither a hole nor moved.
    operation_fixture g;
    g.byte(mod, 0, 0) = 200;
    g.put(mod, 2, synth_metapatch_module_mod_env_simple);
    synth_patch_operation_compact_section(g.p, mod, g.callback());
    EXPECT_EQ(g.byte(mod, 0, 0), 200);
    // Slot 1 was the first hole because slot 0, with its unknown type, counts as taken.
    EXPECT_EQ(g.byte(mod, 1, 0), synth_metapatch_module_mod_env_simple);
}

// The source constants are used as indexes into the model's value table, so a reordering of either
// would silently map from another source. The last check ties the mapping buffers' size to the
// model's parameter count.
TEST(PatchOperation, ValueSourceOrdersNamedByThePatchModel)
{
    const synth_metapatch_type_t& sources = synth_metapatch_type_value_source;
    EXPECT_STREQ(sources.ordinal_values[synth_patch_source_ctrl1].id, "ctrl1");
    EXPECT_STREQ(sources.ordinal_values[synth_patch_source_ctrl2].id, "ctrl2");
    EXPECT_STREQ(sources.ordinal_values[synth_patch_source_random].id, "random");
    EXPECT_STREQ(sources.ordinal_values[synth_patch_source_macro14].id, "macro14");
    EXPECT_EQ(synth_patch_section(mappings).modules[0].param_count, synth_patch_mapping_param_count);
}

} // namespace

TEST(PatchOperation, AutofillTwiceAddsNothingTheSecondTime)
{
    // Both oscillators offer a single candidate, which macro1 and macro3 take the first time.
    for (uint8_t type : {synth_metapatch_module_osc_square, synth_metapatch_module_osc_va}) {
        operation_fixture f;
        f.put(osc, 0, type);
        const auto added = synth_patch_operation_autofill_matrix(f.p, f.callback());
        const auto first = f.assigned();
        // The fixture starts without mappings, so the reported count has to equal the number of
        // rows.
        EXPECT_EQ(added, first.size()) << int(type);
        f.log.clear();
        EXPECT_EQ(synth_patch_operation_autofill_matrix(f.p, f.callback()), 0u) << int(type);
        EXPECT_TRUE(f.log.empty()) << int(type);
        // Compares the rows as well as the log, so that a change made without a transaction would
        // show too.
        EXPECT_EQ(f.assigned(), first) << int(type);
    }
}

TEST(PatchOperation, CoordinatesOutsideThePatchAreRefused)
{
    operation_fixture f;
    // The section count is the first invalid section and 255 the largest value the byte can hold.
    synth_patch_operation_compact_section(f.p, synth_metapatch_section_count, f.callback());
    synth_patch_operation_compact_section(f.p, 255, f.callback());
    // Slot 3 lies past the last oscillator. The answer is true, as for a destination that is not
    // offered: the mapping is skipped and the caller may go on. The log check at the end covers
    // all four calls.
    EXPECT_TRUE(synth_patch_operation_add_mapping(f.p, macro(1), {osc, 3, 1}, 127, f.callback()));
    EXPECT_TRUE(synth_patch_operation_add_mapping(f.p, macro(1), {synth_metapatch_section_count, 0, 1}, 127, f.callback()));
    EXPECT_TRUE(f.log.empty());
}
