#pragma once
#include "views/param_component.h"

// The base of the two-valued controls (checkbox, switchbox): a left press arms the control, a
// drag off it disarms it and back on re-arms it, and a release while armed flips the value and
// pushes it (1 or 0). The patch's byte is shown again after every release.
class MVEParamToggle : public MVEParamComponent {
public:
    using MVEParamComponent::MVEParamComponent;

    void update(unsigned char value, int paramIndex) override;

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

protected:
    void cancelGesture() override;
    // Pressed and still over the control: a release now flips the value.
    bool isArmed() const { return pressed && isHovered(); }

    bool on = false;
    bool pressed = false;
};
