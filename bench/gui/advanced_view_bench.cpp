// Speed of the advanced view with all 64 slots holding modules: a paint of the whole view into a
// software image, a whole-patch change with and without new module types, and the editor's
// re-layout of the view.
#include "bench/gui/bench_editor.h"
#include "bench/gui/full_patch.h"
#include "editor/editor_component.h"
#include "editor/editor_view_hosting.h"
#include "patch/transaction.h"
#include "tests/support/allocation_counter.h"
#include "views/advanced_view.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

const juce::Rectangle<int> window { 0, 0, 1250, 690 };

synth_patch_update_t wholePatch()
{
    synth_patch_update_t update;
    update.update_all();
    return update;
}

// The advanced view at the size the editor gives it in a 1250×690 window, its modules built.
struct LaidOutView {
    LaidOutView()
    {
        MVEBenchFillPatch(editor.patch, 0);
        view.setBounds(MVEEditorViewHosting::layoutFor(window, false).viewContainer.withZeroOrigin());
        view.patchDidUpdate(wholePatch());
    }
    int descendantCount() const { return countBelow(view); }

    static int countBelow(const juce::Component& c)
    {
        int n = 0;
        for (const auto* child : c.getChildren())
            n += 1 + countBelow(*child);
        return n;
    }

    DefaultLook look;
    BenchEditor editor;
    MVEAdvancedViewComponent view { editor };
};

void advanced_view_paint(benchmark::State& state)
{
    LaidOutView v;
    juce::Image image(juce::Image::ARGB, v.view.getWidth(), v.view.getHeight(), true, juce::SoftwareImageType());
    for (auto _ : state) {
        juce::Graphics g(image);
        v.view.paintEntireComponent(g, false);
    }
    state.counters["components"] = v.descendantCount();
}
BENCHMARK(advanced_view_paint)->Unit(benchmark::kMillisecond);

// Every iteration brings the other variant, so every module gets a new type and is rebuilt.
void advanced_view_whole_patch_new_types(benchmark::State& state)
{
    LaidOutView v;
    synth_patch_t variants[2];
    MVEBenchFillPatch(variants[0], 0);
    MVEBenchFillPatch(variants[1], 1);
    const auto update = wholePatch();
    int turn = 1;
    for (auto _ : state) {
        v.editor.patch = variants[turn];
        turn ^= 1;
        v.view.patchDidUpdate(update);
    }
    state.counters["components"] = v.descendantCount();
}
BENCHMARK(advanced_view_whole_patch_new_types)->Unit(benchmark::kMillisecond);

// The same types with changed values: every control is updated in place. Counts the components
// that went away during the run (held through safe pointers, so a reused address is no cover)
// and the component count after it, which must equal the one before.
void advanced_view_whole_patch_same_types(benchmark::State& state)
{
    LaidOutView v;
    synth_patch_t variants[2] = { v.editor.patch, v.editor.patch };
    for (uint8_t index = 0; index < synth_metapatch_slot_count; ++index) {
        const auto coords = synth_metapatch_module_coords(index);
        const auto* type = synth_metapatch_module(variants[1].modules, coords);
        auto* bytes = synth_metapatch_slot_bytes(variants[1].modules, coords);
        // Every typed parameter but the first (the type or source) moves to another end of its range.
        for (uint8_t p = 1; type != nullptr && p < type->param_count; ++p) {
            const auto& param = type->param[p];
            if (param.type != nullptr)
                bytes[param.index] = bytes[param.index] == param.type->min ? param.type->max : param.type->min;
        }
    }
    std::vector<juce::Component::SafePointer<juce::Component>> before;
    std::vector<juce::Component*> pending { &v.view };
    while (!pending.empty()) {
        auto* c = pending.back();
        pending.pop_back();
        before.emplace_back(c);
        for (auto* child : c->getChildren())
            pending.push_back(child);
    }
    const int countBefore = v.descendantCount();
    const auto update = wholePatch();
    int turn = 1;
    long allocations = 0;
    for (auto _ : state) {
        v.editor.patch = variants[turn];
        turn ^= 1;
        const long start = MVEAllocationCount();
        v.view.patchDidUpdate(update);
        allocations += MVEAllocationCount() - start;
    }
    int deleted = 0;
    for (const auto& c : before)
        deleted += c == nullptr ? 1 : 0;
    state.counters["components_before"] = countBefore;
    state.counters["components_after"] = v.descendantCount();
    state.counters["components_deleted"] = deleted;
    state.counters["allocations_per_change"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(advanced_view_whole_patch_same_types)->Unit(benchmark::kMillisecond);

// The editor's layout of a 1250×690 window and the view's re-layout at its new size; the window
// takes turns with one a pixel smaller each way, so every round really resizes the view.
void advanced_view_relayout(benchmark::State& state)
{
    LaidOutView v;
    const juce::Rectangle<int> windows[2] = { window, window.withSizeKeepingCentre(1249, 689).withZeroOrigin() };
    int turn = 1;
    for (auto _ : state) {
        const auto layout = MVEEditorViewHosting::layoutFor(windows[turn], false);
        turn ^= 1;
        v.view.setBounds(layout.viewContainer.withZeroOrigin());
    }
}
BENCHMARK(advanced_view_relayout)->Unit(benchmark::kMicrosecond);

} // namespace
