#include "bench/gui/live_editor.h"
#include "editor/editor_link.h"
#include "editor/editor_view_hosting.h"
#include "views/remote_display.h"

#include "bench/gui/full_patch.h"
#include "editor/settings.h"
#include "sim/core/synth_peer.h"
#include "sim/simulated_synth.h"
#include "tests/gui/window_manager_atoms.h"

#include <cstdlib>
#include <cstring>

namespace juce {
// The framework's own dispatch step: one message, or none when the queue is empty.
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

namespace {
// The editor owns a window (its progress window), which needs these before the framework starts.
[[maybe_unused]] const bool windowManagerAtoms = (ensureWindowManagerAtom(), true);
} // namespace

bool MVEBenchPumpUntil(const std::function<bool()>& condition, int ms)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(ms);
    while (!condition()) {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        if (!juce::dispatchNextMessageOnSystemQueue(true))
            juce::Thread::sleep(1);
    }
    return true;
}

MVEBenchLiveEditor::Shared::Shared()
    : folder(juce::File::getSpecialLocation(juce::File::tempDirectory).getNonexistentChildFile("editor-bench", "", false))
{
    folder.createDirectory();
    juce::PropertiesFile::Options options;
    options.applicationName = "editor-bench";
    options.filenameSuffix = ".xml";
    properties = std::make_unique<juce::PropertiesFile>(folder.getChildFile("settings.xml"), options);
}

MVEBenchLiveEditor::Shared::~Shared()
{
    properties.reset();
    folder.deleteRecursively();
}

MVEBenchLiveEditor::MVEBenchLiveEditor()
{
    setenv("MORVANE_SIMULATOR", "1", 1);
    MVEBenchFillPatch(fullPatch, 0);
    std::strcpy(fullPatch.name, "Every slot");
    auto& synth = MVESimulatedSynth::instance();
    synth.reset();
    synth.setPortsPresent(true);
    synth.withPeer([this](synth_peer& p) { p.remote().bank().current = fullPatch; });

    auto* s = shared.settings();
    s->setValue(MVESettingsKey::midiInputPort, "morvane-simulator-in");
    s->setValue(MVESettingsKey::midiOutputPort, "morvane-simulator-out");
    s->setValue(MVESettingsKey::feedbackSpeed, static_cast<int>(MVEFeedbackSpeedNormal));
    s->setValue(MVESettingsKey::showRemoteDisplay, true);
    s->setValue(MVESettingsKey::useSoftwareRenderer, true);

    editor = std::make_unique<MVEEditorComponent>(shared);
    editor->setLookAndFeel(look.get());
    editor->setBounds(0, 0, 1250, 690);
    editor->link().start();
    const bool ready = MVEBenchPumpUntil([this] { return editor->isReady(); }, 10000);
    // Some snapshot and screen answers, so scopes and the remote display hold something.
    MVEBenchPumpUntil([] { return false; }, 500);
    // From here on the simulator drops its feedback answers, so that running the message loop
    // (for the knobs' delayed repaints) brings none; the ones on their way arrive first.
    synth.withPeer([](synth_peer& p) {
        p.faults().add(sim_fault::drop, synth_remote_code_snapshot);
        p.faults().add(sim_fault::drop, synth_remote_code_screen);
    });
    MVEBenchPumpUntil([] { return false; }, 200);
    editor->viewHosting().layOut();
    usable = ready && std::memcmp(editor->currentPatch().modules, fullPatch.modules, sizeof fullPatch.modules) == 0
             && editor->getRemoteDisplay().isVisible() && !editor->getRemoteDisplay().getBounds().isEmpty();
}

MVEBenchLiveEditor::~MVEBenchLiveEditor()
{
    editor->setLookAndFeel(nullptr);
    editor.reset();
}
