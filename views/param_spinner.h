#pragma once
#include "views/param_component.h"

// An integer spinner: the raw number in a box with up and down arrows at its right end. An arrow
// steps at once and repeats, faster the longer it is held; a vertical drag changes the value.
class MVEParamSpinner : public MVEParamComponent, private juce::Timer {
public:
    MVEParamSpinner(MVEEditor& editor, synth_metapatch_param_coords_t coords, const synth_metapatch_param_t& param);

    void update(unsigned char value, int paramIndex) override;
    // Clamps to the range, pushes and shows the value; true when the push changed the patch.
    bool setValue(int value);

    int getValue() const { return value; }
    int getMinimum() const { return minimum; }
    int getMaximum() const { return maximum; }
    const juce::String& getText() const { return text; }
    // The value box; its right 10 pixels hold the arrows.
    juce::Rectangle<float> getValueBox() const { return valueBox; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

    static constexpr int arrowWidth = 10;
    static constexpr int firstRepeatMs = 400;

protected:
    void cancelGesture() override;
    bool stepsByWheel() const override { return true; }
    juce::String helpHint() const override { return "Ctrl+wheel steps it, Shift+Ctrl finer"; }

private:
    void timerCallback() override;
    void setShownValue(int value);

    juce::String text;
    juce::Rectangle<float> valueBox;
    juce::Font font;
    juce::Path arrow;
    int minimum = 0, maximum = 10;
    int value = 0;
    int direction = 0;  // +1 up, -1 down, 0 none
    int valueAtStart = 0;
    int repeatStep = 0;
    int repeatCount = 0;
    bool pressed = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MVEParamSpinner)
};
