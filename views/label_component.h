#pragma once
#include "views/gesture_forwarding.h"
#include "views/hover_help.h"
#include "views/interfaces.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A static one-line label (a parameter's name under its control). It shows its help while
// hovered and hands every press, drag and release to its parent, so it never blocks dragging
// the surface it sits on.
class MVELabelComponent : public MVEHoverHelp<MVEGestureForwarding<juce::Component>> {
public:
    explicit MVELabelComponent(MVEEditor& editor);

    void setText(const juce::String& text);
    // A size of 0 scales the text with the label's height.
    void setFontSize(float size);
    void setJustificationType(juce::Justification justification);
    void setUnderline(bool underline);

    const juce::String& getText() const { return text; }
    float getFontSize() const { return fontSize; }

    void paint(juce::Graphics& g) override;

protected:
    juce::Component* gestureTarget() override { return getParentComponent(); }

private:
    juce::String text;
    float fontSize = 12.0f;
    juce::Justification justification = juce::Justification::centredTop;
    bool underline = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MVELabelComponent)
};
