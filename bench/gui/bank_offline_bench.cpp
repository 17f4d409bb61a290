// Time of the bank transfers with the offline synthesizer (in this process, so unpaced), from
// the command to the end of the transfer: an import of 200 patches that all differ from the
// default, an export of them, and a reset. The real editor runs them through the message loop
// with its progress window; $HOME is a folder of its own, so the offline bank file of the user
// is not touched. Bound: 2 s each.
#include "editor/settings.h"
#include "editor/editor_bank_transfers.h"
#include "editor/editor_files.h"
#include "editor/editor_link.h"
#include "bench/gui/live_editor.h"
#include "link/core/patch_file.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

juce::AlertWindow* findAlertWindow(const juce::String& title)
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* alert = dynamic_cast<juce::AlertWindow*>(desktop.getComponent(i)); alert != nullptr && alert->getName() == title)
            return alert;
    return nullptr;
}

// Seconds from `start` until the editor's transfer has ended; negative when it did not.
double timeTransfer(MVEEditorComponent& editor, const std::function<void()>& start)
{
    const auto begin = std::chrono::steady_clock::now();
    start();
    if (!MVEBenchPumpUntil([&] { return editor.transfers().running(); }, 5000)
        || !MVEBenchPumpUntil([&] { return !editor.transfers().running(); }, 120000))
        return -1.0;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

void offline_bank_transfers(benchmark::State& state)
{
    const juce::File home = juce::File::getSpecialLocation(juce::File::tempDirectory)
                                .getNonexistentChildFile("offline-bench-home", "", false);
    home.createDirectory();
    const juce::String savedHome = juce::SystemStats::getEnvironmentVariable("HOME", {});
    setenv("HOME", home.getFullPathName().toRawUTF8(), 1);

    {
        MVEBenchLiveEditor::Shared shared;
        auto* s = shared.settings();
        s->setValue(MVESettingsKey::midiInputPort, "morvane-offline-in");
        s->setValue(MVESettingsKey::midiOutputPort, "morvane-offline-out");
        s->setValue(MVESettingsKey::useSoftwareRenderer, true);
        auto look = MakeMVELookAndFeel({});
        auto editor = std::make_unique<MVEEditorComponent>(shared);
        editor->setLookAndFeel(look.get());
        editor->setBounds(0, 0, 1250, 690);
        editor->link().start();

        static synth_patch_t full[synth_patch_bank_count];
        for (size_t i = 0; i < synth_patch_bank_count; ++i) {
            full[i] = synth_patch_default();
            std::snprintf(full[i].name, sizeof full[i].name, "Own%d", static_cast<int>(i + 1));
        }
        const juce::File bank = home.getChildFile("full.morvane-bank");
        juce::MemoryBlock data(synth_bank_file_size);
        synth_bank_file_write(full, static_cast<uint8_t*>(data.getData()));
        bank.replaceWithData(data.getData(), data.getSize());
        editor->files().fileChoiceForTests = [home](const juce::String&) { return home.getChildFile("out.morvane-bank"); };

        double import = -1, exported = -1, reset = -1;
        if (!editor->link().isOfflineLink() || !MVEBenchPumpUntil([&] { return editor->isReady(); }, 10000)) {
            state.SkipWithError("the editor did not get ready with the offline synthesizer");
        } else {
            for (auto _ : state) {
                import = timeTransfer(*editor, [&] { editor->files().importBankFromFilename(bank.getFullPathName()); });
                MVEBenchPumpUntil([&] { return editor->isIdle(); }, 5000);
                exported = timeTransfer(*editor, [&] { editor->transfers().exportBank(); });
                MVEBenchPumpUntil([&] { return editor->isIdle(); }, 5000);
                reset = timeTransfer(*editor, [&] {
                    editor->transfers().resetBank();
                    juce::AlertWindow* question = nullptr;
                    MVEBenchPumpUntil([&] { return (question = findAlertWindow("Reset bank")) != nullptr; }, 5000);
                    if (question != nullptr)
                        question->exitModalState(1);
                });
            }
            if (import < 0 || exported < 0 || reset < 0)
                state.SkipWithError("a transfer did not end");
        }
        state.counters["import_s"] = import;
        state.counters["export_s"] = exported;
        state.counters["reset_s"] = reset;
        editor->link().stop();
        MVEBenchPumpUntil([] { return false; }, 100);
        editor->setLookAndFeel(nullptr);
    }
    setenv("HOME", savedHome.toRawUTF8(), 1);
    home.deleteRecursively();
}
BENCHMARK(offline_bank_transfers)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
