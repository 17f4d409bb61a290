#include "app/application.h"
#include "editor/editor_drafts.h"
#include "editor/editor_library_host.h"

#include "app/assertion_hook.h"
#include "app/menus.h"
#include "app/zoom.h"
#include "editor/platform.h"
#include "editor/settings.h"

#include "build_constants.h"
#include "link/midi_ports.h"
#include "patch/random.h"
#include "sim/simulated_synth.h"

#include <cstdio>
#include <string>

namespace
{
// Random patches draw from the framework's system generator, seeded differently on every run.
uint64_t systemRandom(void*)
{
    auto& random = juce::Random::getSystemRandom();
    return (static_cast<uint64_t>(static_cast<uint32_t>(random.nextInt())) << 32)
           | static_cast<uint32_t>(random.nextInt());
}
} // namespace

MVEApplication::MVEApplication()
{
    MVEInstallAssertionHook();
}

MVEApplication::~MVEApplication()
{
    // The menu bar model's own destructor would stop watching a command manager already gone.
    setApplicationCommandManagerToWatch(nullptr);
    messageLoad.reset();
    mainWindow.reset();
    // The framework must not hold the look and feel while it is destroyed.
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
    lookAndFeel.reset();
    // The zoom belongs to this application object, not to the process.
    MVEZoom::apply(100);
}

const juce::String MVEApplication::getApplicationName()
{
    return "Morvane Editor";
}

const juce::String MVEApplication::getApplicationVersion()
{
    return MORVANE_VERSION;
}

juce::PropertiesFile::Options MVEApplication::settingsOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "Morvane Editor";
    options.filenameSuffix = ".xml";
    options.folderName = "~/.config";
    options.osxLibrarySubFolder = "Application Support";
    return options;
}

void MVEApplication::initialise(const juce::String&)
{
    // A malformed fault rule of the simulated synthesizer stops the program before it starts,
    // rather than running with part of the rules.
    if (MVEMidiPorts::simulatorEnabled()) {
        sim_fault_setup_t faults;
        std::string bad;
        if (!MVESimulatedSynth::faultsFromEnvironment(faults, bad)) {
            std::fprintf(stderr, "Morvane Editor: malformed rule \"%s\" in MORVANE_SIMULATOR_FAULTS\n", bad.c_str());
            setApplicationReturnValue(2);
            quit();
            return;
        }
    }
    // The display's OpenGL is asked meanwhile: the editor draws with the software renderer until
    // the answer is there.
    MVEStartAskingOpenGL();
    dsp_random_set_source(&systemRandom, nullptr);
    properties.setStorageParameters(settingsOptions());
    appearanceDidUpdate();

    commandManager.registerAllCommandsForTarget(this);
    commandManager.setFirstCommandTarget(this);
    setApplicationCommandManagerToWatch(&commandManager);

    // The zoom is set before the window exists: the largest level up to the stored one at which
    // the smallest window fits the display. The stored value stays as it is.
    const int zoom = MVEZoom::fromStored(settings()->getIntValue(MVESettingsKey::zoom, 100));
    MVEZoom::apply(MVEZoom::largestFitting(zoom, MVEZoom::displayArea(nullptr),
                                           { MVEMainWindow::minimumWidth, MVEMainWindow::minimumHeight }));

    mainWindow = std::make_unique<MVEMainWindow>(getApplicationName(), *this);
    messageLoad = MVEMessageLoad::fromEnvironment();
    MVEOnLoad();
}

void MVEApplication::shutdown()
{
    properties.saveIfNeeded();
    // Before the static tables it writes with are gone.
    if (MVEMidiPorts::simulatorEnabled())
        MVESimulatedSynth::instance().dumpStateIfAsked();
    // A question to the display's OpenGL still running ends before the framework closes its
    // display; left to the end of the program, its wait can deadlock with the driver's own exit.
    MVEOpenGLKindOfDisplay();
}

void MVEApplication::systemRequestedQuit()
{
    if (mainWindow == nullptr) {
        quit();
        return;
    }
    mainWindow->askToQuit([] { juce::JUCEApplicationBase::quit(); });
}

juce::ApplicationCommandTarget* MVEApplication::getNextCommandTarget()
{
    return mainWindow.get();
}

void MVEApplication::getAllCommands(juce::Array<juce::CommandID>&) {}

void MVEApplication::getCommandInfo(juce::CommandID, juce::ApplicationCommandInfo&) {}

bool MVEApplication::perform(const InvocationInfo&)
{
    return false;
}

juce::StringArray MVEApplication::getMenuBarNames()
{
    return MVEMenuBarNames();
}

juce::PopupMenu MVEApplication::getMenuForIndex(int topLevelMenuIndex, const juce::String&)
{
    if (topLevelMenuIndex != 0 || mainWindow == nullptr)
        return MVEMakeMenu(topLevelMenuIndex, commandManager);
    auto& editor = mainWindow->editorComponent();
    const auto backups = editor.libraryHost().bankBackups();
    return MVEMakeMenu(topLevelMenuIndex, commandManager, MVEMakeRecoverMenu(editor.drafts().recoverable(), editor.isReady()),
                       MVEMakeRestoreMenu(backups, editor.isIdle()),
                       MVEMakeRenameBackupMenu(backups, !editor.libraryHost().isRenamingBackup()));
}

void MVEApplication::menuItemSelected(int menuItemID, int)
{
    if (menuItemID >= MVEMenuItemID::renameBackupFirst && mainWindow != nullptr) {
        mainWindow->editorComponent().libraryHost().renameBankBackup(menuItemID - MVEMenuItemID::renameBackupFirst);
        return;
    }
    if (menuItemID >= MVEMenuItemID::restoreFirst && mainWindow != nullptr) {
        mainWindow->editorComponent().libraryHost().restoreBankBackup(menuItemID - MVEMenuItemID::restoreFirst);
        return;
    }
    if (menuItemID >= MVEMenuItemID::recoverFirst && mainWindow != nullptr) {
        mainWindow->editorComponent().drafts().recover(menuItemID - MVEMenuItemID::recoverFirst);
        return;
    }
    MVEMenuItemSelected(menuItemID);
}

juce::PropertiesFile* MVEApplication::settings()
{
    return properties.getUserSettings();
}

juce::ApplicationCommandManager& MVEApplication::applicationCommandManager()
{
    return commandManager;
}

juce::MenuBarModel* MVEApplication::menuBarModel()
{
    return this;
}

void MVEApplication::appearanceDidUpdate()
{
    const auto appearance = MVEAppearanceFromStored(settings()->getIntValue(MVESettingsKey::appearance, 0));
    auto next = MakeMVELookAndFeel({ MVEColourSchemeModeFromAppearance(appearance), colourSchemeColor });
    // Open popup menus hold the old look and feel: they close first. The new one becomes the
    // default before the old one goes.
    juce::PopupMenu::dismissAllActiveMenus();
    juce::LookAndFeel::setDefaultLookAndFeel(next.get());
    lookAndFeel = std::move(next);
    // Every window on the desktop (the main window, alert boxes, file choosers) takes the new colours.
    auto& desktop = juce::Desktop::getInstance();
    for (int i = desktop.getNumComponents(); --i >= 0;)
        if (auto* window = desktop.getComponent(i))
            window->sendLookAndFeelChange();
}

void MVEApplication::setColourSchemeColor(MVEColourSchemeColor color)
{
    if (color == colourSchemeColor)
        return;
    colourSchemeColor = color;
    appearanceDidUpdate();
}
