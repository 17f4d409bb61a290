#pragma once
#include "app/connection_component.h"
#include "app/window_placement.h"
#include "editor/editor_component.h"
#include "views/timer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

class MVEShared;

// The single window: shows the connection screen or the editor.
class MVEMainWindow : public juce::DocumentWindow, public juce::ApplicationCommandTarget {
public:
    enum class State : uint8_t { none = 0, connection = 1, editor = 2 };

    // Holds both screens as children; exactly one is visible once a state is set.
    class ContentComponent : public juce::Component {
    public:
        explicit ContentComponent(MVEMainWindow& window);
        void resized() override;

    private:
        MVEMainWindow& window;
    };

    MVEMainWindow(const juce::String& title, MVEShared& shared);
    ~MVEMainWindow() override;

    void setState(State newState);
    State getState() const { return state; }

    MVEConnectionComponent& connectionComponent() { return connection; }
    MVEEditorComponent& editorComponent() { return editor; }

    void activeWindowStatusChanged() override;
    // Takes the background of a new look and feel: the window keeps its own copy of the colour.
    void lookAndFeelChanged() override;
    void closeButtonPressed() override;
    // Runs `quit` once nothing the editor holds would be lost by it (the editor may ask first).
    void askToQuit(std::function<void()> quit);
    // Every move and resize is kept in the "WindowBounds" setting once the window has opened.
    void moved() override;
    void resized() override;

    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands(juce::Array<juce::CommandID>& commands) override;
    void getCommandInfo(juce::CommandID commandID, juce::ApplicationCommandInfo& result) override;
    bool perform(const InvocationInfo& info) override;

    // Makes the level (in percent) the zoom of the whole interface and remembers it; the window
    // keeps its logical size within the display. Levels at which the smallest window would not
    // fit the display are refused.
    void setZoom(int percent);

    static constexpr int minimumWidth = 1175, minimumHeight = 512, maximumSize = 3120;
    static constexpr int initialWidth = 1250, initialContentHeight = 690;

private:
    // The window manager learns the minimum size from the window's size hints. The framework
    // rewrites them without it whenever it moves or resizes the window, and sends them whenever
    // it next talks to the display: a timer puts the minimum size back after any such rewrite.
    void publishMinimumSize();

    // The program's name, followed in the editor by the patch name and its modified mark.
    void updateTitle();
    // Gives the window the size, limited to its resize limits and the display, centred on the display.
    void centreWithinDisplay(juce::Point<int> size);
    // Opens the window where the "WindowBounds" setting says, within the visible screen; at its
    // initial size, centred, when the setting is absent or damaged.
    void restoreBounds();
    void rememberBounds();
    static constexpr MVEWindowPlacement::Limits limits { { minimumWidth, minimumHeight }, maximumSize };

    MVEShared& shared;
    const juce::String programName;
    MVEConnectionComponent connection;
    MVEEditorComponent editor;
    ContentComponent content;
    MVETimer hintsTimer { [this] { publishMinimumSize(); } };
    State state = State::none;
    bool remembersBounds = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MVEMainWindow)
};
