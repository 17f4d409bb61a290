// Speed of an audition in the Variations window: a pad click in the real editor connected to the
// simulated synthesizer, up to the first piece of the candidate's whole patch handed to the MIDI
// output. The pacing gap after the previous click's pieces has passed before each click, so the
// first piece leaves within the click itself: what is measured is the editor's own work beyond
// the chunk pacing.
#include "bench/gui/live_editor.h"
#include "editor/editor_component.h"
#include "editor/editor_variations.h"
#include "patch/breed.h"
#include "views/variations_component.h"

#include <benchmark/benchmark.h>

namespace {

void variations_pad_click_to_first_piece(benchmark::State& state)
{
    MVEBenchLiveEditor live;
    if (!live.isUsable(state))
        return;
    live.editor->variations().show();
    auto* view = live.editor->variations().view();
    if (view == nullptr) {
        state.SkipWithError("no Variations window");
        return;
    }
    int pad = 0;
    for (auto _ : state) {
        state.PauseTiming();
        juce::Thread::sleep(12); // more than the least gap between two pieces
        state.ResumeTiming();
        view->clickPad(pad);
        pad = (pad + 1) % static_cast<int>(synth_patch_generation_size);
    }
    if (!live.editor->variations().isAuditioning())
        state.SkipWithError("the clicks auditioned nothing");
    live.editor->variations().close();
}
BENCHMARK(variations_pad_click_to_first_piece)->Iterations(300)->Unit(benchmark::kMicrosecond);

} // namespace
