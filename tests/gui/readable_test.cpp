// Text of empty slots stays readable in every appearance mode and tint: the contrast of each
// faded header, "None" type tab and unlit shortcut to its background, measured on the pixels the
// real view draws (at twice the size, so glyph strokes have fully covered pixels).
#include "look/lookandfeel.h"
#include "schema/metapatch.h"
#include "tests/gui/control_harness.h"
#include "tests/gui/fake_editor.h"
#include "tests/gui/gui_test_support.h"
#include "views/advanced_view.h"
#include "views/layout.h"
#include "views/text_button.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// The contrast of the ink in an area of a component to the area's background: the background is
// the commonest pixel colour, the ink the pixel that differs most from it.
double inkContrast(juce::Component& component, juce::Rectangle<int> area)
{
    const auto image = component.createComponentSnapshot(area, true, 2.0f);
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readOnly);
    std::map<juce::uint32, int> counts;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            ++counts[pixels.getPixelColour(x, y).getARGB()];
    const auto background = juce::Colour(std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                                             return a.second < b.second;
                                         })->first);
    double best = 1.0;
    for (const auto& [argb, count] : counts)
        best = std::max(best, MVETest::contrastRatio(juce::Colour(argb), background));
    return best;
}

const char* const modeNames[] = { "light", "dark", "high-contrast light", "high-contrast dark" };
const char* const tintNames[] = { "grey", "red", "orange", "yellow", "green", "teal", "blue", "violet", "pink" };

} // namespace

TEST(Readable, EmptySlotTextHasThreeToOneContrastInEveryModeAndTint)
{
    ControlHarness harness;
    RecordingEditor editor;
    MVEAdvancedViewComponent view { editor };
    harness.window.setBounds(0, 0, 1100, 700);
    harness.add(view, { 0, 0, 1056, 666 });
    synth_patch_update_t whole;
    whole.update_all();
    view.patchDidUpdate(whole);

    const synth_metapatch_module_coords_t osc2 { osc, 1 };
    auto& slot = view.getModule(osc2);
    ASSERT_TRUE(slot.isDimmed());
    auto* tab = slot.controlForParam(0);
    ASSERT_NE(tab, nullptr);
    MVEModuleComponent* mapping = nullptr;
    for (const auto& m : view.getColumn(mappings).getModules())
        if (mapping == nullptr && m->isDimmed())
            mapping = m.get();
    ASSERT_NE(mapping, nullptr);
    auto& shortcut = *view.getColumn(osc).getButtons()[1];
    ASSERT_TRUE(shortcut.isUnlit());

    // Where each text sits: the title bars, the tab's strip (inside its rounded edges), the button.
    const auto titlebar = juce::Rectangle<int>(0, 0, slot.getWidth(), MVELayout::titlebarHeight);
    const auto strip = tab->getBounds().withHeight(18).reduced(5, 2);
    const struct {
        const char* name;
        juce::Component& component;
        juce::Rectangle<int> area;
    } texts[] = {
        { "empty slot title bar", slot, titlebar },
        { "\"None\" type tab", slot, strip },
        { "empty mapping title bar", *mapping, titlebar.withWidth(mapping->getWidth()) },
        { "unlit shortcut", shortcut, shortcut.getLocalBounds() },
    };

    for (uint32_t mode = 0; mode < 4; ++mode)
        for (uint32_t tint = 0; tint < 9; ++tint) {
            harness.lookAndFeel->setScheme({ MVEColourSchemeMode(mode), MVEColourSchemeColor(tint) });
            view.sendLookAndFeelChange();
            for (const auto& text : texts) {
                const double contrast = inkContrast(text.component, text.area);
                EXPECT_GE(contrast, 3.0) << text.name << ", " << modeNames[mode] << ", " << tintNames[tint];
            }
        }
}
