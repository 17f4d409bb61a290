#include "app/main_window.h"

#include "app/command_ids.h"
#include "app/settings.h"
#include "app/shared.h"

MVEMainWindow::ContentComponent::ContentComponent(MVEMainWindow& windowToUse) : window(windowToUse)
{
    addChildComponent(window.connection);
    addChildComponent(window.editor);
}

void MVEMainWindow::ContentComponent::resized()
{
    window.connection.setBounds(getLocalBounds());
    window.editor.setBounds(getLocalBounds());
}

MVEMainWindow::MVEMainWindow(const juce::String& title, MVEShared& sharedToUse)
    : DocumentWindow(title,
                     juce::LookAndFeel::getDefaultLookAndFeel().findColour(juce::ResizableWindow::backgroundColourId),
                     DocumentWindow::allButtons, true),
      shared(sharedToUse), connection(sharedToUse), editor(sharedToUse), content(*this)
{
    setResizable(true, true);
    setUsingNativeTitleBar(true);
    setDraggable(false);
    setMenuBar(shared.menuBarModel(), getLookAndFeel().getDefaultMenuBarHeight());

    content.setSize(100, 100);
    setContentNonOwned(&content, true);
    setResizeLimits(minimumWidth, minimumHeight, maximumSize, maximumSize);
    centreWithSize(initialWidth, initialContentHeight + getLookAndFeel().getDefaultMenuBarHeight());
    setVisible(true);

    connection.onConnect = [this] { setState(State::editor); };
    editor.onDisconnect = [this] { setState(State::connection); };

    auto& commands = shared.applicationCommandManager();
    commands.registerAllCommandsForTarget(this);
    addKeyListener(commands.getKeyMappings());

    setState(State::connection);
}

MVEMainWindow::~MVEMainWindow()
{
    editor.disableRenderer();
    removeKeyListener(shared.applicationCommandManager().getKeyMappings());
    setMenuBar(nullptr);
    clearContentComponent();
}

void MVEMainWindow::setState(State newState)
{
    if (newState == state)
        return;

    switch (state) {
    case State::connection:
        connection.stop();
        connection.setVisible(false);
        break;
    case State::editor:
        editor.stop();
        editor.setVisible(false);
        break;
    case State::none:
        break;
    }

    const State previous = state;
    state = newState;

    switch (state) {
    case State::connection:
        connection.start(previous == State::none);
        connection.setVisible(true);
        break;
    case State::editor:
        editor.start();
        editor.activeWindowStatusDidChange(isActiveWindow());
        editor.setVisible(true);
        shared.settings()->setValue(MVESettingsKey::lastScreenWasSettings, false);
        shared.applicationCommandManager().commandStatusChanged();
        break;
    case State::none:
        break;
    }
}

void MVEMainWindow::activeWindowStatusChanged()
{
    DocumentWindow::activeWindowStatusChanged();
    if (state == State::editor)
        editor.activeWindowStatusDidChange(isActiveWindow());
}

void MVEMainWindow::lookAndFeelChanged()
{
    DocumentWindow::lookAndFeelChanged();
    setBackgroundColour(getLookAndFeel().findColour(juce::ResizableWindow::backgroundColourId));
}

void MVEMainWindow::closeButtonPressed()
{
    if (auto* application = juce::JUCEApplication::getInstance())
        application->systemRequestedQuit();
}

juce::ApplicationCommandTarget* MVEMainWindow::getNextCommandTarget()
{
    if (state == State::editor)
        return &editor;
    return &connection;
}

void MVEMainWindow::getAllCommands(juce::Array<juce::CommandID>& commands)
{
    commands.add(MVECommandID::closeWindow);
}

void MVEMainWindow::getCommandInfo(juce::CommandID commandID, juce::ApplicationCommandInfo& result)
{
    if (commandID != MVECommandID::closeWindow)
        return;
    result.setInfo("Close Window", "Close the editor window", "File", 0);
    result.addDefaultKeypress('w', juce::ModifierKeys::commandModifier);
}

bool MVEMainWindow::perform(const InvocationInfo& info)
{
    if (info.commandID != MVECommandID::closeWindow)
        return false;
    closeButtonPressed();
    return true;
}
