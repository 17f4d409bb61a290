// Incoming remote payloads: classification at every link stage, and module updates checked
// against every slot of a patch whose bytes also come from the input.
#include "link/core/remote_protocol.h"
#include "schema/metapatch.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (int stage = 0; stage < 4; ++stage)
        synth_remote_classify(data, size, stage & 1, stage & 2, stage == 3);

    synth_remote_edit_t edit {};
    if (!synth_remote_edit_parse(data, size, edit))
        return 0;
    unsigned char modules[synth_remote_module_bytes] = {};
    std::memcpy(modules, data, size < sizeof modules ? size : sizeof modules);
    const auto coords = synth_metapatch.module_coords[edit.module_index];
    const auto slot = synth_metapatch_module_param(modules, coords);
    if (slot.module == nullptr
        || !synth_remote_edit_fits(edit, slot.module->param_count, synth_metapatch.sections[coords.section].slot_size))
        return 0;
    std::memcpy(slot.bytes + edit.first, edit.values, edit.count);
    return 0;
}
