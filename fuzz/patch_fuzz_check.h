#pragma once
// Invariants of a patch read from outside bytes, shared by the patch reader fuzz targets.
#include "patch/patch.h"

#include <cstdlib>
#include <cstring>

// A read patch has a terminated name and survives another write and read unchanged.
inline void patch_fuzz_check(const synth_patch_t& patch)
{
    if (std::memchr(patch.name, 0, sizeof patch.name) == nullptr)
        abort();
    static unsigned char block[synth_patch_block_size];
    synth_patch_write(patch, block);
    synth_patch_t again;
    if (!synth_patch_read(again, block, sizeof block) || std::memcmp(&again, &patch, sizeof patch) != 0)
        abort();
}
