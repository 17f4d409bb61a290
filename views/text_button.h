#pragma once
#include "views/hover_help.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A small text button (a column's shortcut). It clicks on release inside, after hiding its help,
// so whatever the click shows is not covered by a stale help line. An active button is drawn as
// hovered; an unlit one draws its text at half contrast, never below the readable minimum.
class MVETextButton : public MVEHoverHelp<juce::Component> {
public:
    explicit MVETextButton(MVEEditor& editor);

    // Called on a click; may be empty.
    std::function<void()> onClick;

    void setText(const juce::String& text);
    void setActive(bool active);
    void setUnlit(bool unlit);

    const juce::String& getText() const { return text; }
    bool isActive() const { return active; }
    bool isUnlit() const { return unlit; }

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void lookAndFeelChanged() override { repaint(); }
    void enablementChanged() override;

protected:
    void hoverBegan(const juce::MouseEvent&) override { repaint(); }
    void hoverEnded() override { repaint(); }

private:
    juce::String text;
    bool pressed = false, active = false, unlit = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MVETextButton)
};
