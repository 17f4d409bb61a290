#pragma once
#include "link/core/snapshot.h"
#include "schema/sources.h"
#include "views/hover_help.h"
#include "views/interfaces.h"
#include "views/text_image.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// A strip chart of one value source's level over the last snapshots: one pixel column per
// snapshot, newest at the right edge. It shows a chosen source or follows the focused modulator.
class MVEScopeComponent : public MVEHoverHelp<juce::Component> {
public:
    explicit MVEScopeComponent(MVEEditor& editor);

    void followFocus();
    void setValueSource(uint8_t source);

    void patchDidUpdate(const synth_patch_update_t& update);
    void moduleDidFocus(synth_metapatch_module_coords_t coords);
    void updateFeedbackWithSnapshot(const synth_patch_snapshot_t& snapshot);
    void clearFeedback();

    // The value-source menu's result: 0x100 | 0 follows focus, 0x100 | 1..46 shows that source.
    void handleMenuResult(int result);

    uint8_t valueSource() const { return source; }
    bool followsFocus() const { return following; }
    bool isBipolar() const { return bipolar; }
    const juce::String& getTitle() const { return title; }
    const std::vector<float>& history() const { return values; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent&) override;
    void lookAndFeelChanged() override { repaint(); }

private:
    // Past the last value source: nothing shown yet.
    static constexpr uint8_t noSource = synth_metapatch_value_source_count;

    void targetFocusedModuleOutput();
    void targetValueSource(uint8_t s);
    void updateTitle();
    void resetValues() { values.clear(); }
    void pushValue(float v);
    int toY(float v, int height) const;
    void showMenu();
    void paintTrace(juce::Graphics& g, int w, int h);

    MVEEditor& editor;
    juce::String title;
    std::vector<float> values; // newest first, at most `width` entries
    synth_metapatch_module_coords_t focused {0, 0};
    int width = 0;
    uint8_t source = noSource;
    bool following = false;
    bool bipolar = false;
    juce::Font titleFont;
    MVETextImage titleImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MVEScopeComponent)
};
