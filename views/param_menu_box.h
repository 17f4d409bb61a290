#pragma once
#include "views/param_component.h"

#include <optional>

// A control drawn as a box with an arrow that opens a menu of values when pressed: the base of
// the named-value selector and the destination selector. It keeps the press through the open
// menu, the help of the strip under the mouse, and the "Go to" target of the context menu.
class MVEParamMenuBox : public MVEParamComponent {
public:
    using MVEParamComponent::MVEParamComponent;

    // The menu a press opens, built on each opening.
    virtual juce::PopupMenu buildPressMenu() = 0;
    // Opens it at the press strip; its result arrives later, if the control still exists.
    void showPressMenu();

    bool isPressed() const { return pressed; }
    bool isValueValid() const { return valid; }

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseMove(const juce::MouseEvent& e) override;
    void updateHoverOnControl(juce::Point<int> p, bool force);

protected:
    void cancelGesture() override;
    void hoverBegan(const juce::MouseEvent& e) override;
    void hoverEnded() override;
    // Whether a press opens the menu at all.
    virtual bool opensPressMenu() const { return true; }
    // Where the mouse shows the value's help, and where the press menu attaches.
    virtual juce::Rectangle<int> helpStrip() const = 0;
    virtual juce::Rectangle<int> pressStrip() const = 0;
    // Shows the current value's help in the help line.
    virtual void showValueHelp() = 0;
    virtual void requestRepaint() { repaint(); }
    void drawArrow(juce::Graphics& g, juce::Rectangle<float> box, juce::Colour colour);
    // Paints the background and the value box with its arrow: filled dark while armed (pressed
    // and hovered), else outlined in `outline`. Returns whether it is armed.
    bool paintValueBox(juce::Graphics& g, juce::Colour outline);
    // The text size, and the rounded box the value sits in, centred in the control.
    float boxFontSize() const { return getHeight() > 36 ? float(getHeight()) / 3.0f : 11.0f; }
    juce::Rectangle<float> valueBox() const
    {
        const auto r = getLocalBounds().toFloat().reduced(2.0f);
        return r.withSizeKeepingCentre(r.getWidth() - 2.0f, boxFontSize() + 5.0f);
    }

    bool pressed = false;
    bool overStrip = false;
    bool valid = false;
    bool menuOpen = false;
    std::optional<synth_metapatch_module_coords_t> goToTarget;

private:
    juce::Path arrow;
    // The value box's fill and its stroked outline, made again only when the box moves.
    juce::Path boxFill, boxOutline;
    juce::Rectangle<float> boxShapesArea;
};
