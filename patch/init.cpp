#include "patch/init.h"

#include "patch/slots.h"

void synth_metapatch_init(unsigned char* patch)
{
    for (uint8_t s = 0; s < synth_metapatch_section_count; ++s) {
        for (uint8_t m = 0; m < synth_patch_section(s).slot_count; ++m) {
            const synth_metapatch_module_t* type = synth_patch_slot_module(patch, {s, m});
            if (type == nullptr)
                continue;
            unsigned char* bytes = synth_patch_slot(patch, s, m);
            bytes[0] = type->param[0].default_value;
            type = synth_patch_slot_module(patch, {s, m});
            for (size_t p = 0; p < type->param_count; ++p)
                bytes[p] = type->param[p].default_value;
        }
    }
}
