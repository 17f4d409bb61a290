// Speed of the parameter knob: one paint into a software image, and a feedback snapshot handed
// to every control of a patch whose 64 slots all hold modules.
#include "bench/gui/bench_editor.h"
#include "bench/gui/feedback_rounds.h"
#include "bench/gui/paint_loop.h"
#include "link/core/snapshot.h"
#include "views/param_knob.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A snapshot reporting `count` parameters at the first module bytes, all at `value`.
synth_patch_snapshot_t snapshotOf(uint16_t first, size_t count, uint8_t value)
{
    synth_patch_snapshot_t s {};
    for (size_t i = 0; i < synth_patch_snapshot_param_count; ++i) {
        s.param_positions[i] = i < count ? static_cast<uint16_t>(first + 3 * i) : 0x3FFF;
        s.param_values[i] = value;
    }
    return s;
}

void knob_paint(benchmark::State& state)
{
    DefaultLook look;
    BenchEditor editor;
    constexpr synth_metapatch_param_coords_t semitone { general, 0, 2 };  // bipolar
    MVEParamKnob knob(editor, semitone, *synth_metapatch_param(editor.patch.modules, semitone));
    knob.setBounds(0, 0, 62, 34);
    knob.update(90, semitone.param);
    auto snapshot = snapshotOf(0, 32, 40);
    snapshot.param_positions[0] = 2;  // this knob's byte
    knob.updateFeedbackWithSnapshot(snapshot);
    MVEBenchPaintLoop(state, knob);
    state.counters["feedback"] = knob.isFeedbackActive() ? 1 : 0;
}
BENCHMARK(knob_paint)->Unit(benchmark::kMicrosecond);

void feedback_snapshot_all_controls(benchmark::State& state)
{
    DefaultLook look;
    BenchEditor editor;
    const auto controls = MVEBenchControlsForEveryParam(
        editor.patch, [&](synth_metapatch_param_coords_t c, const synth_metapatch_param_t& param) -> std::unique_ptr<MVEParamComponent> {
            if (param.type != nullptr && param.type->kind == synth_metapatch_kind_continuous)
                return std::make_unique<MVEParamKnob>(editor, c, param);
            return std::make_unique<MVEParamComponent>(editor, c, param);
        });
    const synth_patch_snapshot_t snapshots[] = { snapshotOf(0, 32, 10), snapshotOf(1, 20, 100) };
    MVEBenchFeedbackRounds(state, controls, snapshots);
}
BENCHMARK(feedback_snapshot_all_controls)->Unit(benchmark::kMicrosecond);

} // namespace
