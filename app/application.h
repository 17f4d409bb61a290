#pragma once
#include "app/main_window.h"
#include "app/message_load.h"
#include "editor/shared.h"
#include "look/lookandfeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The application object: owns the settings, the command manager, the menu bar model, the
// current look and feel and the main window, and lends them out through MVEShared.
class MVEApplication : public juce::JUCEApplication, public juce::MenuBarModel, public MVEShared {
public:
    MVEApplication();
    ~MVEApplication() override;

    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;
    void initialise(const juce::String& commandLine) override;
    void shutdown() override;
    // The window's close button, Ctrl+W and the system all ask here: the program ends once the
    // editor has nothing left to lose, or the user agreed to lose it.
    void systemRequestedQuit() override;

    // The application handles no command itself; the chain continues with the main window.
    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands(juce::Array<juce::CommandID>& commands) override;
    void getCommandInfo(juce::CommandID commandID, juce::ApplicationCommandInfo& result) override;
    bool perform(const InvocationInfo& info) override;

    juce::StringArray getMenuBarNames() override;
    juce::PopupMenu getMenuForIndex(int topLevelMenuIndex, const juce::String& menuName) override;
    void menuItemSelected(int menuItemID, int topLevelMenuIndex) override;

    juce::PropertiesFile* settings() override;
    juce::ApplicationCommandManager& applicationCommandManager() override;
    juce::MenuBarModel* menuBarModel() override;
    void appearanceDidUpdate() override;
    void setColourSchemeColor(MVEColourSchemeColor color) override;

    MVEMainWindow* getMainWindow() const { return mainWindow.get(); }

    // Where the user settings live: ~/.config/Morvane Editor.xml on Linux.
    static juce::PropertiesFile::Options settingsOptions();

private:
    juce::ApplicationCommandManager commandManager;
    juce::ApplicationProperties properties;
    std::unique_ptr<MVELookAndFeelBase> lookAndFeel;
    std::unique_ptr<MVEMainWindow> mainWindow;
    std::unique_ptr<MVEMessageLoad> messageLoad; // tests of the real program only
    MVEColourSchemeColor colourSchemeColor = MVEColourSchemeColorGrey;
};
