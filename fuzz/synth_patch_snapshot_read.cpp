// synth_patch_snapshot_read on arbitrary images: once written back, the wire form is stable.
#include "link/core/snapshot.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The clock value comes from the four bytes after the image, so a shorter input cannot supply
    // both.
    if (size < synth_patch_snapshot_size + 4)
        return 0;
    uint32_t now;
    std::memcpy(&now, data + synth_patch_snapshot_size, sizeof now);
    synth_patch_snapshot_t snapshot;
    synth_patch_snapshot_read(snapshot, data, now);
    uint8_t once[synth_patch_snapshot_size];
    uint8_t twice[synth_patch_snapshot_size];
    synth_patch_snapshot_write(snapshot, once, now);
    // Two written images are compared, never the input itself: the reader may normalise arbitrary
    // bytes, provided a second pass changes nothing.
    synth_patch_snapshot_read(snapshot, once, now);
    synth_patch_snapshot_write(snapshot, twice, now);
    if (std::memcmp(once, twice, sizeof once) != 0)
        abort();
    return 0;
}
