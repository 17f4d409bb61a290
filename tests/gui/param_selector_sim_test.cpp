// The choice controls in the real editor against the simulated synthesizer: a module's type tab
// opens its grouped menu and a choice changes the type; stale choices push nothing.
#include "schema/metapatch.h"
#include "editor/editor_undo.h"
#include "editor/editor_view_hosting.h"
#include "tests/gui/editor_window_fixture.h"
#include "views/advanced_view.h"
#include "views/param_selector.h"

#include <gtest/gtest.h>

namespace {

[[maybe_unused]] const bool windowManagerAtoms = (ensureWindowManagerAtom(), true);

constexpr synth_metapatch_module_coords_t osc1 { osc, 0 };

bool isEdit(const LinkFixture::Sent& s)
{
    return !s.payload.empty() && s.payload[0] < 0x40;
}

class SelectorSimFixture : public EditorWindowFixture {
public:
    MVEParamSelector* typeTab(synth_metapatch_module_coords_t c)
    {
        return dynamic_cast<MVEParamSelector*>(editor->viewHosting().advancedView().getModule(c).controlForParam(0));
    }
    uint8_t firstByte(synth_metapatch_module_coords_t c)
    {
        return synth_metapatch_slot_bytes(editor->currentPatch().modules, c)[0];
    }
    // Clicks the control's strip and waits for the menu window.
    juce::Component* clickOpen(juce::Component& control, juce::Point<int> local)
    {
        const auto p = harness.window.getLocalPoint(&control, local).toFloat();
        harness.move(p, time += 100);
        harness.press(p, time += 10);
        harness.release(p, time += 10);
        waitFor([] { return topMenu() != nullptr; });
        return topMenu();
    }
};

} // namespace

TEST_F(SelectorSimFixture, TypeTabChoiceSendsOneEditAndRebuildsTheModule)
{
    auto* tab = typeTab(osc1);
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(tab->isModuleType());
    ASSERT_NE(firstByte(osc1), 0);
    juce::Component::SafePointer<juce::Component> before(tab);

    auto* menu = clickOpen(*tab, { 20, 9 });
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(tab->isPressed());
    clearSent();
    menu->keyPressed(juce::KeyPress(juce::KeyPress::downKey)); // the first entry, the empty type
    menu->keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
    ASSERT_TRUE(waitFor([&] { return sim.patchModules()[synth_metapatch_access_section_index[osc]] == 0; }));
    pump(100);
    EXPECT_EQ(firstByte(osc1), 0);
    EXPECT_EQ(countSent(isEdit), 1u);
    EXPECT_EQ(before, nullptr); // the module was rebuilt with the new type's controls
    editor->undoHistory().undo();
    ASSERT_TRUE(waitFor([&] { return firstByte(osc1) != 0; }));
}

TEST_F(SelectorSimFixture, CurrentValueAndStaleChoicesPushNothing)
{
    auto* tab = typeTab(osc1);
    ASSERT_NE(tab, nullptr);
    const uint8_t type = firstByte(osc1);
    clearSent();
    tab->buildPressMenu();
    tab->handleMenuResult(0x100 | type);
    tab->handleMenuResult(0x100 | 127); // no such type
    pump(200);
    EXPECT_EQ(countSent(isEdit), 0u);

    // The panel changes the type while the menu is open: the old tab goes, the choice does nothing.
    auto* menu = clickOpen(*tab, { 20, 9 });
    ASSERT_NE(menu, nullptr);
    const uint8_t other = type == 3 ? 4 : 3;
    ASSERT_TRUE(MVESimulatedSynth::instance().withPeer(
        [&](synth_peer& p) { return p.remote().panel_change_type(synth_metapatch_module_index(osc1), other); }));
    ASSERT_TRUE(waitFor([&] { return firstByte(osc1) == other; }));
    pump(100);
    const auto modules = sim.patchModules();
    clearSent();
    menu->keyPressed(juce::KeyPress(juce::KeyPress::downKey));
    menu->keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
    pump(300);
    EXPECT_EQ(firstByte(osc1), other);
    EXPECT_EQ(sim.patchModules(), modules);
    EXPECT_EQ(countSent(isEdit), 0u);
}
