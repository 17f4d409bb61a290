#pragma once
#include "app/application.h"
#include "sim/simulated_synth.h"
#include "tests/gui/gui_test_support.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

// Runs the real application object in the test process, with $HOME in a fresh folder and the
// simulated synthesizer listed (unless a test turns it off before launching).
class AppFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    using Settings = std::vector<std::pair<juce::String, juce::String>>;
    // Writes settings as a previous run would have left them.
    void writeSettings(const Settings& values);
    // The settings a run connected to the simulated or to the offline synthesizer leaves.
    static Settings simulatorPorts();
    static Settings offlinePorts();
    void launch();
    void quit();

    MVEMainWindow& window() { return *app->getMainWindow(); }
    MVEConnectionComponent& connection() { return window().connectionComponent(); }
    MVEMainWindow::State state() { return window().getState(); }
    bool pressKey(const juce::KeyPress& key);

    // The connection screen's face, as the user sees it.
    bool showsIdleFace();
    bool showsWaitingFace();
    juce::ComboBox& inputList();
    juce::ComboBox& outputList();
    juce::TextButton& button(const juce::String& text);

    juce::File home;
    std::unique_ptr<MVEApplication> app;
    MVESimulatedSynth& synth = MVESimulatedSynth::instance();
};
