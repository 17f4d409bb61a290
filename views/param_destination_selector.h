#pragma once
#include "views/param_menu_box.h"

#include <optional>

// Edits a mapping's destination, stored in two bytes (destination module, then the position in
// that module type's destination list), shown as one "module > parameter" text. It is made for
// the destination-module parameter and stands for the next one as well.
class MVEParamDestinationSelector : public MVEParamMenuBox {
public:
    MVEParamDestinationSelector(MVEEditor& editor, synth_metapatch_param_coords_t coords,
                                const synth_metapatch_param_t& param);

    // Index 1 is the destination module, index 2 the position.
    void update(unsigned char value, int paramIndex) override;

    // The context menu: "Go to" the destination module, no "Reset".
    static constexpr int goToItemId = 1;
    juce::PopupMenu buildMenu() override;
    // Context items, and the destination menu's choices (0x10000 | module << 8 | position).
    void handleMenuResult(int result) override;
    // The destination menu, as a press opens it.
    juce::PopupMenu buildPressMenu() override;

    const juce::String& getModuleText() const { return moduleText; }
    const juce::String& getParamText() const { return paramText; }
    const juce::String& getText() const { return combinedText; }

    void paint(juce::Graphics& g) override;

protected:
    juce::Rectangle<int> helpStrip() const override { return strip(16); }
    juce::Rectangle<int> pressStrip() const override { return strip(18); }
    void showValueHelp() override { editor.showHelp(combinedText, helpText); }

private:
    void updateValueTexts();
    juce::Rectangle<int> strip(int height) const;

    juce::String moduleText, paramText, combinedText, helpText;
    int destinationModule = 255;
    int destinationParam = 255;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MVEParamDestinationSelector)
};
