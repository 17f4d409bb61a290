#pragma once
// The real editor for the GUI benchmarks: at the size of a 1250×690 window, connected to the
// simulated synthesizer whose current patch has a module in every slot, feedback at normal speed,
// the remote display shown. The message loop runs only while it is made, and the simulator drops
// its feedback answers from then on, so no timer or answer interferes afterwards; the benchmarks
// using it run a fixed number of iterations, so that it is made once for each.
#include "editor/editor_component.h"
#include "editor/shared.h"
#include "look/lookandfeel.h"
#include "patch/patch.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

// Runs the message loop until `condition` holds or `ms` passed; true when it held.
bool MVEBenchPumpUntil(const std::function<bool()>& condition, int ms);

class MVEBenchLiveEditor {
public:
    MVEBenchLiveEditor();
    ~MVEBenchLiveEditor();

    // The editor was ready, its patch is the full one and the remote display is laid out;
    // otherwise the benchmark is marked failed.
    bool isUsable(benchmark::State& state) const
    {
        if (!usable)
            state.SkipWithError("the editor did not get ready with the full patch and the remote display");
        return usable;
    }

    // What the editor needs from the application: settings in a folder of its own, removed after.
    class Shared final : public MVEShared {
    public:
        Shared();
        ~Shared();
        juce::PropertiesFile* settings() override { return properties.get(); }
        juce::ApplicationCommandManager& applicationCommandManager() override { return commands; }
        juce::MenuBarModel* menuBarModel() override { return nullptr; }
        void appearanceDidUpdate() override {}
        void setColourSchemeColor(MVEColourSchemeColor) override {}

    private:
        juce::File folder;
        std::unique_ptr<juce::PropertiesFile> properties;
        juce::ApplicationCommandManager commands;
    };

    Shared shared;
    std::unique_ptr<MVELookAndFeelBase> look = MakeMVELookAndFeel({});
    std::unique_ptr<MVEEditorComponent> editor;
    synth_patch_t fullPatch {};

    static constexpr int iterations = 2000;

private:
    bool usable = false;
};
