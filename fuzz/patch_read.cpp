// synth_patch_read fed arbitrary bytes: never reads past the input, and whatever it accepts is a
// patch that writes and reads back unchanged.
#include "fuzz/patch_fuzz_check.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    synth_patch_t patch;
    std::memset(&patch, 0xAA, sizeof patch);
    if (synth_patch_read(patch, data, size))
        patch_fuzz_check(patch);
    return 0;
}
