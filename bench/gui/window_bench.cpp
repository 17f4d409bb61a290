// Speed of the whole window's content and of a change of appearance: the real editor with a
// module in every slot and the remote display shown, feedback off, painted into a 1250×690
// software image; then a new look and feel made, installed and the editor painted again, as the
// program does when the user picks another appearance.
#include "bench/gui/live_editor.h"
#include "editor/editor_view_settings.h"
#include "bench/gui/paint_loop.h"

#include <benchmark/benchmark.h>

namespace {

void editor_window_paint(benchmark::State& state)
{
    MVEBenchLiveEditor live;
    if (!live.isUsable(state))
        return;
    live.editor->viewSettings().setFeedbackSpeed(MVEFeedbackSpeedDisabled);
    MVEBenchPaintLoop(state, *live.editor);
}
BENCHMARK(editor_window_paint)->Iterations(200)->Unit(benchmark::kMillisecond);

// Light and dark in turn: the look and feel made from the scheme, made the default, the old one
// released, every component told, and one full paint.
void appearance_change_and_paint(benchmark::State& state)
{
    MVEBenchLiveEditor live;
    if (!live.isUsable(state))
        return;
    auto& editor = *live.editor;
    editor.viewSettings().setFeedbackSpeed(MVEFeedbackSpeedDisabled);
    editor.setLookAndFeel(nullptr);
    std::unique_ptr<MVELookAndFeelBase> current = MakeMVELookAndFeel({});
    juce::LookAndFeel::setDefaultLookAndFeel(current.get());
    juce::Image image(juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true, juce::SoftwareImageType());
    bool dark = false;
    for (auto _ : state) {
        dark = !dark;
        auto next = MakeMVELookAndFeel({ dark ? MVEColourSchemeModeDark : MVEColourSchemeModeLight, MVEColourSchemeColorGrey });
        juce::LookAndFeel::setDefaultLookAndFeel(next.get());
        current = std::move(next);
        editor.sendLookAndFeelChange();
        juce::Graphics g(image);
        editor.paintEntireComponent(g, false);
    }
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
    editor.sendLookAndFeelChange();
}
BENCHMARK(appearance_change_and_paint)->Iterations(50)->Unit(benchmark::kMillisecond);

} // namespace
