#pragma once
// A random patch made from a seed and named: distinct, repeatable sounds for tests.
#include "link/core/patch_file.h"
#include "patch/init.h"
#include "patch/random.h"

#include <cstdint>

inline synth_patch_t seeded_random_patch(uint64_t seed, const char* name)
{
    synth_patch_t patch = synth_patch_default();
    dsp_random_splitmix_t generator{seed};
    dsp_random_set_source(&dsp_random_splitmix_t::source, &generator);
    synth_metapatch_init_random(patch.modules);
    dsp_random_set_source(nullptr, nullptr);
    synth_patch_name_from_utf8(name, patch.name);
    return patch;
}
