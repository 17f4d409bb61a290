// Variations of patches: validity, locks and determinism over many seeds and strengths, morph's
// end points and switch, and the generations of the hill-climb.
#include "link/core/patch_file.h"
#include "patch/breed.h"
#include "patch/cpu_load.h"
#include "patch/variation.h"
#include "patch_model_fixture.h"
#include "tests/support/allocation_counter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace {

synth_patch_t random_patch(uint64_t seed)
{
    // `random` is not passed to the draw below; it takes effect by being constructed, so it has to
    // stand first for the patch to depend on `seed`.
    seeded_random random(seed);
    synth_patch_t patch = synth_patch_default();
    synth_metapatch_init_random(patch.modules);
    synth_patch_name_from_utf8(("R" + std::to_string(seed)).c_str(), patch.name);
    return patch;
}

// A few hundred random patches, drawn once.
const std::vector<synth_patch_t>& pool()
{
    // Built on the first call and kept for the whole run, so the references handed out stay valid;
    // index i holds the patch of seed i + 1.
    static const std::vector<synth_patch_t> patches = [] {
        std::vector<synth_patch_t> p;
        for (uint64_t seed = 1; seed <= 300; ++seed)
            p.push_back(random_patch(seed));
        return p;
    }();
    return patches;
}

// Locks of four kinds: the defaults, none, the defaults with free module types, and random
// parameters, slots and a section.
synth_patch_locks_t locks_for(uint64_t i)
{
    switch (i % 4) {
    case 0: return synth_patch_locks_default();
    case 1: return synth_patch_locks_none();
    case 2: {
        synth_patch_locks_t locks = synth_patch_locks_default();
        locks.types = false;
        return locks;
    }
    default: {
        // Seeded with i alone, so the same i gives the same locks. The draws below depend on their
        // order: inserting one changes the locks that follow.
        dsp_random_splitmix_t r{i};
        synth_patch_locks_t locks = synth_patch_locks_none();
        // Locks about one byte in eight, with one bit per byte: byte 13 is bit 5 of bits[1].
        for (size_t byte = 0; byte < synth_patch_module_size; ++byte)
            if (r.next() % 8 == 0)
                locks.bits[byte / 8] |= uint8_t(1u << (byte % 8));
        // On top of the scattered bytes come one whole oscillator slot and one whole section;
        // where they overlap, the lock simply stays set.
        synth_patch_locks_set_module(locks, {osc, uint8_t(r.next() % 3)}, true);
        synth_patch_locks_set_section(locks, uint8_t(r.next() % synth_metapatch_section_count), true);
        locks.types = r.next() % 2 == 0;
        locks.name = r.next() % 2 == 0;
        return locks;
    }
    }
}

// Every locked byte is the reference's.
::testing::AssertionResult locked_bytes_kept(const synth_patch_t& result, const synth_patch_t& reference,
                                             const synth_patch_locks_t& locks)
{
    for (size_t byte = 0; byte < synth_patch_module_size; ++byte)
        if (synth_patch_locks_byte(locks, byte) && result.modules[byte] != reference.modules[byte])
            return ::testing::AssertionFailure() << "locked byte " << byte << " changed";
    // Compares the whole name field, so bytes after the terminator count as well.
    if (locks.name && std::memcmp(result.name, reference.name, sizeof result.name) != 0)
        return ::testing::AssertionFailure() << "locked name changed";
    return ::testing::AssertionSuccess();
}

float load(const synth_patch_t& p)
{
    return synth_metapatch_cpu_load(p.modules);
}

bool same(const synth_patch_t& x, const synth_patch_t& y)
{
    return std::memcmp(&x, &y, sizeof x) == 0;
}

size_t bytes_changed(const synth_patch_t& x, const synth_patch_t& y)
{
    // The name is left out, so a count of 0 says nothing about it.
    size_t n = 0;
    for (size_t i = 0; i < synth_patch_module_size; ++i)
        n += x.modules[i] != y.modules[i];
    return n;
}

TEST(PatchVariation, TheValidityCheckCatchesEachFault)
{
    // The base must pass first; then each rejection can only come from the one byte that was
    // replaced.
    const synth_patch_t base = random_patch(1);
    ASSERT_TRUE(synth_patch_valid(base.modules));
    using general_view = synth_metapatch_access_general_general_t;
    using arp_view = synth_metapatch_access_general_arp_t;
    struct fault_t {
        const char* what;
        synth_metapatch_param_coords_t at;
        uint8_t value;
    };
    // Values at or beyond an edge: 9 for an ordinal with values 0 to 8, 0 for an integer whose
    // range starts above it, 128 for a byte limited to 127.
    const fault_t faults[] = {
        {"ordinal past its values", {general, synth_metapatch_module_general_general, general_view::color_index}, 9},
        {"integer below its range", {general, synth_metapatch_module_general_arp, arp_view::repeats_index}, 0},
        {"byte above 127", {general, synth_metapatch_module_general_general, general_view::volume_index}, 128},
        {"unknown module type", {osc, 2, 0}, 54},
        {"destination past the list", {mappings, 0, synth_patch_mapping_destination_param}, 60},
        {"destination slot 64", {mappings, 0, synth_patch_mapping_destination_module}, 64},
    };
    for (const fault_t& f : faults) {
        synth_patch_t p = base;
        *synth_patch_param(p.modules, f.at) = f.value;
        EXPECT_FALSE(synth_patch_valid(p.modules)) << f.what;
    }
}

// 10 000 mutations of random patches at strengths 0 to 1 under four kinds of locks.
TEST(PatchVariation, MutantsAreValidKeepTheirLocksAndRepeatForTheirSeed)
{
    constexpr uint64_t runs = 10000;
    size_t changed_low = 0, changed_high = 0, type_changes = 0, type_changes_while_locked = 0;
    for (uint64_t i = 0; i < runs; ++i) {
        const synth_patch_t& in = pool()[i % pool().size()];
        // Steps through 0, 0.01 and so on up to 1. As 101 and the 300 patches share no factor, a
        // pair of patch and strength does not recur within the 10 000 runs.
        const float strength = float(i % 101) / 100.0f;
        // The kind of locks changes every seventh run. With plain i it would be tied to the patch,
        // because 300 is a multiple of 4 and i % 4 would follow from i % 300.
        const synth_patch_locks_t locks = locks_for(i / 7);
        synth_patch_t out;
        synth_patch_mutate(in, strength, locks, i, out);
        SCOPED_TRACE("run " + std::to_string(i) + " strength " + std::to_string(strength));
        ASSERT_TRUE(synth_patch_valid(out.modules));
        // The limit is derived from two parent loads; a mutation has one parent, so its load is
        // given twice.
        ASSERT_LE(load(out), synth_patch_variation_load_allowed(load(in), load(in)));
        ASSERT_TRUE(locked_bytes_kept(out, in, locks));
        // Mutation leaves the name alone whether or not it is locked.
        ASSERT_STREQ(out.name, in.name);
        if (i % 10 == 0) {
            synth_patch_t again;
            synth_patch_mutate(in, strength, locks, i, again);
            ASSERT_TRUE(same(out, again));
        }
        if (strength == 0.0f) {
            ASSERT_TRUE(same(out, in));
        }
        // Strengths 0 to 0.19 and 0.81 to 1 are twenty steps each, so both sums cover nearly the
        // same number of runs and can be compared directly.
        if (strength < 0.2f)
            changed_low += bytes_changed(in, out);
        if (strength > 0.8f)
            changed_high += bytes_changed(in, out);
        // Byte 0 of a slot holds its module type, so comparing that byte in the oscillator, effect
        // and modulator slots finds the type changes.
        for (uint8_t s : {osc, fx, mod})
            for (uint8_t m = 0; m < synth_patch_section(s).slot_count; ++m)
                if (synth_patch_slot(in.modules, s, m)[0] != synth_patch_slot(out.modules, s, m)[0]) {
                    ++type_changes;
                    type_changes_while_locked += synth_patch_locks_type(locks, {s, m});
                }
    }
    EXPECT_GT(changed_high, 4 * changed_low);
    // Without a fair number of type changes, the zero expected below would prove nothing about
    // locked types.
    EXPECT_GT(type_changes, 100u);
    EXPECT_EQ(type_changes_while_locked, 0u);
}

// A value near the top of its range spreads below it: a step past the range is drawn again, so
// the top value gets no pile of clamped steps.
TEST(PatchVariation, AContinuousStepPastTheRangeIsDrawnAgain)
{
    synth_patch_t in = random_patch(2);
    const synth_metapatch_param_coords_t cutoff{general, synth_metapatch_module_general_general,
                                                synth_metapatch_access_general_general_t::fine_index};
    *synth_patch_param(in.modules, cutoff) = 125;
    // The order matters: all sections are locked first and then one parameter is released, which
    // leaves it as the only byte a mutation may touch.
    synth_patch_locks_t locks = synth_patch_locks_none();
    for (uint8_t s = 0; s < synth_metapatch_section_count; ++s)
        synth_patch_locks_set_section(locks, s, true);
    synth_patch_locks_set_param(locks, cutoff, false);
    int moved = 0, at_top = 0;
    for (uint64_t seed = 0; seed < 2000; ++seed) {
        synth_patch_t out;
        synth_patch_mutate(in, 1.0f, locks, seed, out);
        const uint8_t v = *synth_patch_param(out.modules, cutoff);
        moved += v != 125;
        at_top += v == 127;
        EXPECT_EQ(bytes_changed(in, out), v != 125 ? 1u : 0u);
    }
    EXPECT_GT(moved, 500);
    // Clamping would turn each upward step of two or more from 125 into 127, so the top would
    // collect a large share of the moves; drawing again must keep it below a tenth.
    EXPECT_LT(at_top, moved / 10);
}

// 10 000 recombinations, oppositions, crossovers and morphs of random pairs.
TEST(PatchVariation, BlendsAreValidKeepTheirLocksAndRepeatForTheirSeed)
{
    constexpr uint64_t runs = 10000;
    for (uint64_t i = 0; i < runs; ++i) {
        const synth_patch_t& a = pool()[i % pool().size()];
        // Never the same patch as `a`: equal indices would need 6i + 3 to be a multiple of 300,
        // and it is odd.
        const synth_patch_t& b = pool()[(i * 7 + 3) % pool().size()];
        const float amount = float(i % 97) / 96.0f;
        // The kind of locks changes every fifth run, because the operation already uses i % 4;
        // with plain i here each operation would meet one kind of locks only.
        const synth_patch_locks_t locks = locks_for(i / 5);
        // Wrapped so that the repeat check below runs the identical call, seed included.
        const auto make = [&](synth_patch_t& out) {
            switch (i % 4) {
            case 0: synth_patch_recombine(a, b, amount, locks, i, out); break;
            case 1: synth_patch_opposite(a, b, amount, locks, i, out); break;
            case 2: synth_patch_crossover(a, b, locks, i, out); break;
            default: synth_patch_morph(a, b, amount, out); break;
            }
        };
        synth_patch_t out;
        make(out);
        SCOPED_TRACE("run " + std::to_string(i) + " amount " + std::to_string(amount));
        ASSERT_TRUE(synth_patch_valid(out.modules));
        ASSERT_LE(load(out), synth_patch_variation_load_allowed(load(a), load(b)));
        // Morph takes no locks, so its result is not held to them.
        if (i % 4 != 3) {
            ASSERT_TRUE(locked_bytes_kept(out, a, locks));
        }
        if (i % 10 == 0) {
            synth_patch_t again;
            make(again);
            ASSERT_TRUE(same(out, again));
        }
    }
}

// Two patches that differ in a continuous value, a named value, a mapping and the type of one
// effect slot.
struct morph_pair_t {
    synth_patch_t a = synth_patch_default(), b;
    static constexpr synth_metapatch_param_coords_t fine{osc, 0, synth_metapatch_access_osc_sine_t::fine_index};
    static constexpr synth_metapatch_param_coords_t glide_type{general, synth_metapatch_module_general_general,
                                                               synth_metapatch_access_general_general_t::glide_type_index};
    morph_pair_t()
    {
        synth_metapatch_init_sensible(a.modules);
        synth_patch_name_from_utf8("A", a.name);
        synth_metapatch_init_slot(a.modules, fx, 1, synth_metapatch_module_fx_chorus);
        // Copied after the common setup and before the edits below, so the two patches differ only
        // in what follows.
        b = a;
        synth_patch_name_from_utf8("B", b.name);
        *synth_patch_param(a.modules, fine) = 10;
        *synth_patch_param(b.modules, fine) = 110;
        *synth_patch_param(a.modules, glide_type) = 0;
        *synth_patch_param(b.modules, glide_type) = 1;
        synth_patch_slot(b.modules, mappings, 1)[synth_patch_mapping_source] = synth_patch_source_ctrl2;
        // A mapping only b has, with an amount of its own: not interpolated from a's unused bytes.
        unsigned char* only_b = synth_patch_slot(b.modules, mappings, 5);
        only_b[synth_patch_mapping_source] = synth_patch_source_ctrl1;
        only_b[synth_patch_mapping_amount] = 20;
        // Replaces b's copy of the chorus, so the slot holds a different type in each patch and
        // must be taken whole from one of them.
        synth_metapatch_access_fx_delay_t{synth_metapatch_init_slot(b.modules, fx, 1, synth_metapatch_module_fx_delay)}.dry_wet(99);
    }
};

TEST(PatchVariation, MorphInterpolatesAndSwitchesTheRestAtTheMiddle)
{
    const morph_pair_t pair;
    struct row_t {
        float t;
        uint8_t fine;
        bool from_b;
    };
    // `fine` follows 10 + 100t, so 0.49 gives 59. The named value, the two mappings, the effect
    // slot and the name come from a below 0.5 and from b at 0.5 and above.
    const row_t table[] = {{0.0f, 10, false}, {0.25f, 35, false}, {0.49f, 59, false},
                           {0.5f, 60, true},  {0.75f, 85, true},  {1.0f, 110, true}};
    for (const row_t& row : table) {
        SCOPED_TRACE(row.t);
        synth_patch_t out;
        synth_patch_morph(pair.a, pair.b, row.t, out);
        const synth_patch_t& nearer = row.from_b ? pair.b : pair.a;
        EXPECT_EQ(*synth_patch_param(out.modules, morph_pair_t::fine), row.fine);
        // The lookup takes a mutable pointer; the cast serves for reading only.
        EXPECT_EQ(*synth_patch_param(out.modules, morph_pair_t::glide_type), *synth_patch_param(const_cast<unsigned char*>(nearer.modules), morph_pair_t::glide_type));
        EXPECT_EQ(synth_patch_slot(out.modules, mappings, 1)[synth_patch_mapping_source],
                  synth_patch_slot(nearer.modules, mappings, 1)[synth_patch_mapping_source]);
        EXPECT_EQ(std::memcmp(synth_patch_slot(out.modules, fx, 1), synth_patch_slot(nearer.modules, fx, 1), synth_metapatch_fx_slot_size), 0);
        EXPECT_EQ(std::memcmp(synth_patch_slot(out.modules, mappings, 5), synth_patch_slot(nearer.modules, mappings, 5),
                              synth_metapatch_mappings_slot_size),
                  0);
        EXPECT_STREQ(out.name, nearer.name);
        if (row.t == 0.0f || row.t == 1.0f) {
            EXPECT_EQ(std::memcmp(out.modules, nearer.modules, sizeof out.modules), 0);
        }
    }
}

// End points are exact for any pair, including pairs whose slots and mappings differ throughout.
TEST(PatchVariation, MorphEndPointsAreThePatchesThemselves)
{
    // Steps by two, so the 300 patches form 150 separate pairs. Names are not compared here.
    for (size_t i = 0; i + 1 < pool().size(); i += 2) {
        synth_patch_t out;
        synth_patch_morph(pool()[i], pool()[i + 1], 0.0f, out);
        EXPECT_EQ(std::memcmp(out.modules, pool()[i].modules, sizeof out.modules), 0) << i;
        synth_patch_morph(pool()[i], pool()[i + 1], 1.0f, out);
        EXPECT_EQ(std::memcmp(out.modules, pool()[i + 1].modules, sizeof out.modules), 0) << i;
    }
}

// Generations from one, two and three picks of one base: valid, locks kept, each candidate
// made again from its lineage, the same generation for the same seed.
TEST(PatchVariation, BreedingFromOneTwoAndThreePicks)
{
    const synth_patch_locks_t locks = synth_patch_locks_default();
    for (uint64_t seed = 0; seed < 60; ++seed) {
        const synth_patch_t& base = pool()[seed];
        synth_patch_t picks[synth_patch_max_picks];
        // The seeds seed * 3 + k do not repeat across rounds. All picks are made from one base
        // under the same locks, so they agree in every locked byte, which is why the generations
        // can be checked against `base`.
        for (uint8_t k = 0; k < synth_patch_max_picks; ++k)
            synth_patch_mutate(base, 0.4f, locks, seed * 3 + k, picks[k]);
        // The limit folds in the loads of all the picks and is used for every count, including
        // rounds that breed from fewer.
        float allowed = 0;
        for (const synth_patch_t& p : picks)
            allowed = synth_patch_variation_load_allowed(allowed, load(p));
        for (size_t count = 1; count <= synth_patch_max_picks; ++count) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(count) + " picks");
            static synth_patch_candidate_t generation[synth_patch_generation_size], again[synth_patch_generation_size];
            ASSERT_TRUE(synth_patch_breed(picks, count, 0.5f, locks, seed, generation));
            ASSERT_TRUE(synth_patch_breed(picks, count, 0.5f, locks, seed, again));
            std::set<uint8_t> operations;
            std::set<std::pair<uint8_t, uint8_t>> pairs;
            std::set<uint8_t> mutated;
            std::set<float> strengths;
            std::set<std::string> distinct;
            for (size_t i = 0; i < synth_patch_generation_size; ++i) {
                const synth_patch_candidate_t& c = generation[i];
                ASSERT_TRUE(synth_patch_valid(c.patch.modules)) << i;
                ASSERT_LE(load(c.patch), allowed) << i;
                ASSERT_TRUE(locked_bytes_kept(c.patch, base, locks)) << i;
                // Parents are indices into `picks`, below `count`; parent_b may instead carry the
                // no-parent mark.
                ASSERT_LT(c.lineage.parent_a, count);
                ASSERT_TRUE(c.lineage.parent_b == synth_patch_no_parent || c.lineage.parent_b < count);
                ASSERT_TRUE(same(c.patch, again[i].patch));
                synth_patch_t remade;
                // The lineage, with the same picks and locks, must rebuild the candidate byte for
                // byte, so it can stand in for the stored patch.
                synth_patch_variation_apply(c.lineage, picks, locks, remade);
                ASSERT_TRUE(same(c.patch, remade)) << i;
                operations.insert(c.lineage.operation);
                if (c.lineage.operation == synth_patch_variation_mutate) {
                    mutated.insert(c.lineage.parent_a);
                    strengths.insert(c.lineage.amount);
                } else {
                    // Ordered so that (1, 0) and (0, 1) count as one pair.
                    pairs.insert({std::min(c.lineage.parent_a, c.lineage.parent_b), std::max(c.lineage.parent_a, c.lineage.parent_b)});
                }
                // The length is given because module bytes can be zero, which would otherwise end
                // the string early.
                distinct.insert(std::string(reinterpret_cast<const char*>(c.patch.modules), sizeof c.patch.modules));
            }
            EXPECT_GE(distinct.size(), 12u);
            // Each pick has at least one mutant of its own.
            EXPECT_EQ(mutated.size(), count);
            if (count == 1) {
                EXPECT_EQ(operations, std::set<uint8_t>{synth_patch_variation_mutate});
                EXPECT_GE(strengths.size(), 4u);
            } else {
                EXPECT_EQ(operations, (std::set<uint8_t>{synth_patch_variation_mutate, synth_patch_variation_recombine,
                                                         synth_patch_variation_opposite, synth_patch_variation_crossover}));
                // Two picks form one pair, three form 0-1, 0-2 and 1-2, and each pair has to be
                // used.
                EXPECT_EQ(pairs.size(), count == 2 ? 1u : 3u);
                EXPECT_GT(*strengths.rbegin(), 0.5f);  // wilder mutants
            }
        }
    }
    synth_patch_candidate_t untouched[synth_patch_generation_size];
    // With no picks there is nothing to breed from, and the call returns false.
    EXPECT_FALSE(synth_patch_breed(nullptr, 0, 0.5f, locks, 1, untouched));
}

TEST(PatchVariation, NothingIsAllocated)
{
    // pool() fills its vector on the first call and allocates, so it has to be used before the
    // first count is taken.
    const synth_patch_t& a = pool()[0];
    const synth_patch_t& b = pool()[1];
    const synth_patch_t picks[] = {a, b, pool()[2]};
    const synth_patch_locks_t locks = synth_patch_locks_none();
    static synth_patch_candidate_t generation[synth_patch_generation_size];
    synth_patch_t out;
    const long before = MVEAllocationCount();
    synth_patch_mutate(a, 1.0f, locks, 1, out);
    synth_patch_recombine(a, b, 1.0f, locks, 2, out);
    synth_patch_opposite(a, b, 1.0f, locks, 3, out);
    synth_patch_crossover(a, b, locks, 4, out);
    synth_patch_morph(a, b, 0.3f, out);
    synth_patch_breed(picks, 3, 1.0f, locks, 5, generation);
    // Read before the assertion, whose own machinery may allocate.
    const long after = MVEAllocationCount();
    EXPECT_EQ(after, before);
}

} // namespace
