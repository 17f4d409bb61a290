#pragma once
#include "views/param_component.h"

#include <optional>

// Edits a mapping's destination, stored in two bytes (destination module, then the position in
// that module type's destination list), shown as one "module > parameter" text. It is made for
// the destination-module parameter and stands for the next one as well.
class MVEParamDestinationSelector : public MVEParamComponent {
public:
    MVEParamDestinationSelector(MVEEditor& editor, synth_metapatch_param_coords_t coords,
                                const synth_metapatch_param_t& param);

    // Index 1 is the destination module, index 2 the position.
    void update(unsigned char value, int paramIndex) override;
    // A set of the destination position, the byte after this control's own.
    void pushSetParamTransaction2(unsigned char value);

    // The context menu: "Go to" the destination module, no "Reset".
    static constexpr int goToItemId = 1;
    juce::PopupMenu buildMenu() override;
    // Context items, and the destination menu's choices (0x10000 | module << 8 | position).
    void handleMenuResult(int result) override;
    juce::PopupMenu buildDestinationMenu();

    const juce::String& getModuleText() const { return moduleText; }
    const juce::String& getParamText() const { return paramText; }
    const juce::String& getText() const { return combinedText; }
    bool isValueValid() const { return valid; }

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseMove(const juce::MouseEvent& e) override;
    void mouseEnter(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void updateHoverOnControl(juce::Point<int> p, bool force);

protected:
    void cancelGesture() override;

private:
    void updateValueTexts();
    juce::Rectangle<int> strip(int height) const;

    juce::String moduleText, paramText, combinedText, helpText;
    int destinationModule = 255;
    int destinationParam = 255;
    bool pressed = false;
    bool overStrip = false;
    bool valid = false;
    bool menuOpen = false;
    int openedPatchNumber = -1;
    std::optional<synth_metapatch_module_coords_t> goToTarget;
    juce::Path arrow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MVEParamDestinationSelector)
};
