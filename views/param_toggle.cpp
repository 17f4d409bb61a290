/*
 * Flips a boolean on release if the mouse is still over the control, pushes it, then shows the
 * patch's byte.
 */
#include "views/param_toggle.h"

void MVEParamToggle::update(unsigned char value, int)
{
    on = value != 0;
    repaint();
}

void MVEParamToggle::mouseDown(const juce::MouseEvent& e)
{
    if (!openMenuOrAcceptPress(e))
        return;
    pressed = true;
    repaint();
}

void MVEParamToggle::mouseDrag(const juce::MouseEvent& e)
{
    if (pressed && trackHoverWhilePressed(e))
        repaint();
}

void MVEParamToggle::mouseUp(const juce::MouseEvent&)
{
    // Read before cancelGesture clears pressed; afterwards isArmed would be false and nothing
    // would flip.
    const bool flip = isArmed() && isEnabled();
    cancelGesture();
    if (flip) {
        on = !on;
        pushSetParamTransaction(on ? 1 : 0);
    }
    resyncWithPatch();
}

void MVEParamToggle::cancelGesture()
{
    pressed = false;
    repaint();
}
