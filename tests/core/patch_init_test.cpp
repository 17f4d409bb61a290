/*
 * Checks the three ways to fill a patch's module bytes: plain defaults, a sensible starting patch
 * and a random one. The first two are compared with known values. Random patches are judged by
 * rules instead: expect_consistent walks all slots and mappings of the result, and the tests add
 * which oscillators and effects may occur together. Each random patch is drawn while a
 * seeded_random is in scope, so a failure can be repeated from the seed in its message; the last
 * test installs a source of its own and has to remove it again.
 */
#include "patch/cpu_load.h"
#include "patch/init.h"
#include "patch/operation.h"
#include "patch_model_fixture.h"

#include <gtest/gtest.h>

namespace {

TEST(PatchInit, InitPutsEverySlotToItsDefaultsAndLeavesUnknownTypesAlone)
{
    unsigned char p[synth_metapatch_module_bytes];
    // A filler that makes untouched bytes visible afterwards.
    std::memset(p, 0x55, sizeof p);
    // Init leaves slots of unknown type alone, so the slots of these sections first get type 1,
    // which it has to turn back into type 0 with that type's defaults.
    for (uint8_t s : {osc, fx, mod})
        for (uint8_t m = 0; m < synth_patch_section(s).slot_count; ++m)
            synth_patch_slot(p, s, m)[0] = 1;
    synth_patch_slot(p, osc, 1)[0] = 54;  // names no oscillator
    synth_metapatch_init(p);
    for (uint8_t s = 0; s < synth_metapatch_section_count; ++s) {
        for (uint8_t m = 0; m < synth_patch_section(s).slot_count; ++m) {
            const synth_metapatch_module_t* type = synth_patch_slot_module(p, {s, m});
            if (s == osc && m == 1) {
                EXPECT_EQ(type, nullptr);
                // The byte after the unknown type still holds the filler, so init did not write
                // defaults into a slot it could not interpret.
                EXPECT_EQ(synth_patch_slot(p, s, m)[1], 0x55);
                continue;
            }
            ASSERT_NE(type, nullptr);
            if (synth_patch_section(s).typed) {
                EXPECT_EQ(type->index, 0);
            }
            // Parameter i lies at byte i of its slot, so in a typed section parameter 0 is the
            // type byte itself.
            for (size_t i = 0; i < type->param_count; ++i)
                EXPECT_EQ(synth_patch_slot(p, s, m)[i], type->param[i].default_value) << int(s) << "/" << int(m) << "/" << i;
        }
    }
}

TEST(PatchInit, SensiblePatchOfAZeroedRecord)
{
    patch_model_fixture expected;  // every slot at its defaults
    unsigned char p[synth_metapatch_module_bytes] = {};
    synth_metapatch_init_sensible(p);

    const synth_metapatch_access_osc_sine_t sine{synth_patch_slot(p, osc, 0)};
    EXPECT_EQ(p[synth_metapatch_access_section_index[osc]], synth_metapatch_module_osc_sine);
    EXPECT_EQ(sine.pitch_source(), 1);
    EXPECT_EQ(sine.semitone(), 64);
    EXPECT_EQ(sine.fine(), 64);
    const synth_metapatch_access_mod_lfo_simple_t lfo{synth_patch_slot(p, mod, 0)};
    EXPECT_EQ(synth_patch_slot(p, mod, 0)[0], synth_metapatch_module_mod_lfo_simple);
    EXPECT_EQ(lfo.rate(), 64);

    // Whole mapping slots of 11 bytes. Byte 0 is the source, and byte 9 can name a source too: the
    // third mapping has synth_patch_source_mod1 there.
    const unsigned char mappings_expected[3][11] = {
        {synth_patch_source_expression, 0, 0, 127, 0, 127, 64, 0, 127, 0, 64},
        {synth_patch_source_ctrl1, 5, 0, 127, 0, 127, 64, 0, 127, 0, 64},
        {synth_patch_source_ctrl2, 0, 3, 64, 0, 127, 64, 0, 127, synth_patch_source_mod1, 70},
    };
    for (uint8_t m = 0; m < 3; ++m)
        EXPECT_EQ(std::memcmp(synth_patch_slot(p, mappings, m), mappings_expected[m], 11), 0) << int(m);

    // Everything else as synth_metapatch_init leaves it.
    for (size_t i = 0; i < synth_metapatch_module_bytes; ++i) {
        // Leaves out the bytes the sensible patch sets on purpose: the start of the first
        // oscillator, the start of the first modulator and three mappings of 11 bytes, which make
        // 33. A sensible patch that sets more than this needs these ranges widened.
        const bool named = (i >= synth_metapatch_access_section_index[osc] && i < synth_metapatch_access_section_index[osc] + 4)
            || (i >= synth_metapatch_access_section_index[mod] && i < synth_metapatch_access_section_index[mod] + 2)
            || (i >= synth_metapatch_access_section_index[mappings] && i < synth_metapatch_access_section_index[mappings] + 33);
        if (!named) {
            EXPECT_EQ(p[i], expected.p[i]) << i;
        }
    }
}

// --- The randomiser --------------------------------------------------------------------------

bool in_range(uint8_t value, const synth_metapatch_type_t* type)
{
    // Comes before the look at the type, so the 7-bit limit also holds for parameters without a
    // type and for kinds that have no range of their own.
    if (value > 127)
        return false;
    if (type == nullptr)
        return true;
    // An integer's max is itself allowed, while an ordinal is bounded by its count: with 9 values,
    // 0 to 8 pass.
    switch (type->kind) {
    case synth_metapatch_kind_integer: return value >= type->min && value <= type->max;
    case synth_metapatch_kind_ordinal: return value < type->ordinal_value_count;
    default: return true;
    }
}

// Every slot holds a valid type and every parameter byte a value of its type; every assigned
// mapping names an existing destination.
void expect_consistent(const unsigned char* p, uint64_t seed)
{
    // A failed ASSERT only leaves this function, not the test that called it, so a caller that
    // goes on using the patch has to check for a fatal failure itself.
    for (uint8_t s = 0; s < synth_metapatch_section_count; ++s) {
        for (uint8_t m = 0; m < synth_patch_section(s).slot_count; ++m) {
            const synth_metapatch_module_t* type = synth_patch_slot_module(p, {s, m});
            ASSERT_NE(type, nullptr) << "seed " << seed;
            for (size_t i = 0; i < type->param_count; ++i)
                ASSERT_TRUE(in_range(synth_patch_slot(p, s, m)[i], type->param[i].type))
                    << "seed " << seed << " slot " << int(s) << "/" << int(m) << " " << type->id << "." << type->param[i].id
                    << " = " << int(synth_patch_slot(p, s, m)[i]);
        }
    }
    for (uint8_t m = 0; m < synth_patch_mapping_count; ++m) {
        const unsigned char* b = synth_patch_slot(p, mappings, m);
        // An unassigned mapping leads nowhere, so its destination bytes are not checked.
        if (b[synth_patch_mapping_source] == synth_patch_source_none)
            continue;
        // Checked first because the byte is the index into the table on the next line.
        ASSERT_LT(b[synth_patch_mapping_destination_module], 64) << "seed " << seed;
        // The table turns the destination byte into section and slot, and the type now in that
        // slot decides how many destinations there are. A mapping can therefore become invalid
        // just because its target slot changes type.
        const synth_metapatch_module_t* target =
            synth_patch_slot_module(p, synth_metapatch.module_list_value_to_coords[b[synth_patch_mapping_destination_module]]);
        ASSERT_NE(target, nullptr) << "seed " << seed;
        ASSERT_LT(b[synth_patch_mapping_destination_param], target->mapping_destination_count) << "seed " << seed << " mapping " << int(m);
    }
}

uint8_t type_of(const unsigned char* p, uint8_t section, uint8_t slot) { return synth_patch_slot(p, section, slot)[0]; }

bool is_exciter(uint8_t type)
{
    return type == synth_metapatch_module_osc_bow || type == synth_metapatch_module_osc_wind || type == synth_metapatch_module_osc_strike;
}

TEST(PatchRandom, RandomPatchesKeepTheRules)
{
    // The rules are checked on many seeds because a single patch shows only one branch; the
    // counters make sure that the rarer shapes really occurred.
    constexpr uint64_t seeds = 3000;
    int heavy = 0, physical = 0;
    for (uint64_t seed = 1; seed <= seeds; ++seed) {
        seeded_random random(seed);
        unsigned char p[synth_metapatch_module_bytes] = {};
        synth_metapatch_init_random(p);
        expect_consistent(p, seed);
        // Without this return the checks below would go on with a patch already known to be
        // broken, for every seed that follows.
        if (testing::Test::HasFatalFailure())
            return;

        // Shapes: an exciter alone, or two oscillators of the allowed types; never a third.
        const uint8_t osc1 = type_of(p, osc, 0), osc2 = type_of(p, osc, 1);
        EXPECT_EQ(type_of(p, osc, 2), synth_metapatch_module_osc_none) << seed;
        if (is_exciter(osc1)) {
            ++physical;
            EXPECT_EQ(osc2, synth_metapatch_module_osc_none) << seed;
        } else {
            for (uint8_t t : {osc1, osc2}) {
                EXPECT_FALSE(t == synth_metapatch_module_osc_none || is_exciter(t) || t == synth_metapatch_module_osc_noise
                             || t == synth_metapatch_module_osc_mirel_cymb || t == synth_metapatch_module_osc_replicant)
                    << seed << ": " << int(t);
            }
        }

        // Effects 3 to 5: in order without gaps, no type twice.
        for (uint8_t slot = 2; slot < 5; ++slot) {
            const uint8_t t = type_of(p, fx, slot);
            if (t == synth_metapatch_module_fx_none)
                continue;
            EXPECT_NE(type_of(p, fx, slot - 1), synth_metapatch_module_fx_none) << seed;
            for (uint8_t earlier = 0; earlier < slot; ++earlier)
                EXPECT_NE(type_of(p, fx, earlier), t) << seed;
        }

        // The three standard mappings were not free, so they stay as they are.
        EXPECT_EQ(synth_patch_slot(p, mappings, 0)[0], synth_patch_source_expression) << seed;
        EXPECT_EQ(synth_patch_slot(p, mappings, 1)[0], synth_patch_source_ctrl1) << seed;
        EXPECT_EQ(synth_patch_slot(p, mappings, 2)[9], synth_patch_source_mod1) << seed;

        // Oscillators that alone (with the `general` module) reach the limit leave no room for
        // more effects.
        unsigned char oscillators_only[synth_metapatch_module_bytes] = {};
        synth_metapatch_init(oscillators_only);
        // Bypasses the reverb, so that the measured load is that of the oscillators and the
        // `general` module.
        synth_patch_slot(oscillators_only, general, synth_metapatch_module_general_reverb)[0] = 1;
        // Copies 60 bytes from the first oscillator slot onwards, which relies on the oscillator
        // slots lying one after another.
        std::memcpy(synth_patch_slot(oscillators_only, osc, 0), synth_patch_slot(p, osc, 0), 60);
        if (synth_metapatch_cpu_load(oscillators_only) >= 85.0f) {
            ++heavy;
            // Starts at 1: the first effect slot may be filled even when the oscillators are this
            // heavy.
            for (uint8_t slot = 1; slot < 5; ++slot)
                EXPECT_EQ(type_of(p, fx, slot), synth_metapatch_module_fx_none) << seed;
        }

        // Alternate macro values only for macros in use; morph at 0.
        const unsigned char* macros2 = synth_patch_slot(p, general, synth_metapatch_module_general_macros2);
        // Byte i belongs to the macro that is source synth_patch_source_macro1 + i. A macro counts
        // as used if any mapping has it as source or as sidechain.
        for (uint8_t i = 0; i < 14; ++i)
            if (!synth_patch_operation_has_mapping_with_source_or_sidechain(p, synth_patch_source_macro1 + i)) {
                EXPECT_EQ(macros2[i], 0) << seed;
            }
    }
    // If no patch had been heavy, the check on empty effect slots would have passed without ever
    // running.
    EXPECT_GT(heavy, 0);
    // Of 3000 patches, more than 375 and fewer than 1000 must be built on an exciter. The seeds
    // are fixed, so the count changes only with the randomiser or its source.
    EXPECT_GT(physical, int(seeds / 8));
    EXPECT_LT(physical, int(seeds / 3));
}

// Every parameter byte comes from the seed alone: nothing of the patch randomised over survives
// (no effect's bus or resonator quality carried over from the previous patch).
TEST(PatchRandom, ThePreviousPatchLeavesNoTrace)
{
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        unsigned char a[synth_metapatch_module_bytes] = {}, b[synth_metapatch_module_bytes];
        // Junk that differs from the zeroed first record and from seed to seed, so that a byte the
        // randomiser fails to write shows up as a difference.
        for (size_t i = 0; i < sizeof b; ++i)
            b[i] = static_cast<unsigned char>(i * 37 + seed);
        {
            // Each run has its own scope: the first generator is gone before the second starts
            // from the same seed, and both records get the same sequence of draws.
            seeded_random random(seed);
            synth_metapatch_init_random(a);
        }
        {
            seeded_random random(seed);
            synth_metapatch_init_random(b);
        }
        for (uint8_t s = 0; s < synth_metapatch_section_count; ++s) {
            for (uint8_t m = 0; m < synth_patch_section(s).slot_count; ++m) {
                const synth_metapatch_module_t* type = synth_patch_slot_module(a, {s, m});
                ASSERT_NE(type, nullptr);
                // Compares only as many bytes as the type has parameters; what lies behind them in
                // the slot may keep its old content. A different type in the second record is
                // caught as well, since the type is byte 0.
                EXPECT_EQ(std::memcmp(synth_patch_slot(a, s, m), synth_patch_slot(b, s, m), type->param_count), 0)
                    << "seed " << seed << " slot " << int(s) << "/" << int(m);
            }
        }
    }
}

// A source stuck on one value still gives a patch, in bounded time.
TEST(PatchRandom, AConstantSourceStillEnds)
{
    // Both extremes and one value in between. A loop that draws again until the result suits would
    // never end on such a source.
    for (uint64_t value : {uint64_t(0), ~uint64_t(0), uint64_t(0x12345678)}) {
        struct constant { static uint64_t next(void* v) { return *static_cast<uint64_t*>(v); } };
        dsp_random_set_source(&constant::next, &value);
        unsigned char p[synth_metapatch_module_bytes] = {};
        synth_metapatch_init_random(p);
        // Has to happen before the next round: the source holds the address of the loop's value,
        // which goes out of scope.
        dsp_random_set_source(nullptr, nullptr);
        expect_consistent(p, value);
    }
}

} // namespace
