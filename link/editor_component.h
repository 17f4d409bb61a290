#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class MVEShared;

// The editor, shown while a synthesizer is connected. For now it only holds the link state and
// the "Disconnect" command; the live link, the patch and the views grow here.
class MVEEditorComponent : public juce::Component, public juce::ApplicationCommandTarget {
public:
    explicit MVEEditorComponent(MVEShared& shared);
    ~MVEEditorComponent() override;

    // Called when the link is gone or the user disconnected; the main window returns to the
    // connection screen.
    std::function<void()> onDisconnect;

    // Called when the main window shows the editor, after a successful handshake.
    void start();
    // Called when the main window leaves the editor.
    void stop();
    void disconnect();
    void notifyDisconnected();
    bool isConnected() const { return connected; }

    void activeWindowStatusDidChange(bool active);
    // Detaches the OpenGL renderer before the window goes.
    void disableRenderer();

    void paint(juce::Graphics& g) override;

    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands(juce::Array<juce::CommandID>& commands) override;
    void getCommandInfo(juce::CommandID commandID, juce::ApplicationCommandInfo& result) override;
    bool perform(const InvocationInfo& info) override;

private:
    MVEShared& shared;
    bool connected = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MVEEditorComponent)
};
