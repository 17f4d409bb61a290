#include "patch/cpu_load.h"

#include "patch/slots.h"

namespace {

// 94 load units make 100 %: the single-precision value of 1 / 0.94.
constexpr float percent_per_unit = 1.0638298f;

} // namespace

float synth_metapatch_cpu_load(const unsigned char* patch)
{
    if (patch == nullptr)
        return 100.0f;

    // A replicant plays a copy of the oscillator before it and costs what that one cost; an
    // oscillator slot without a valid module type costs, and passes on, nothing.
    float oscillator_cost[3] = {};
    float sum = 0.0f;
    for (uint8_t s = 0; s < synth_metapatch_section_count; ++s) {
        for (uint8_t m = 0; m < synth_patch_section(s).slot_count; ++m) {
            const synth_metapatch_module_t* type = synth_patch_slot_module(patch, {s, m});
            if (type == nullptr)
                continue;
            float cost;
            if (s == osc && m > 0 && type->index == synth_metapatch_module_osc_replicant)
                cost = oscillator_cost[m - 1];
            else if (type->load_function != nullptr)
                cost = type->load_function(synth_patch_slot(patch, s, m), type);
            else
                cost = type->load;
            if (s == osc)
                oscillator_cost[m] = cost;
            sum += cost;
        }
    }
    return sum * percent_per_unit;
}
