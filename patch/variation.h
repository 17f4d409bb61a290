#pragma once
// Variations of patches: mutation of one patch, and recombination, opposition, crossover and
// morphing of two.
//
// Every operation is deterministic for its seed, allocates nothing and keeps its result valid
// (synth_patch_valid) when its inputs are: a value that would leave its type's range is drawn
// again, every assigned mapping keeps a destination that resolves, and the load estimate stays
// at most synth_metapatch_load_limit, or at most the heaviest input's load when that is already
// above it; a change that would pass it is drawn again or left out. Locked bytes keep the first
// patch's values. `out` may be one of the inputs.
//
// The operations on two patches treat a slot whose module types differ, and a mapping slot
// assigned in one patch only, as one piece that comes whole from one of them; a mapping's
// source and destination also move together.

#include "patch/locks.h"
#include "patch/patch.h"

// Each unlocked parameter of each occupied slot (an oscillator, effect or modulator that is not
// `none`, a general module, an assigned mapping) changes with a probability that grows with
// `strength` (0..1; 0 changes nothing). Continuous values move by a Gaussian step whose width
// grows with strength; named and integer values take another value of their type; a value source
// is one the patch produces. Unless locked, a typed slot may take another module type of its
// section with that type's initial parameters, and a mapping another source, destination or
// sidechain.
void synth_patch_mutate(const synth_patch_t& in, float strength, const synth_patch_locks_t& locks, uint64_t seed,
                        synth_patch_t& out);

// Each continuous value moves from a toward b by a random share up to `k` (0..1); each other
// value, and each slot whose module types differ, takes b's with probability k / 2.
void synth_patch_recombine(const synth_patch_t& a, const synth_patch_t& b, float k, const synth_patch_locks_t& locks,
                           uint64_t seed, synth_patch_t& out);

// Each continuous value moves away from b by a random share up to `k` of its distance, kept in
// its range; everything else stays a's.
void synth_patch_opposite(const synth_patch_t& a, const synth_patch_t& b, float k, const synth_patch_locks_t& locks,
                          uint64_t seed, synth_patch_t& out);

// Every slot whole from a or from b, half and half.
void synth_patch_crossover(const synth_patch_t& a, const synth_patch_t& b, const synth_patch_locks_t& locks, uint64_t seed,
                           synth_patch_t& out);

// The way from a (t = 0) to b (t = 1): continuous values interpolated, all others (and the name)
// from a below t = 0.5 and from b from 0.5 on; a slot whose module types differ comes whole
// from the nearer patch. t = 0 gives a's module bytes exactly, t = 1 b's.
void synth_patch_morph(const synth_patch_t& a, const synth_patch_t& b, float t, synth_patch_t& out);

// Every slot holds a module type of its section, every parameter byte a value of its type, and
// every assigned mapping's destination resolves. The load is not part of it.
bool synth_patch_valid(const unsigned char* patch);

// The load a variation of patches with these loads may reach.
float synth_patch_variation_load_allowed(float load_a, float load_b);
