/*
 * Runs the main window, which switches between a connection screen and an editor. The constructor
 * restores the bounds, wires the screens' callbacks and enters the connection state; those
 * callbacks then drive setState, which stops and hides one screen before it starts and shows the
 * other. The state also decides the title, the next command target and whether quitting asks the
 * editor first. Moves and resizes reach the settings through rememberBounds, which remembersBounds
 * blocks while the window is opening or closing.
 */
#include "app/main_window.h"
#include "editor/editor_commands.h"
#include "editor/editor_feedback.h"
#include "editor/editor_leaving.h"
#include "editor/editor_link.h"
#include "editor/editor_renderer.h"

#include "app/zoom.h"
#include "editor/command_ids.h"
#include "editor/platform.h"
#include "editor/settings.h"
#include "editor/shared.h"

namespace {

// How often the window checks that its size hints still hold its minimum size.
constexpr int hintsCheckMs = 500;

} // namespace

MVEMainWindow::ContentComponent::ContentComponent(MVEMainWindow& windowToUse) : window(windowToUse)
{
    // Both screens are added hidden, and setState shows one later. They are declared before
    // content in the window, so they already exist here.
    addChildComponent(window.connection);
    addChildComponent(window.editor);
}

void MVEMainWindow::ContentComponent::resized()
{
    // A window made smaller than its limits anyway (a window manager that ignores them) clips
    // the screens at the right and bottom instead of squeezing their layout.
    const int minimumContentHeight = minimumHeight - getLookAndFeel().getDefaultMenuBarHeight();
    // minimumHeight covers the whole window, so the menu bar's share is taken off for the content.
    // A content width of 1000 still lays the screens out 1175 wide, while 1400 is used as it is.
    const juce::Rectangle<int> bounds(juce::jmax(getWidth(), static_cast<int>(minimumWidth)),
                                      juce::jmax(getHeight(), minimumContentHeight));
    window.connection.setBounds(bounds);
    window.editor.setBounds(bounds);
}

MVEMainWindow::MVEMainWindow(const juce::String& title, MVEShared& sharedToUse)
    : DocumentWindow(title,
                     juce::LookAndFeel::getDefaultLookAndFeel().findColour(juce::ResizableWindow::backgroundColourId),
                     DocumentWindow::allButtons, true),
      shared(sharedToUse), programName(title), connection(sharedToUse), editor(sharedToUse), content(*this)
{
    setResizable(true, true);
    setUsingNativeTitleBar(true);
    setDraggable(false);
    setMenuBar(shared.menuBarModel(), getLookAndFeel().getDefaultMenuBarHeight());

    // A passing size for the window to fit; restoreBounds sets the real one. The resize this
    // causes must not be stored, or it would replace the saved bounds before they are read.
    content.setSize(100, 100);
    setContentNonOwned(&content, true);
    setResizeLimits(minimumWidth, minimumHeight, maximumSize, maximumSize);
    restoreBounds();
    setVisible(true);
    hintsTimer.startTimer(hintsCheckMs);

    // The handlers are in place before the first setState starts a screen, so a callback made
    // during that start is not lost.
    connection.onConnect = [this] { setState(State::editor); };
    editor.link().onDisconnect = [this] { setState(State::connection); };
    editor.onTitleChange = [this] { updateTitle(); };
    editor.link().onLinkLost = [this] {
        setState(State::connection);
        connection.showLinkLost();
    };

    auto& commands = shared.applicationCommandManager();
    commands.registerAllCommandsForTarget(this);
    addKeyListener(commands.getKeyMappings());

    setState(State::connection);
    remembersBounds = true;
}

MVEMainWindow::~MVEMainWindow()
{
    remembersBounds = false;
    editor.renderer().disable();
    removeKeyListener(shared.applicationCommandManager().getKeyMappings());
    setMenuBar(nullptr);
    // The window does not own content, so this only detaches it. Members are destroyed in reverse
    // order of declaration: the timer and content go before the two screens that content refers
    // to.
    clearContentComponent();
}

void MVEMainWindow::publishMinimumSize()
{
    auto* peer = getPeer();
    if (peer == nullptr)
        return;
    // Converts logical units to physical pixels. With a global scale of 1.25 and a platform scale
    // of 1, the minimum of 1175 by 512 is published as 1469 by 640.
    const double scale = juce::Desktop::getInstance().getGlobalScaleFactor() * peer->getPlatformScaleFactor();
    MVEPublishMinimumWindowSize(peer->getNativeHandle(), juce::roundToInt(minimumWidth * scale),
                                juce::roundToInt(minimumHeight * scale));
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
        editor.link().stop();
        editor.setVisible(false);
        break;
    case State::none:
        break;
    }

    const State previous = state;
    // Recorded before the new screen starts, so a call back into the window during the start, such
    // as getNextCommandTarget, sees the screen being entered.
    state = newState;

    switch (state) {
    case State::connection:
        connection.start(previous == State::none);
        connection.setVisible(true);
        break;
    case State::editor:
        editor.link().start();
        // Activation changes are forwarded only while the editor is open, so it is told the
        // present status on entry.
        editor.feedback().activeWindowStatusDidChange(isActiveWindow());
        editor.setVisible(true);
        shared.settings()->setValue(MVESettingsKey::lastScreenWasSettings, false);
        shared.applicationCommandManager().commandStatusChanged();
        break;
    case State::none:
        break;
    }
    updateTitle();
}

void MVEMainWindow::updateTitle()
{
    setName(state == State::editor ? editor.windowTitle(programName) : programName);
}

void MVEMainWindow::activeWindowStatusChanged()
{
    DocumentWindow::activeWindowStatusChanged();
    if (state == State::editor)
        editor.feedback().activeWindowStatusDidChange(isActiveWindow());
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

void MVEMainWindow::askToQuit(std::function<void()> quit)
{
    // Outside the editor nothing is asked and `quit` runs before this call returns.
    if (state == State::editor)
        editor.leaving().askToQuit(std::move(quit));
    else
        quit();
}

void MVEMainWindow::moved()
{
    DocumentWindow::moved();
    rememberBounds();
}

void MVEMainWindow::resized()
{
    DocumentWindow::resized();
    rememberBounds();
}

void MVEMainWindow::rememberBounds()
{
    // A full-screen window comes back at its last ordinary bounds.
    if (remembersBounds && !isFullScreen() && !isMinimised())
        shared.settings()->setValue(MVESettingsKey::windowBounds, MVEWindowPlacement::toStored(getBounds()));
}

void MVEMainWindow::restoreBounds()
{
    // initialContentHeight counts the content alone, so the fallback adds the menu bar's height to
    // get a window height.
    const auto stored = MVEWindowPlacement::fromStored(shared.settings()->getValue(MVESettingsKey::windowBounds));
    if (stored)
        setBounds(MVEWindowPlacement::placed(*stored, MVEWindowPlacement::displayAreas(), limits));
    else
        centreWithinDisplay({ initialWidth, initialContentHeight + getLookAndFeel().getDefaultMenuBarHeight() });
}

juce::ApplicationCommandTarget* MVEMainWindow::getNextCommandTarget()
{
    if (state == State::editor)
        return &editor.commands();
    return &connection;
}

namespace {
// The zoom level of a command, or 0 when it is not a zoom command.
int zoomLevelOfCommand(juce::CommandID commandID)
{
    // Relies on the zoom command IDs being consecutive and in the order of the levels: the ID two
    // past zoom100 gives index 2 and so 150. An ID below zoom100 gives a negative index and ends
    // as 0.
    const auto index = commandID - MVECommandID::zoom100;
    return index >= 0 && index < static_cast<int>(MVEZoom::levels.size()) ? MVEZoom::levels[static_cast<size_t>(index)]
                                                                          : 0;
}
} // namespace

void MVEMainWindow::getAllCommands(juce::Array<juce::CommandID>& commands)
{
    commands.add(MVECommandID::closeWindow);
    commands.addArray({ MVECommandID::zoom100, MVECommandID::zoom125, MVECommandID::zoom150, MVECommandID::zoom200 });
}

void MVEMainWindow::getCommandInfo(juce::CommandID commandID, juce::ApplicationCommandInfo& result)
{
    if (commandID == MVECommandID::closeWindow) {
        result.setInfo("Close Window", "Close the editor window", "File", 0);
        result.addDefaultKeypress('w', juce::ModifierKeys::commandModifier);
    } else if (const int level = zoomLevelOfCommand(commandID); level != 0) {
        const bool fits = MVEZoom::fits(level, MVEZoom::displayArea(this), { minimumWidth, minimumHeight });
        result.setInfo(MVEZoom::menuText(level, fits), "Show the editor at " + juce::String(level) + " %", "View", 0);
        result.setTicked(MVEZoom::current() == level);
        result.setActive(fits);
    }
}

bool MVEMainWindow::perform(const InvocationInfo& info)
{
    if (info.commandID == MVECommandID::closeWindow) {
        closeButtonPressed();
        return true;
    }
    // Counts as handled even when setZoom refuses the level; false is left for commands this
    // window does not list.
    if (const int level = zoomLevelOfCommand(info.commandID); level != 0) {
        setZoom(level);
        return true;
    }
    return false;
}

void MVEMainWindow::setZoom(int percent)
{
    if (!MVEZoom::fits(percent, MVEZoom::displayArea(this), { minimumWidth, minimumHeight }))
        return;
    shared.settings()->setValue(MVESettingsKey::zoom, percent);
    if (percent != MVEZoom::current()) {
        // The framework keeps the window's size in pixels: it is given its logical size again.
        const juce::Point<int> size { getWidth(), getHeight() };
        // The size has to be read before this call: a window 1250 units wide at 100 % would
        // measure 625 once the scale is 200 %.
        MVEZoom::apply(percent);
        centreWithinDisplay(size);
    }
    shared.applicationCommandManager().commandStatusChanged();
}

void MVEMainWindow::centreWithinDisplay(juce::Point<int> size)
{
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    const auto* display = displays.getDisplayForRect(getScreenBounds());
    if (display == nullptr)
        display = displays.getPrimaryDisplay();
    if (display == nullptr) {
        centreWithSize(size.x, size.y);
        return;
    }
    const auto area = display->userArea;
    const auto limited = MVEWindowPlacement::limitedSize(size, area, limits);
    // In an area of 1920 by 1080 at the origin, a window of 1250 by 714 gets its top left corner
    // at 335, 183.
    setBounds(juce::Rectangle<int>(limited.x, limited.y).withCentre(area.getCentre()));
}
