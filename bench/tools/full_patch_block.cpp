// Writes the patch block (1024 bytes) of a patch with a module in every slot to standard output.
// The feedback CPU harness pastes it into the running editor as the patch clipboard's text.
#include "bench/gui/full_patch.h"

#include <cstdio>
#include <cstring>

int main()
{
    synth_patch_t patch {};
    MVEBenchFillPatch(patch, 0);
    std::strncpy(patch.name, "Every slot", sizeof patch.name - 1);
    unsigned char block[synth_patch_block_size];
    const size_t size = synth_patch_write(patch, block);
    return std::fwrite(block, 1, size, stdout) == size ? 0 : 1;
}
