// synth_patch_read_metadata fed arbitrary bytes: a terminated name and a colour the colour type has.
#include "patch/patch.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    synth_patch_metadata_t metadata;
    if (!synth_patch_read_metadata(data, size, metadata))
        return 0;
    if (std::memchr(metadata.name, 0, sizeof metadata.name) == nullptr || metadata.color > 8)
        abort();
    // The metadata agrees with the patch read from the same block.
    synth_patch_t patch;
    if (synth_patch_read(patch, data, size))
    {
        const synth_patch_metadata_t of_patch = synth_patch_metadata(patch);
        if (std::strcmp(of_patch.name, metadata.name) != 0 || of_patch.color != metadata.color)
            abort();
    }
    return 0;
}
