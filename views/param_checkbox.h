#pragma once
#include "views/param_component.h"

// A two-state box with a cross; it toggles when the button is released over it.
class MVEParamCheckbox : public MVEParamComponent {
public:
    using MVEParamComponent::MVEParamComponent;

    void update(unsigned char value, int paramIndex) override;
    bool isChecked() const { return checked; }

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

protected:
    void cancelGesture() override;

private:
    bool checked = false;
    bool pressed = false;
    juce::Path cross;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MVEParamCheckbox)
};

