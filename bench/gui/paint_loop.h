#pragma once
// The paint benchmarks' loop: a component drawn whole into a software image of its size, once
// per iteration, with the allocations of one paint reported.
#include "tests/support/allocation_counter.h"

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
}
