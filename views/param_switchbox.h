#pragma once
#include "views/param_toggle.h"

// A two-valued choice shown as the short name of its current value in a box; a click toggles it.
// While pressed and hovered the box previews the value a release would set. Over the box's
// strip the help line names the current value, elsewhere the parameter.
class MVEParamSwitchbox : public MVEParamToggle {
public:
    MVEParamSwitchbox(MVEEditor& editor, synth_metapatch_param_coords_t coords, const synth_metapatch_param_t& param);

    // The font and both texts with their widths; at construction and on look-and-feel changes.
    void measureValueTexts();
    void updateHoverOnControl(juce::Point<int> position, bool force);

    bool getValue() const { return on; }
    bool isOverControl() const { return overControl; }
    // The value text the box shows now.
    const juce::String& getShownText() const;

    void paint(juce::Graphics& g) override;
    void lookAndFeelChanged() override;
    void mouseMove(const juce::MouseEvent& e) override;
    // After the release the help names the value the box now holds.
    void mouseUp(const juce::MouseEvent& e) override;

protected:
    void hoverBegan(const juce::MouseEvent& e) override;
    void hoverEnded() override;

private:
    juce::Rectangle<int> controlStrip() const;
    bool shownValue() const { return isArmed() ? !on : on; }

    juce::Font font;
    juce::String text1, text0;
    float fontSize = 11.0f;
    float width1 = 0.0f, width0 = 0.0f;
    bool overControl = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MVEParamSwitchbox)
};
