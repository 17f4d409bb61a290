// Speed of live feedback: one snapshot answer applied by the real editor connected to the
// simulated synthesizer, with every slot holding a module, the remote display shown and all
// views updated; the repaint it causes; the scope's and the remote display's paint; the remote
// display taking one screen frame.
#include "bench/gui/bench_editor.h"
#include "bench/gui/live_editor.h"
#include "bench/gui/paint_loop.h"
#include "bench/gui/repaint_counter.h"
#include "editor/editor_component.h"
#include "editor/editor_feedback.h"
#include "link/core/heatshrink.h"
#include "link/core/screen_receiver.h"
#include "patch/slots.h"
#include "schema/sources.h"
#include "sim/core/sim_bank.h"
#include "sim/core/sim_diffstream.h"
#include "sim/core/sim_feedback.h"
#include "sim/core/sim_screen.h"
#include "sim/core/synth_peer.h"
#include "sim/simulated_synth.h"
#include "tests/support/allocation_counter.h"
#include "views/advanced_view.h"
#include "views/layout.h"
#include "views/param_knob.h"
#include "views/param_selector.h"
#include "views/remote_display.h"
#include "views/scope.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The live editor with the two images the snapshot benchmark switches between, and the
// diffstreams between them.
struct LiveEditor : MVEBenchLiveEditor {
    LiveEditor() { makeImages(); }

    std::array<uint8_t, synth_patch_snapshot_image_size> images[2] {};
    std::vector<uint8_t> toImage[2]; // toImage[k] turns images[1 - k] into images[k]
    std::vector<uint8_t> wholeImage0;
    size_t reportedParams = 0;

private:
    void makeImages();
};

// Snapshots of the simulator half a second apart, with the modulator of the most parameters
// focused (so the upper scope follows it): its parameters, every value source, trigger, gate and
// the load differ between them.
void LiveEditor::makeImages()
{
    const auto& patch = editor->currentPatch();
    sim_slot_t focused {};
    uint8_t focusedIndex = 0;
    for (uint8_t slot = 0; slot < synth_metapatch_section[mod].slot_count; ++slot) {
        const uint8_t index = synth_metapatch_module_index({ mod, slot });
        sim_slot_t s;
        if (sim_bank_slot(patch, index, s) && s.param_count > focused.param_count) {
            focused = s;
            focusedIndex = index;
        }
    }
    editor->focusOnModule(synth_metapatch_module_coords(focusedIndex));
    sim_feedback_param_t params[synth_patch_snapshot_param_count];
    size_t count = 0;
    for (size_t k = focused.typed ? 1 : 0; k < focused.param_count && count < synth_patch_snapshot_param_count; ++k)
        params[count++] = { static_cast<uint16_t>(focused.offset + k), patch.modules[focused.offset + k] };
    reportedParams = count;
    sim_feedback_write(params, count, 10000, images[0].data());
    sim_feedback_write(params, count, 10500, images[1].data());
    std::vector<uint8_t> stream(sim_diffstream_bound(synth_patch_snapshot_image_size));
    for (int k = 0; k < 2; ++k) {
        const size_t n = sim_diffstream_write(images[1 - k].data(), images[k].data(), images[k].size(), stream.data(),
                                              stream.size());
        toImage[k].assign(stream.begin(), stream.begin() + static_cast<long>(n));
    }
    const size_t n = sim_diffstream_write_all(images[0].data(), images[0].size(), stream.data(), stream.size());
    wholeImage0.assign(stream.begin(), stream.begin() + static_cast<long>(n));
}

// The editor's image set to images[0], then `rounds` answers switching between both images.
void applyRounds(LiveEditor& live, int rounds)
{
    live.editor->feedback().didReceiveSnapshotDiffstream(live.wholeImage0.data(), live.wholeImage0.size());
    for (int r = 0; r < rounds; ++r)
        for (int k : { 1, 0 })
            live.editor->feedback().didReceiveSnapshotDiffstream(live.toImage[k].data(), live.toImage[k].size());
}

// Runs the message loop until the knobs' delayed repaints are done. The simulator's answers are
// dropped by then, so nothing else arrives.
void settle()
{
    MVEBenchPumpUntil([] { return false; }, MVEParamKnob::repaintIntervalMs + 20);
}

// One 0x86 answer as the editor handles it: applied to the image, decoded, the load box, meters,
// controls, scopes and the signal overview updated. Every round brings the other image, so every
// reported value changes. The answers come back to back for the timing, then a few a frame apart,
// as they arrive, so that the knobs' delayed repaints happen between them. Counts the allocations
// of both (none may happen once the views are warm) and the repaints of the second.
void snapshot_diffstream_all_views(benchmark::State& state)
{
    LiveEditor live;
    if (!live.isUsable(state))
        return;
    auto& editor = *live.editor;
    auto& repaints = MVEBenchRepaintCounter::install(editor);
    applyRounds(live, 300); // scopes fill their history, every label and path is made
    settle();
    long allocations = 0;
    long before = MVEAllocationCount();
    int turn = 1;
    for (auto _ : state) {
        const auto& stream = live.toImage[turn];
        editor.feedback().didReceiveSnapshotDiffstream(stream.data(), stream.size());
        turn ^= 1;
    }
    allocations += MVEAllocationCount() - before;

    // Framed answers find the caches swept by other memory first, as in the running program,
    // where painting and other processes ran since the last answer.
    constexpr int framed = 20;
    std::vector<uint8_t> sweep(size_t(32) << 20);
    double coldSeconds = 0.0;
    settle();
    repaints.count = 0;
    for (int r = 0; r < framed; ++r) {
        const auto& stream = live.toImage[turn];
        for (size_t i = 0; i < sweep.size(); i += 64)
            ++sweep[i];
        before = MVEAllocationCount();
        const double start = juce::Time::getMillisecondCounterHiRes();
        editor.feedback().didReceiveSnapshotDiffstream(stream.data(), stream.size());
        coldSeconds += (juce::Time::getMillisecondCounterHiRes() - start) / 1000.0;
        allocations += MVEAllocationCount() - before;
        turn ^= 1;
        settle();
    }
    const bool imageRight = editor.feedback().snapshotImage() == live.images[turn ^ 1];
    const long repaintCount = repaints.count;
    editor.setCachedComponentImage(nullptr);

    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["repaints_per_answer"] = static_cast<double>(repaintCount) / framed;
    state.counters["us_per_answer_cold"] = 1e6 * coldSeconds / framed;
    state.counters["diffstream_bytes"] = static_cast<double>(live.toImage[0].size());
    state.counters["reported_params"] = static_cast<double>(live.reportedParams);
    if (!imageRight)
        state.SkipWithError("the editor's image differs from the snapshot sent");
    else if (allocations != 0)
        state.SkipWithError("applying an answer allocated");
}
BENCHMARK(snapshot_diffstream_all_views)->Iterations(LiveEditor::iterations)->Unit(benchmark::kMicrosecond);

// What one answer leaves to paint: the editor drawn into a software image, clipped to the
// rectangles the answer asked to repaint (at once or delayed), as the window would redraw them.
void snapshot_repaint_after_answer(benchmark::State& state)
{
    LiveEditor live;
    if (!live.isUsable(state))
        return;
    auto& editor = *live.editor;
    applyRounds(live, 300);
    settle();
    juce::RectangleList<int> region;
    MVEBenchRepaintCounter::install(editor).region = &region;
    editor.feedback().didReceiveSnapshotDiffstream(live.toImage[1].data(), live.toImage[1].size());
    settle();
    editor.setCachedComponentImage(nullptr);

    juce::Image image(juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true, juce::SoftwareImageType());
    for (auto _ : state) {
        juce::Graphics g(image);
        g.reduceClipRegion(region);
        editor.paintEntireComponent(g, false);
    }
    long pixels = 0;
    for (const auto& r : region)
        pixels += static_cast<long>(r.getWidth()) * r.getHeight();
    state.counters["rectangles"] = region.getNumRectangles();
    state.counters["pixels"] = static_cast<double>(pixels);
}
BENCHMARK(snapshot_repaint_after_answer)->Iterations(LiveEditor::iterations)->Unit(benchmark::kMicrosecond);

// The lower scope of the advanced view with a full history of a bipolar source.
void scope_paint(benchmark::State& state)
{
    DefaultLook look;
    BenchEditor editor;
    MVEScopeComponent scope(editor);
    scope.setValueSource(7);
    scope.setSize(MVELayout::scopeAreaWidth, MVELayout::topStripHeight - MVELayout::upperScopeHeight);
    synth_patch_snapshot_t snapshot {};
    for (int k = 0; k < scope.getWidth(); ++k) {
        snapshot.source_levels[7] = std::sin(static_cast<float>(k) * 0.1f);
        scope.updateFeedbackWithSnapshot(snapshot);
    }
    MVEBenchPaintLoop(state, scope);
    state.counters["points"] = static_cast<double>(scope.history().size());
}
BENCHMARK(scope_paint)->Unit(benchmark::kMicrosecond);

// A mapping's source selector lit by its source's level, as live feedback repaints it.
void source_selector_paint(benchmark::State& state)
{
    DefaultLook look;
    BenchEditor editor;
    constexpr synth_metapatch_param_coords_t source { mappings, 0, synth_patch_mapping_source };
    *synth_patch_param(editor.patch.modules, source) = synth_patch_source_expression;
    MVEParamSelector selector(editor, source, *synth_metapatch_param(editor.patch.modules, source));
    selector.update(synth_patch_source_expression, source.param);
    selector.setSize(180, 24);
    synth_patch_snapshot_t snapshot {};
    snapshot.source_levels[synth_patch_source_expression] = 0.6f;
    selector.updateFeedbackWithSnapshot(snapshot);
    MVEBenchPaintLoop(state, selector);
    state.counters["lit"] = selector.isLit() ? 1 : 0;
}
BENCHMARK(source_selector_paint)->Unit(benchmark::kMicrosecond);

// The screen frames the simulator sends: its screen with two different texts, as a key frame
// and as the differences from one to the other, cut into 0x88 packets (without the code byte).
struct ScreenFrames {
    ScreenFrames()
    {
        sim_screen_render(screens[0], "Every slot", "OSC 1", "Sine", 1);
        sim_screen_render(screens[1], "Every slot", "FX 2", "Delay", 1);
        key = packets(screens[0].bytes, sizeof screens[0].bytes, true);
        for (int k = 0; k < 2; ++k) {
            uint8_t diff[sim_diffstream_bound(sim_screen_size)];
            const size_t d = sim_diffstream_write(screens[1 - k].bytes, screens[k].bytes, sim_screen_size, diff, sizeof diff);
            toScreen[k] = packets(diff, d, false);
        }
    }

    static std::vector<std::vector<uint8_t>> packets(const uint8_t* frame, size_t size, bool keyFrame)
    {
        std::vector<uint8_t> stream(heatshrink_encoded_max(size) + 16);
        const size_t n = heatshrink_encode(frame, size, stream.data(), stream.size());
        std::vector<std::vector<uint8_t>> result;
        size_t sent = 0;
        do {
            const size_t part = std::min(n - sent, sim_remote::screen_packet_data);
            std::vector<uint8_t> packet { static_cast<uint8_t>((sent == 0 ? synth_screen_flag_first : 0)
                                                               | (sent + part == n ? synth_screen_flag_last : 0)
                                                               | (keyFrame ? synth_screen_flag_key_frame : 0)) };
            packet.insert(packet.end(), stream.begin() + static_cast<long>(sent), stream.begin() + static_cast<long>(sent + part));
            result.push_back(std::move(packet));
            sent += part;
        } while (sent < n);
        return result;
    }

    static void feed(MVERemoteDisplayComponent& remoteDisplay, const std::vector<std::vector<uint8_t>>& frame)
    {
        for (const auto& packet : frame)
            remoteDisplay.didReceiveScreenContentsPacket(packet.data(), packet.size());
    }

    sim_screen_t screens[2];
    std::vector<std::vector<uint8_t>> key, toScreen[2]; // toScreen[k] turns screens[1 - k] into screens[k]
};

// One screen frame taken by the remote display: put together, decompressed, applied and its
// pixels redrawn. Every round brings the other screen.
void remote_display_screen_frame(benchmark::State& state)
{
    const ScreenFrames frames;
    MVERemoteDisplayComponent remoteDisplay;
    remoteDisplay.setSize(MVELayout::bankListWidth, MVELayout::remoteDisplayHeight);
    auto& repaints = MVEBenchRepaintCounter::install(remoteDisplay);
    ScreenFrames::feed(remoteDisplay, frames.key);
    repaints.count = 0;
    const long allocationsBefore = MVEAllocationCount();
    int turn = 1;
    for (auto _ : state) {
        ScreenFrames::feed(remoteDisplay, frames.toScreen[turn]);
        turn ^= 1;
    }
    const long allocations = MVEAllocationCount() - allocationsBefore;
    const bool screenRight = std::memcmp(remoteDisplay.screenImage(), frames.screens[turn ^ 1].bytes, sim_screen_size) == 0;
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["repaints_per_frame"] =
        benchmark::Counter(static_cast<double>(repaints.count), benchmark::Counter::kAvgIterations);
    if (!screenRight)
        state.SkipWithError("the remote display's image differs from the screen sent");
    else if (allocations != 0)
        state.SkipWithError("taking a screen frame allocated");
}
BENCHMARK(remote_display_screen_frame)->Unit(benchmark::kMicrosecond);

void remote_display_paint(benchmark::State& state)
{
    const ScreenFrames frames;
    MVERemoteDisplayComponent remoteDisplay;
    remoteDisplay.setSize(MVELayout::bankListWidth, MVELayout::remoteDisplayHeight);
    ScreenFrames::feed(remoteDisplay, frames.key);
    MVEBenchPaintLoop(state, remoteDisplay);
}
BENCHMARK(remote_display_paint)->Unit(benchmark::kMicrosecond);

} // namespace
