// Speed of the status bar and the bank list: the value meters and the load box take a new level
// with one repaint and without allocating, and an unchanged one with no repaint at all; the
// paint of each, of the status bar with a help line, and of the bank list's visible rows into a
// software image.
#include "bench/gui/bench_editor.h"
#include "bench/gui/paint_loop.h"
#include "bench/gui/repaint_counter.h"
#include "editor/editor_component.h"
#include "editor/editor_view_hosting.h"
#include "tests/gui/sample_bank.h"
#include "tests/support/allocation_counter.h"
#include "views/bank_component.h"
#include "views/layout.h"
#include "views/meters.h"
#include "views/status_bar.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

const juce::Rectangle<int> window { 0, 0, 1250, 690 };

// Repaints and allocations per call of a setter, as counters; a benchmark whose setter allocated
// is marked failed, and so is one that repainted a value already shown.
void report(benchmark::State& state, long repaints, long allocations, bool changes)
{
    state.counters["repaints_per_call"] =
        benchmark::Counter(static_cast<double>(repaints), benchmark::Counter::kAvgIterations);
    state.counters["allocations"] = static_cast<double>(allocations);
    if (allocations != 0)
        state.SkipWithError("the setter allocated");
    else if (!changes && repaints != 0)
        state.SkipWithError("an unchanged value repainted");
}

// `changes`: every call brings the other of two values; otherwise every call the same one.
void meter_set_value(benchmark::State& state, bool bidirectional, bool changes)
{
    DefaultLook look;
    BenchEditor editor;
    MVEValueMeterComponent meter(editor);
    meter.setTitle("PB");
    meter.setBidirectional(bidirectional);
    auto& repaints = MVEBenchRepaintCounter::install(meter);
    const std::array<float, 2> values { -0.25f, 0.75f };
    meter.setValue(values[0]);
    repaints.count = 0;
    const long allocationsBefore = MVEAllocationCount();
    size_t turn = 0;
    for (auto _ : state)
        meter.setValue(values[changes ? ++turn % 2 : 0]);
    report(state, repaints.count, MVEAllocationCount() - allocationsBefore, changes);
}
BENCHMARK_CAPTURE(meter_set_value, new_value, true, true)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(meter_set_value, same_value, true, false)->Unit(benchmark::kNanosecond);

void cpu_load_set(benchmark::State& state, bool changes)
{
    DefaultLook look;
    BenchEditor editor;
    MVECPULoadComponent load(editor);
    auto& repaints = MVEBenchRepaintCounter::install(load);
    // Every label once, so that the labels made at first use are not counted.
    for (int v = 255; v >= 0; --v)
        load.setCPULoad(static_cast<uint8_t>(v));
    load.setCPULoad(26);
    repaints.count = 0;
    const long allocationsBefore = MVEAllocationCount();
    const std::array<uint8_t, 2> values { 26, 150 };
    size_t turn = 0;
    for (auto _ : state)
        load.setCPULoad(values[changes ? ++turn % 2 : 0]);
    report(state, repaints.count, MVEAllocationCount() - allocationsBefore, changes);
}
BENCHMARK_CAPTURE(cpu_load_set, new_value, true)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(cpu_load_set, same_value, false)->Unit(benchmark::kNanosecond);

void meter_paint(benchmark::State& state)
{
    DefaultLook look;
    BenchEditor editor;
    MVEValueMeterComponent meter(editor);
    meter.setTitle("PB");
    meter.setBidirectional(true);
    meter.setValue(-0.5f);
    MVEBenchPaintLoop(state, meter);
}
BENCHMARK(meter_paint)->Unit(benchmark::kMicrosecond);

void cpu_load_paint(benchmark::State& state)
{
    DefaultLook look;
    BenchEditor editor;
    MVECPULoadComponent load(editor);
    load.setCPULoad(26);
    MVEBenchPaintLoop(state, load);
}
BENCHMARK(cpu_load_paint)->Unit(benchmark::kMicrosecond);

// The status bar as the editor fills it, at the editor's width, with a help line shown.
void status_bar_paint(benchmark::State& state)
{
    DefaultLook look;
    BenchEditor editor;
    MVEStatusBarComponent bar;
    MVECPULoadComponent load(editor);
    juce::Component spacer;
    std::array<MVEValueMeterComponent, 6> meters { { MVEValueMeterComponent { editor }, MVEValueMeterComponent { editor },
                                                     MVEValueMeterComponent { editor }, MVEValueMeterComponent { editor },
                                                     MVEValueMeterComponent { editor }, MVEValueMeterComponent { editor } } };
    load.setCPULoad(26);
    spacer.setSize(MVELayout::statusBarSpacerWidth, MVELayout::meterSize);
    bar.addAndMakeVisible(load);
    bar.addAndMakeVisible(spacer);
    const char* titles[] = { "D", "C", "B", "A", "V", "PB" };
    for (size_t i = 0; i < meters.size(); ++i) {
        meters[i].setTitle(titles[i]);
        meters[i].setValue(0.1f * static_cast<float>(i + 1));
        bar.addAndMakeVisible(meters[i]);
    }
    bar.setBounds(MVEEditorViewHosting::layoutFor(window, false).statusBar.withZeroOrigin());
    bar.showHelp("Patch load", "The amount of resources used by the patch (must stay under 100%)");
    MVEBenchPaintLoop(state, bar);
}
BENCHMARK(status_bar_paint)->Unit(benchmark::kMicrosecond);

// The list at the editor's size: the rows that fit in the window's height, drawn whole.
void bank_list_paint_visible_rows(benchmark::State& state)
{
    DefaultLook look;
    MVESampleBank bank;
    MVEBankComponent list(bank);
    list.setBounds(MVEEditorViewHosting::layoutFor(window, false).bankList.withZeroOrigin());
    list.update();
    MVEBenchPaintLoop(state, list);
    const int rowHeight = list.listBox().getRowHeight();
    state.counters["visible_rows"] = (list.getHeight() + rowHeight - 1) / rowHeight;
}
BENCHMARK(bank_list_paint_visible_rows)->Unit(benchmark::kMicrosecond);

} // namespace
