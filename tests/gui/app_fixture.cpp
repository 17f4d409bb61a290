/*
 * Runs the application inside the test process and gives tests access to its connection screen.
 * SetUp prepares the home folder, the simulator variable and the settings file but does not
 * launch, so a test can still change them before it calls launch(). The port lists are ready-made
 * input for writeSettings(). The face checks and control lookups go through the live window, so
 * they need a launched application. quit() can end a run early, and TearDown copes with that.
 */
#include "tests/gui/app_fixture.h"

#include "editor/settings.h"

#include <cstdlib>

void AppFixture::SetUp()
{
    // Only the framework's debug checks look at this: it marks the process as a standalone app.
    juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase* { return nullptr; };
    home = MVETest::useTemporaryHome();
    setenv("MORVANE_SIMULATOR", "1", 1);
    synth.reset();
    // Tests draw with the software renderer unless they test the renderer.
    writeSettings({ { MVESettingsKey::useSoftwareRenderer, "1" } });
}

void AppFixture::TearDown()
{
    // Modal boxes go first, while the application still exists. The home folder goes last, because
    // shutting down writes the settings file into it.
    MVETest::dismissModalComponents();
    quit();
    synth.reset();
    home.deleteRecursively();
}

AppFixture::Settings AppFixture::simulatorPorts()
{
    return { { MVESettingsKey::midiInputPort, "morvane-simulator-in" },
             { MVESettingsKey::midiInputPortName, "Morvane" },
             { MVESettingsKey::midiOutputPort, "morvane-simulator-out" },
             { MVESettingsKey::midiOutputPortName, "Morvane" } };
}

AppFixture::Settings AppFixture::offlinePorts()
{
    return { { MVESettingsKey::midiInputPort, "morvane-offline-in" },
             { MVESettingsKey::midiInputPortName, "Morvane (offline)" },
             { MVESettingsKey::midiOutputPort, "morvane-offline-out" },
             { MVESettingsKey::midiOutputPortName, "Morvane (offline)" } };
}

void AppFixture::writeSettings(const Settings& values)
{
    // JUCE loads the existing file here, so keys not named in values keep what an earlier call
    // stored, such as the software renderer choice from SetUp.
    juce::PropertiesFile settings(MVEApplication::settingsOptions());
    for (const auto& [key, value] : values)
        settings.setValue(key, value);
    ASSERT_TRUE(settings.save());
}

void AppFixture::launch()
{
    app = std::make_unique<MVEApplication>();
    app->initialise({});
    ASSERT_NE(app->getMainWindow(), nullptr);
}

void AppFixture::quit()
{
    if (app == nullptr)
        return;
    // Shutdown needs the live object. The reset afterwards makes a second quit() do nothing and
    // lets a test launch again.
    app->shutdown();
    app.reset();
}

bool AppFixture::pressKey(const juce::KeyPress& key)
{
    return app->applicationCommandManager().getKeyMappings()->keyPressed(key, &window());
}

bool AppFixture::showsIdleFace()
{
    auto& c = connection();
    return c.isVisible() && !c.isConnecting()
        && MVETest::findChild<juce::Label>(c, [](auto& l) { return l.getText() == "PLEASE CONNECT YOUR MORVANE"; })
        && button("CONNECT").isVisible() && !button("CANCEL").isVisible() && inputList().isVisible()
        && outputList().isVisible();
}

bool AppFixture::showsWaitingFace()
{
    auto& c = connection();
    return c.isVisible() && c.isConnecting()
        && MVETest::findChild<juce::Label>(c, [](auto& l) { return l.getText() == "CONNECTING..."; })
        && !button("CONNECT").isVisible() && button("CANCEL").isVisible() && !inputList().isVisible()
        && !outputList().isVisible();
}

juce::ComboBox& AppFixture::inputList()
{
    return *MVETest::findChild<juce::ComboBox>(connection());
}

juce::ComboBox& AppFixture::outputList()
{
    auto* input = &inputList();
    // With two lists on the screen, the output list is whichever one inputList() does not return.
    return *MVETest::findChild<juce::ComboBox>(connection(), [input](auto& list) { return &list != input; });
}

juce::TextButton& AppFixture::button(const juce::String& text)
{
    return *MVETest::findChild<juce::TextButton>(connection(),
                                                  [&text](auto& b) { return b.getButtonText() == text; });
}
