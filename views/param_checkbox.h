#pragma once
#include "views/param_toggle.h"

// A two-state box with a cross; it toggles when the button is released over it.
class MVEParamCheckbox : public MVEParamToggle {
public:
    using MVEParamToggle::MVEParamToggle;

    bool isChecked() const { return on; }

    void paint(juce::Graphics& g) override;

private:
    juce::Path cross;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MVEParamCheckbox)
};

