#pragma once
#include "views/timer.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The status bar along the bottom of the editor: a help line on the left showing a title and a
// text for whatever the mouse is over, and on the right the children it is given (the load box,
// a spacer and the value meters), placed from right to left in the order they were added. A
// notice (a state the user must know of) takes the help line whenever no help is shown. A
// message (what an action just did: "Saved "Pad" to place 4") takes the help line over both for
// a few seconds.
//
// Help changes reach the screen at most every 100 ms, so moving the mouse across controls (a
// hide followed at once by a show) does not flicker.
class MVEStatusBarComponent : public juce::Component, public juce::ComponentListener, private juce::Timer {
public:
    static constexpr int repaintDelayMs = 100;
    static constexpr int messageMs = 4000;

    MVEStatusBarComponent();
    ~MVEStatusBarComponent() override;

    void showHelp(const juce::String& title, const juce::String& text);
    void hideHelp();

    // An empty text removes the notice.
    void setNotice(const juce::String& text);
    const juce::String& notice() const { return noticeText; }

    // Shows `text` for messageMs, in place of the help and the notice; the help shown before it
    // is cleared, so that a state it announced ("Saving...") does not come back afterwards.
    // An empty text removes the message.
    void showMessage(const juce::String& text);
    const juce::String& message() const { return messageText; }
    // The title the help line shows: the message, else the help's title.
    const juce::String& shownTitle() const { return messageText.isNotEmpty() ? messageText : title; }

    const juce::String& helpTitle() const { return title; }
    const juce::String& helpText() const { return text; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void lookAndFeelChanged() override;
    void childrenChanged() override;
    void componentVisibilityChanged(juce::Component& child) override;
    void componentParentHierarchyChanged(juce::Component& child) override;

private:
    void timerCallback() override;
    void helpDidChange();

    juce::String title, text, noticeText, messageText;
    MVETimer messageTimer;
    juce::Font titleFont { 14.0f, juce::Font::bold };
    juce::Font textFont { 14.0f };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MVEStatusBarComponent)
};
