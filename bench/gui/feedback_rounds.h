#pragma once
// Feedback benchmarks over every control of a patch: the controls of all 64 slots, and rounds in
// which two snapshots take turns, so that every round changes what the controls show.
#include "link/core/snapshot.h"
#include "tests/support/allocation_counter.h"
#include "views/param_component.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using MVEBenchControls = std::vector<std::unique_ptr<MVEParamComponent>>;

// The controls `make(coords, param)` returns for every parameter of every slot of `patch`, in
// slot order; a null control leaves the parameter out.
template <typename Make>
MVEBenchControls MVEBenchControlsForEveryParam(const synth_patch_t& patch, Make&& make)
{
    MVEBenchControls controls;
    for (uint8_t index = 0; index < synth_metapatch_slot_count; ++index) {
        const auto module = synth_metapatch_module_coords(index);
        const auto* type = synth_metapatch_module(patch.modules, module);
        for (uint8_t p = 0; type != nullptr && p < type->param_count; ++p)
            if (auto control = make(synth_metapatch_param_coords_t { module.section, module.module, p }, type->param[p]))
                controls.push_back(std::move(control));
    }
    return controls;
}

// Each round hands one of the two snapshots, in turn, to every control. The number of controls
// and the allocations made in the rounds are reported as counters.
inline void MVEBenchFeedbackRounds(benchmark::State& state, const MVEBenchControls& controls,
                                   const synth_patch_snapshot_t (&snapshots)[2])
{
    size_t turn = 0;
    long allocationsInLoop = 0;
    for (auto _ : state) {
        const long before = MVEAllocationCount();
        const auto& snapshot = snapshots[turn++ % 2];
        for (auto& control : controls)
            control->updateFeedbackWithSnapshot(snapshot);
        allocationsInLoop += MVEAllocationCount() - before;
    }
    state.counters["controls"] = static_cast<double>(controls.size());
    state.counters["allocations"] = static_cast<double>(allocationsInLoop);
}
