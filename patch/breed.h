#pragma once
// A generation of the hill-climb: sixteen candidates bred from the patches the user picked.
//
// With one pick, mutants of it at several strengths. With two or three (best first), pairwise
// recombinations, crossovers and oppositions (away from the lower-ranked pick), mutants of each
// pick (more of the better ones) and a few wilder mutants of the best. Each candidate records
// how it was made; calling that operation (patch/variation.h) with the same parents, amount,
// locks and seed makes it again.

#include "patch/locks.h"
#include "patch/patch.h"

inline constexpr size_t synth_patch_generation_size = 16;
inline constexpr uint8_t synth_patch_max_picks = 3;
inline constexpr uint8_t synth_patch_no_parent = 255;

enum : uint8_t {
    synth_patch_variation_mutate = 0,     // amount: strength
    synth_patch_variation_recombine = 1,  // amount: k
    synth_patch_variation_opposite = 2,   // amount: k
    synth_patch_variation_crossover = 3,  // amount unused
    synth_patch_variation_morph = 4,      // amount: t
};

struct synth_patch_lineage_t {
    uint8_t operation;  // synth_patch_variation_*
    uint8_t parent_a;   // index into the picks
    uint8_t parent_b;   // index into the picks, or synth_patch_no_parent
    float amount;
    uint64_t seed;
};

struct synth_patch_candidate_t {
    synth_patch_t patch;
    synth_patch_lineage_t lineage;
};

// Breeds a generation from `pick_count` picks (1..3; more are ignored) with mutation strength
// `strength` (0..1). False, `out` untouched, without a pick.
bool synth_patch_breed(const synth_patch_t* picks, size_t pick_count, float strength, const synth_patch_locks_t& locks,
                       uint64_t seed, synth_patch_candidate_t (&out)[synth_patch_generation_size]);

// Makes a candidate again from its lineage and the picks it names.
void synth_patch_variation_apply(const synth_patch_lineage_t& lineage, const synth_patch_t* picks,
                                 const synth_patch_locks_t& locks, synth_patch_t& out);
