#pragma once
#include "link/core/snapshot_activity.h"
#include "views/deferred_repaint.h"
#include "views/param_menu_box.h"
#include "views/text_image.h"

#include <optional>

// Picks one of a type's named values from a grouped popup menu. It doubles as the module-type tab
// under a typed module's title bar, and a source selector lights up with its source's activity.
class MVEParamSelector : public MVEParamMenuBox, private MVEDeferredRepaints::Client {
public:
    MVEParamSelector(MVEEditor& editor, synth_metapatch_param_coords_t coords, const synth_metapatch_param_t& param);
    ~MVEParamSelector() override;

    void update(unsigned char value, int paramIndex) override;
    void moduleFocusDidChange(bool focused) override;
    void clearFeedback() override;
    void updateFeedbackWithSnapshot(const synth_patch_snapshot_t& snapshot) override;
    FeedbackInterest feedbackInterest() const override
    {
        return sources == synth_patch_activity_none ? FeedbackInterest::none : FeedbackInterest::everyAnswer;
    }

    // The context menu: "Reset", and "Go to" the modulator or matrix a source value comes from.
    static constexpr int goToItemId = 2;
    juce::PopupMenu buildMenu() override;
    // Context items, and the value menu's choices (0x100 | order).
    void handleMenuResult(int result) override;
    // The value menu, as a press opens it.
    juce::PopupMenu buildPressMenu() override;

    const juce::String& getText() const { return text; }
    bool isLit() const { return lit; }
    float getFeedbackAmount() const { return amount; }
    bool isModuleType() const { return moduleType; }
    bool isRepaintPending() const { return isDeferredRepaintPending(); }
    bool showsLongNames() const { return longNames; }

    void paint(juce::Graphics& g) override;
    void paintModuleType(juce::Graphics& g);

protected:
    bool opensPressMenu() const override { return param.type != nullptr; }
    juce::Rectangle<int> helpStrip() const override;
    juce::Rectangle<int> pressStrip() const override;
    void showValueHelp() override;
    // Repaints within 30 ms, once however often it is asked meanwhile.
    void requestRepaint() override;

private:
    void deferredRepaint() override { repaint(); }
    void updateValueText();
    // The module a source value comes from, for "Go to".
    std::optional<synth_metapatch_module_coords_t> sourceModule() const;

    juce::String text;
    // The value's text of a selector showing activity, which repaints with every answer.
    MVETextImage valueTextImage;
    juce::Font valueFont { 0.0f }; // at the box's text size, made again when that changes
    float amount = 0.0f;
    int value = 0;
    const bool moduleType;
    // Which activity the selector shows, fixed by its value type's role.
    const synth_patch_activity_kind_t sources;
    const bool longNames;
    bool lit = false;
    bool focused = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MVEParamSelector)
};
