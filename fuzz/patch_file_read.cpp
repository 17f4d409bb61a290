// The patch file reader fed arbitrary files: it never overruns, and a patch it accepts is sound.
#include "link/core/patch_file.h"
#include "patch_fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    synth_patch_t patch{};
    if (synth_patch_file_read(data, size, patch))
        patch_fuzz_check(patch);
    return 0;
}
