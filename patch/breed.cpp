/*
 * Breeds a generation by walking a fixed table of sixteen recipes, chosen by the number of picks.
 * For each recipe it fills in a lineage (operation, parents, amount and a seed drawn from one
 * generator) and hands that lineage to the same function that remakes a candidate later, so
 * breeding and remaking take one path. The picks are read throughout the loop and must not overlap
 * the output.
 */
#include "patch/breed.h"

#include "patch/random.h"
#include "patch/variation.h"

namespace {

// One candidate of a generation: an operation on picks `a` (and `b`). A mutant's or an
// opposition's amount is `factor` times the strength; a recombination's is `factor` itself.
struct recipe_t {
    uint8_t operation;
    uint8_t a, b;
    float factor;
};

constexpr uint8_t none = synth_patch_no_parent;
constexpr uint8_t mutate = synth_patch_variation_mutate;
constexpr uint8_t recombine = synth_patch_variation_recombine;
constexpr uint8_t opposite = synth_patch_variation_opposite;
constexpr uint8_t crossover = synth_patch_variation_crossover;

using generation_t = recipe_t[synth_patch_generation_size];

constexpr generation_t one_pick = {
    {mutate, 0, none, 0.25f}, {mutate, 0, none, 0.25f}, {mutate, 0, none, 0.5f}, {mutate, 0, none, 0.5f},
    {mutate, 0, none, 0.5f},  {mutate, 0, none, 0.75f}, {mutate, 0, none, 0.75f}, {mutate, 0, none, 0.75f},
    {mutate, 0, none, 1.0f},  {mutate, 0, none, 1.0f},  {mutate, 0, none, 1.0f},  {mutate, 0, none, 1.0f},
    {mutate, 0, none, 1.5f},  {mutate, 0, none, 1.5f},  {mutate, 0, none, 2.0f},  {mutate, 0, none, 2.0f},
};

// Factors above 1 reach full strength early: 2.5 does so from strength 0.4 and 3.5 from about
// 0.29, so the last two mutants stay strong at low settings. A crossover's 0 is only a filler.
constexpr generation_t two_picks = {
    {recombine, 0, 1, 1.0f}, {recombine, 0, 1, 1.0f}, {recombine, 0, 1, 1.0f}, {recombine, 0, 1, 0.5f},
    {recombine, 1, 0, 1.0f}, {crossover, 0, 1, 0.0f}, {crossover, 0, 1, 0.0f}, {opposite, 0, 1, 1.0f},
    {opposite, 0, 1, 1.0f},  {mutate, 0, none, 0.5f}, {mutate, 0, none, 1.0f}, {mutate, 0, none, 1.0f},
    {mutate, 1, none, 0.5f}, {mutate, 1, none, 1.0f}, {mutate, 0, none, 2.5f}, {mutate, 0, none, 3.5f},
};

constexpr generation_t three_picks = {
    {recombine, 0, 1, 1.0f}, {recombine, 0, 2, 1.0f}, {recombine, 1, 2, 1.0f}, {recombine, 0, 1, 0.5f},
    {recombine, 1, 0, 1.0f}, {crossover, 0, 1, 0.0f}, {crossover, 0, 2, 0.0f}, {opposite, 0, 1, 1.0f},
    {opposite, 0, 2, 1.0f},  {mutate, 0, none, 0.5f}, {mutate, 0, none, 1.0f}, {mutate, 0, none, 1.0f},
    {mutate, 1, none, 0.5f}, {mutate, 1, none, 1.0f}, {mutate, 2, none, 1.0f}, {mutate, 0, none, 2.5f},
};

float clamp01(float v)
{
    // Written so that a NaN fails the first comparison and gives 0.
    return v > 0 ? (v < 1 ? v : 1.0f) : 0.0f;
}

} // namespace

void synth_patch_variation_apply(const synth_patch_lineage_t& lineage, const synth_patch_t* picks,
                                 const synth_patch_locks_t& locks, synth_patch_t& out)
{
    const synth_patch_t& a = picks[lineage.parent_a];
    // Without a second parent b refers to the first one, so the marker 255 is never used as an
    // index.
    const synth_patch_t& b = picks[lineage.parent_b == synth_patch_no_parent ? lineage.parent_a : lineage.parent_b];
    switch (lineage.operation) {
    case synth_patch_variation_recombine: synth_patch_recombine(a, b, lineage.amount, locks, lineage.seed, out); break;
    case synth_patch_variation_opposite: synth_patch_opposite(a, b, lineage.amount, locks, lineage.seed, out); break;
    case synth_patch_variation_crossover: synth_patch_crossover(a, b, locks, lineage.seed, out); break;
    case synth_patch_variation_morph: synth_patch_morph(a, b, lineage.amount, out); break;
    default: synth_patch_mutate(a, lineage.amount, locks, lineage.seed, out); break;
    }
}

bool synth_patch_breed(const synth_patch_t* picks, size_t pick_count, float strength, const synth_patch_locks_t& locks,
                       uint64_t seed, synth_patch_candidate_t (&out)[synth_patch_generation_size])
{
    if (picks == nullptr || pick_count == 0)
        return false;
    // Four or more picks land on the last table, which names no index above 2, so the extra ones
    // are not read.
    const generation_t& recipes = pick_count == 1 ? one_pick : pick_count == 2 ? two_picks : three_picks;
    const float s = clamp01(strength);
    dsp_random_splitmix_t seeds{seed};
    for (size_t i = 0; i < synth_patch_generation_size; ++i) {
        const recipe_t& r = recipes[i];
        synth_patch_lineage_t& lineage = out[i].lineage;
        lineage.operation = r.operation;
        lineage.parent_a = r.a;
        lineage.parent_b = r.b;
        // With strength 0.5 a factor of 0.75 gives 0.375 and one of 2.5 gives 1.25, held to 1; a
        // recombination ignores the strength.
        lineage.amount = r.operation == recombine ? r.factor : r.operation == crossover ? 0.0f : clamp01(r.factor * s);
        // Seeds are drawn in table order, so equal recipes get seeds of their own and the same
        // starting seed repeats the whole sequence.
        lineage.seed = seeds.next();
        synth_patch_variation_apply(lineage, picks, locks, out[i].patch);
    }
    return true;
}
