#pragma once
// A fixture for the editor's live link: the real MVEEditorComponent on the real port layer,
// connected to the simulated synthesizer, driven through the framework's message loop.
#include "editor/editor_component.h"
#include "editor/editor_library_host.h"
#include "editor/editor_library.h"
#include "editor/editor_link.h"
#include "editor/settings.h"
#include "editor/shared.h"
#include "tests/gui/gui_test_support.h"
#include "tests/gui/sim_driver.h"
#include "tests/gui/window_manager_atoms.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

// What the editor needs from the application: settings in a temporary file and a command
// manager; the colour-scheme tint is recorded.
class LinkTestShared final : public MVEShared {
public:
    LinkTestShared()
    {
        juce::PropertiesFile::Options options;
        options.applicationName = "livelink-test";
        options.filenameSuffix = ".xml";
        options.folderName = folder.getFullPathName();
        options.osxLibrarySubFolder = "Application Support";
        properties = std::make_unique<juce::PropertiesFile>(folder.getChildFile("settings.xml"), options);
    }
    ~LinkTestShared()
    {
        folder.deleteRecursively();
        libraryFolder.deleteRecursively();
    }

    juce::PropertiesFile* settings() override { return properties.get(); }
    juce::ApplicationCommandManager& applicationCommandManager() override { return commands; }
    juce::MenuBarModel* menuBarModel() override { return nullptr; }
    void appearanceDidUpdate() override {}
    void setColourSchemeColor(MVEColourSchemeColor color) override { tint = color; }

    MVEColourSchemeColor tint = MVEColourSchemeColorGrey;

    // A library file of its own for each editor made, in a folder no other test process can pick
    // (test programs run side by side).
    juce::File nextLibraryFile()
    {
        libraryFolder.createDirectory();
        return libraryFolder.getChildFile("library-" + juce::String(++libraries) + ".sqlite3");
    }

private:
    int libraries = 0;
    juce::File libraryFolder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                                   .getChildFile("livelink-library-" + juce::Uuid().toString());
    juce::File folder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                            .getNonexistentChildFile("livelink", "", false);
    std::unique_ptr<juce::PropertiesFile> properties;
    juce::ApplicationCommandManager commands;
};

class LinkFixture : public ::testing::Test {
public:
    using Sent = SimDriver::Sent;

protected:
    void SetUp() override
    {
        setenv("MORVANE_SIMULATOR", "1", 1);
        restart();
    }
    void TearDown() override
    {
        closeAlerts();
        editor.reset();
        EXPECT_EQ(sim.refusals(), 0u) << "the synthesizer refused a message of the editor";
        sim.reset();
    }

    // A fresh editor and simulator, the editor not started.
    void restart()
    {
        closeAlerts();
        editor.reset();
        EXPECT_EQ(sim.refusals(), 0u) << "the synthesizer refused a message of the editor";
        sim.reset();
        shared.settings()->setValue(MVESettingsKey::midiInputPort, sim.inputIdentifier());
        shared.settings()->setValue(MVESettingsKey::midiOutputPort, sim.outputIdentifier());
        // Each editor starts with an empty library, so that no test sees another's drafts.
        libraryFile = shared.nextLibraryFile();
        setenv("MORVANE_LIBRARY", libraryFile.getFullPathName().toRawUTF8(), 1);
        editor = std::make_unique<MVEEditorComponent>(shared);
        editor->setSize(400, 300);
    }

    void startEditor() { editor->link().start(); }

    // Starts the editor and waits until it is ready; what it sent on the way is forgotten.
    void startReady()
    {
        startEditor();
        ASSERT_TRUE(waitFor([&] { return editor->isReady(); }));
        clearSent();
    }

    // Runs the message loop until `condition` holds or `timeoutMs` passed; true when it held.
    static bool waitFor(const std::function<bool()>& condition, int timeoutMs = 2000)
    {
        return MVETest::pumpUntil(condition, std::chrono::milliseconds(timeoutMs));
    }

    // Runs the message loop for `ms` milliseconds (to show that something does not happen).
    static void pump(int ms) { MVETest::pumpFor(std::chrono::milliseconds(ms)); }

    void clearSent() { sim.clearSent(); }
    std::vector<Sent> sentLog() { return sim.sent(); }
    std::vector<Sent> sentWhere(const std::function<bool(const Sent&)>& predicate)
    {
        std::vector<Sent> result;
        for (auto& m : sim.sent())
            if (predicate(m))
                result.push_back(m);
        return result;
    }
    size_t countSent(const std::function<bool(const Sent&)>& predicate) { return sentWhere(predicate).size(); }
    size_t countSent(uint8_t code) { return sentTimes(code).size(); }
    // Times (ms) at which the editor sent messages with this code.
    std::vector<double> sentTimes(uint8_t code)
    {
        std::vector<double> times;
        for (auto& m : sentWhere([code](const Sent& s) { return !s.payload.empty() && s.payload[0] == code; }))
            times.push_back(m.ms);
        return times;
    }

    // The "Discard changes?" question, if it is shown.
    static juce::AlertWindow* findAlert() { return MVETest::findAlertWindow("Discard changes?"); }
    static void closeAlerts() { MVETest::dismissModalComponents(); }

    // Runs the message loop until the library wrote what the editor queued.
    bool waitForLibrary(int timeoutMs = 3000)
    {
        return waitFor([&] { return editor->library().pendingWrites() == 0; }, timeoutMs);
    }

    // The editor's connection for reading its library.
    morvane_library::patch_library& reader()
    {
        auto* library = editor->libraryHost().libraryForReading();
        EXPECT_NE(library, nullptr) << editor->libraryHost().libraryProblem();
        return *library;
    }

    SimDriver sim;
    LinkTestShared shared;
    juce::File libraryFile;
    std::unique_ptr<MVEEditorComponent> editor;
};
