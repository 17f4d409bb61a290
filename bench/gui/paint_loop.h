#pragma once
// The paint benchmarks' loop: a component drawn whole into a software image of its size, once
// per iteration, with the allocations of one paint reported: all of them, and those of the paint
// code alone, without the software rasteriser's (a paint into a context that draws nothing).
#include "tests/support/allocation_counter.h"
#include "tests/gui/null_graphics_context.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <benchmark/benchmark.h>

inline void MVEBenchPaintLoop(benchmark::State& state, juce::Component& component)
{
    juce::Image image(juce::Image::ARGB, component.getWidth(), component.getHeight(), true, juce::SoftwareImageType());
    long allocations = 0;
    for (auto _ : state) {
        const long before = MVEAllocationCount();
        juce::Graphics g(image);
        component.paintEntireComponent(g, false);
        allocations += MVEAllocationCount() - before;
    }
    state.counters["allocations_per_paint"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);

    // The component is warm from the loop above.
    constexpr int ownRounds = 10;
    MVENullGraphicsContext nothing(component.getLocalBounds());
    juce::Graphics g(nothing);
    const long before = MVEAllocationCount();
    for (int round = 0; round < ownRounds; ++round)
        component.paintEntireComponent(g, false);
    state.counters["own_allocations_per_paint"] = static_cast<double>(MVEAllocationCount() - before) / ownRounds;
}
