// The views that live feedback repaints many times a second draw without allocating once each has
// been painted once: their texts, shapes and images are made at the first paint and reused while
// they stay the same. Painted into a context that draws nothing, so that only the views' own
// allocations count (the software rasteriser's edge tables are the framework's).
#include "link/core/snapshot.h"
#include "patch/slots.h"
#include "schema/metapatch.h"
#include "schema/sources.h"
#include "tests/gui/control_harness.h"
#include "tests/gui/fake_editor.h"
#include "tests/gui/sample_bank.h"
#include "tests/support/allocation_counter.h"
#include "tests/gui/null_graphics_context.h"
#include "views/bank_component.h"
#include "views/meters.h"
#include "views/param_knob.h"
#include "views/param_selector.h"
#include "views/scope.h"
#include "views/status_bar.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>

namespace {

// Paints `component` whole into a context that draws nothing, after `change` (which may
// allocate, outside the count), and returns the allocations of the paint; something must have
// been drawn.
long allocationsOfPaint(juce::Component& component, const std::function<void()>& change = {})
{
    if (change)
        change();
    MVENullGraphicsContext nothing(component.getLocalBounds());
    juce::Graphics g(nothing);
    const long before = MVEAllocationCount();
    component.paintEntireComponent(g, false);
    const long allocations = MVEAllocationCount() - before;
    EXPECT_GT(nothing.drawn, 0);
    return allocations;
}

// Two snapshots in turn: `apply(k)` shows the k-th. Both are painted once to warm the view, then
// each again, counting.
long allocationsOfAlternatingPaints(juce::Component& component, const std::function<void(int)>& apply)
{
    for (int k : { 0, 1 })
        allocationsOfPaint(component, [&] { apply(k); });
    long allocations = 0;
    for (int round = 0; round < 4; ++round)
        allocations += allocationsOfPaint(component, [&] { apply(round % 2); });
    return allocations;
}

synth_patch_snapshot_t snapshotWith(uint8_t source, float level, uint16_t position = 0x3FFF, uint8_t value = 0)
{
    synth_patch_snapshot_t s {};
    for (auto& p : s.param_positions)
        p = 0x3FFF;
    s.param_positions[0] = position;
    s.param_values[0] = value;
    s.source_levels[source] = level;
    return s;
}

struct PaintAllocations : ::testing::Test {
    RecordingEditor editor;
    ControlHarness harness;
};

} // namespace

TEST_F(PaintAllocations, MetersAndLoadBoxTakingNewLevels)
{
    MVEValueMeterComponent meter(editor), bidirectional(editor);
    meter.setTitle("V");
    bidirectional.setTitle("PB");
    bidirectional.setBidirectional(true);
    EXPECT_EQ(allocationsOfAlternatingPaints(meter, [&](int k) { meter.setValue(k == 0 ? 0.25f : 0.75f); }), 0);
    EXPECT_EQ(allocationsOfAlternatingPaints(bidirectional, [&](int k) { bidirectional.setValue(k == 0 ? -0.5f : 0.5f); }), 0);

    MVECPULoadComponent load(editor);
    EXPECT_EQ(allocationsOfAlternatingPaints(load, [&](int k) { load.setCPULoad(k == 0 ? 26 : 150); }), 0);
}

TEST_F(PaintAllocations, ScopeMovingItsTrace)
{
    MVEScopeComponent scope(editor);
    scope.setValueSource(7);
    scope.setSize(200, 40);
    for (int k = 0; k < 300; ++k)
        scope.updateFeedbackWithSnapshot(snapshotWith(7, k % 2 == 0 ? 0.5f : -0.5f));
    EXPECT_EQ(allocationsOfAlternatingPaints(
                  scope, [&](int k) { scope.updateFeedbackWithSnapshot(snapshotWith(7, k == 0 ? 0.9f : -0.1f)); }),
              0);
}

TEST_F(PaintAllocations, KnobShowingANewLiveValue)
{
    constexpr synth_metapatch_param_coords_t semitone { general, 0, 2 };
    MVEParamKnob knob(editor, semitone, *synth_metapatch_param(editor.patch.modules, semitone));
    harness.add(knob, { 10, 10, 62, 34 });
    knob.update(90, semitone.param);
    const auto position = static_cast<uint16_t>(synth_patch_param(editor.patch.modules, semitone) - editor.patch.modules);
    EXPECT_EQ(allocationsOfAlternatingPaints(knob,
                                             [&](int k) {
                                                 knob.updateFeedbackWithSnapshot(snapshotWith(0, 0.0f, position, k == 0 ? 40 : 100));
                                                 ASSERT_TRUE(knob.isFeedbackActive());
                                             }),
              0);
}

TEST_F(PaintAllocations, SourceSelectorShowingActivity)
{
    constexpr synth_metapatch_param_coords_t source { mappings, 0, synth_patch_mapping_source };
    *synth_patch_param(editor.patch.modules, source) = synth_patch_source_expression;
    MVEParamSelector selector(editor, source, *synth_metapatch_param(editor.patch.modules, source));
    selector.update(synth_patch_source_expression, source.param);
    harness.add(selector, { 10, 10, 180, 24 });
    EXPECT_EQ(allocationsOfAlternatingPaints(selector,
                                             [&](int k) {
                                                 selector.updateFeedbackWithSnapshot(
                                                     snapshotWith(synth_patch_source_expression, k == 0 ? 0.2f : 0.7f));
                                                 ASSERT_TRUE(selector.isLit());
                                             }),
              0);
}

TEST_F(PaintAllocations, StatusBarWithItsHelpLine)
{
    MVEStatusBarComponent bar;
    bar.setSize(1000, 24);
    bar.showHelp("Patch load", "The amount of resources used by the patch (must stay under 100%)");
    EXPECT_EQ(allocationsOfAlternatingPaints(bar, [](int) {}), 0);
    bar.hideHelp();
    bar.setNotice("Saving...");
    EXPECT_EQ(allocationsOfAlternatingPaints(bar, [](int) {}), 0);
}

TEST_F(PaintAllocations, BankListRowsRepaintedAndAfterARename)
{
    MVESampleBank bank;
    bank.modified = true;
    MVEBankComponent list(bank);
    harness.add(list, { 0, 0, 190, 300 });
    list.update();
    // The rows the list shows, the edited one among them, as the list box paints them (its
    // scroll bar is the framework's, and builds a path for its thumb every time).
    const int width = list.listBox().getVisibleRowWidth(), height = list.listBox().getRowHeight();
    const auto rowsAllocations = [&] {
        MVENullGraphicsContext nothing({ 0, 0, width, height });
        juce::Graphics g(nothing);
        const long before = MVEAllocationCount();
        for (int row = 0; row < 12; ++row)
            list.paintListBoxItem(row, g, width, height, row == bank.bankCurrentPatchNumber());
        EXPECT_GT(nothing.drawn, 12);
        return MVEAllocationCount() - before;
    };
    rowsAllocations();
    EXPECT_EQ(rowsAllocations(), 0);

    // A renamed place lays out its new name once; the rest of the list is drawn as before.
    std::snprintf(bank.entries[2].name, sizeof bank.entries[2].name, "Renamed");
    list.update();
    EXPECT_GT(rowsAllocations(), 0);
    EXPECT_EQ(rowsAllocations(), 0);
}
