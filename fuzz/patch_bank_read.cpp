// The bank readers fed arbitrary bytes: the whole bank and every place the input holds. A place is
// read exactly when the header is right and the input reaches its end, and reads as a patch that
// writes and reads back unchanged.
#include "fuzz/patch_fuzz_check.h"
#include "schema/metapatch.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static synth_patch_t bank[synth_patch_bank_count];
    if (synth_patch_bank_read(bank, data, size))
        patch_fuzz_check(bank[synth_patch_bank_count - 1]);

    const bool header = size >= 2 && data[0] == synth_patch_bank_block_tag && data[1] <= synth_metapatch_version;
    for (size_t index = 0; index <= synth_patch_bank_count; ++index)
    {
        const bool complete = size >= 2 + (index + 1) * synth_patch_packed_size;
        synth_patch_t patch;
        const bool read = synth_patch_bank_read_patch(patch, index, data, size);
        if (read != (header && complete && index < synth_patch_bank_count))
            abort();
        if (read)
            patch_fuzz_check(patch);
        if (!complete)
            break;
    }
    return 0;
}
