#pragma once
// The shared pseudo-random generator of the patch model.
//
// The core does not choose where its randomness comes from: the program installs its
// framework's system generator as the source, tests install a seeded generator. Until a source
// is installed, a built-in generator with a fixed seed serves. Used on the message thread only.

#include <cstdint>

// A source of uniformly distributed 64-bit values.
using dsp_random_source_fn = uint64_t (*)(void* context);

// Installs `next` (called with `context`) as the source; null restores the built-in generator.
void dsp_random_set_source(dsp_random_source_fn next, void* context);

uint64_t dsp_random();    // the source's next 64-bit value
uint32_t dsp_noise32();   // its low 32 bits

// A small seedable generator (SplitMix64); `source` adapts it to dsp_random_set_source.
struct dsp_random_splitmix_t {
    uint64_t state;

    uint64_t next()
    {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    static uint64_t source(void* context) { return static_cast<dsp_random_splitmix_t*>(context)->next(); }
};
