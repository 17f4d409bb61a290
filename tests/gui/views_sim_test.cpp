// The advanced view in the real editor against the simulated synthesizer: first layout, resize
// bursts, rebuilds from panel edits and undo, a module menu open across a rebuild, a drag, the
// mouse kept from the view while the editor is disabled.
#include "editor/editor_view_container.h"
#include "editor/editor_undo.h"
#include "editor/editor_view_hosting.h"
#include "patch/slots.h"
#include "schema/metapatch.h"
#include "tests/gui/control_harness.h"
#include "tests/gui/livelink_fixture.h"
#include "views/advanced_view.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace {

[[maybe_unused]] const bool windowManagerAtoms = (ensureWindowManagerAtom(), true);

constexpr synth_metapatch_module_coords_t osc1 { osc, 0 }, osc2 { osc, 1 }, osc3 { osc, 2 };

struct ResizeCounter : juce::ComponentListener {
    void componentMovedOrResized(juce::Component&, bool, bool wasResized) override { count += wasResized ? 1 : 0; }
    int count = 0;
};

class ViewSimFixture : public LinkFixture {
public:
    void SetUp() override
    {
        LinkFixture::SetUp();
        harness.window.setBounds(0, 0, 1300, 720);
        harness.add(*editor, { 0, 0, 1250, 690 });
    }
    void TearDown() override
    {
        harness.window.removeAllChildren();
        LinkFixture::TearDown();
    }
    MVEAdvancedViewComponent& view() { return editor->viewHosting().advancedView(); }
    MVEModuleComponent& module(synth_metapatch_module_coords_t c) { return view().getModule(c); }
    // The first control of every module: a rebuild deletes it.
    using Controls = std::map<uint8_t, juce::Component::SafePointer<juce::Component>>;
    Controls firstControls()
    {
        Controls result;
        for (uint8_t i = 0; i < synth_metapatch_slot_count; ++i) {
            const auto& controls = module(synth_metapatch_module_coords(i)).getControls();
            EXPECT_FALSE(controls.empty());
            result[i] = controls.empty() ? nullptr : controls.front().get();
        }
        return result;
    }
    static std::vector<uint8_t> rebuiltSince(const Controls& before)
    {
        std::vector<uint8_t> rebuilt;
        for (const auto& [index, control] : before)
            if (control == nullptr)
                rebuilt.push_back(index);
        return rebuilt;
    }
    static bool panelChangeType(synth_metapatch_module_coords_t c, uint8_t type)
    {
        return MVESimulatedSynth::instance().withPeer(
            [&](synth_peer& p) { return p.remote().panel_change_type(synth_metapatch_module_index(c), type); });
    }
    juce::Point<float> inWindow(juce::Component& c, juce::Point<int> local)
    {
        return harness.window.getLocalPoint(&c, local).toFloat();
    }
    uint8_t firstByte(synth_metapatch_module_coords_t c)
    {
        return synth_metapatch_slot_bytes(editor->currentPatch().modules, c)[0];
    }

    ControlHarness harness;
    int time = 0;
};

} // namespace

TEST_F(ViewSimFixture, PatchReceivedBeforeTheFirstLayoutTimerShowsFullWidthControls)
{
    startReady();
    auto& m = module(osc1);
    ASSERT_GT(m.getControls().size(), 1u);
    EXPECT_EQ(editor->viewHosting().container().getBounds(), juce::Rectangle<int>(194, 0, 1056, 666));
    EXPECT_EQ(m.getControls()[1]->getWidth(), (263 - 8) / 4);

    ResizeCounter counter;
    editor->viewHosting().container().addComponentListener(&counter);
    for (int width : { 1260, 1270, 1280 }) {
        editor->setSize(width, 690);
        pump(50);
    }
    EXPECT_EQ(counter.count, 0);
    EXPECT_TRUE(waitFor([&] { return counter.count > 0; }, 1000));
    pump(300);
    EXPECT_EQ(counter.count, 1);
    EXPECT_EQ(editor->viewHosting().container().getWidth(), 1280 - 194);
    editor->viewHosting().container().removeComponentListener(&counter);
}

TEST_F(ViewSimFixture, PanelEditsAndUndoRebuildOnlyModulesWhoseTypeChanged)
{
    startReady();
    auto before = firstControls();

    // A value edit on the panel refreshes: no control is made again.
    sim.panelEdit(synth_metapatch_module_index(osc1), 2, { 77 });
    ASSERT_TRUE(waitFor([&] { return *synth_patch_param(editor->currentPatch().modules, { osc, 0, 2 }) == 77; }));
    pump(100);
    EXPECT_TRUE(rebuiltSince(before).empty());

    // A type change rebuilds that module alone; the module below follows its new height.
    const uint8_t type = firstByte(osc2) == 3 ? 4 : 3;
    ASSERT_TRUE(panelChangeType(osc2, type));
    ASSERT_TRUE(waitFor([&] { return firstByte(osc2) == type; }));
    pump(100);
    EXPECT_EQ(rebuiltSince(before), std::vector<uint8_t>({ synth_metapatch_module_index(osc2) }));
    EXPECT_EQ(module(osc3).getY(), module(osc2).getBottom());
    EXPECT_EQ(module(osc2).getTitlebar().getTitleText(), MVESchemaText(module(osc2).module()->name));

    // Undo takes back both edits; only the module whose type comes back is rebuilt.
    before = firstControls();
    editor->undoHistory().undo();
    pump(100);
    if (firstByte(osc2) == type)
        editor->undoHistory().undo();
    ASSERT_TRUE(waitFor([&] { return firstByte(osc2) != type; }));
    pump(100);
    EXPECT_EQ(rebuiltSince(before), std::vector<uint8_t>({ synth_metapatch_module_index(osc2) }));
}

TEST_F(ViewSimFixture, MenuChoiceAfterItsModuleWasRebuiltDoesNothing)
{
    startReady();
    auto& title = module(osc1).getTitlebar();
    const auto p = inWindow(title, { 60, 10 });
    harness.move(p, time += 100);
    harness.rightPress(p, time += 10);
    harness.release(p, time += 10);
    juce::Component* menu = nullptr;
    ASSERT_TRUE(waitFor([&] {
        for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
            if (auto* c = juce::Desktop::getInstance().getComponent(i); c != nullptr && c->getName() == "menu")
                menu = c;
        return menu != nullptr;
    }));

    // The panel changes the type under the open menu; then Reset is chosen.
    const uint8_t type = firstByte(osc1) == 3 ? 4 : 3;
    ASSERT_TRUE(panelChangeType(osc1, type));
    ASSERT_TRUE(waitFor([&] { return firstByte(osc1) == type; }));
    pump(100);  // the panel edit's change set goes out
    const auto modules = sim.patchModules();
    clearSent();
    menu->keyPressed(juce::KeyPress(juce::KeyPress::upKey));  // the last item, "Reset"
    menu->keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
    pump(300);
    EXPECT_EQ(firstByte(osc1), type);
    EXPECT_EQ(sim.patchModules(), modules);
    EXPECT_EQ(countSent([](const Sent& s) { return !s.payload.empty() && s.payload[0] < 0x40; }), 0u);
}

// The editor disables itself while it waits for the synthesizer; its view container then keeps
// clicks and drags from the view, whose own components would still take them.
TEST_F(ViewSimFixture, DisabledEditorKeepsTheMouseFromTheView)
{
    startReady();
    // Narrower than the four columns, so that a drag on a column's background scrolls sideways.
    editor->setSize(800, 690);
    ASSERT_TRUE(waitFor([&] { return editor->viewHosting().container().getWidth() == 800 - 194; }));
    auto& title = module(osc2).getTitlebar();
    auto& column = view().getColumn(osc);
    const auto onTitle = inWindow(title, title.getLocalBounds().getCentre());
    const auto onBackground = inWindow(column, { column.getWidth() / 2, 420 });
    const auto clickAndDrag = [&] {
        harness.move(onTitle, time += 100);
        harness.press(onTitle, time += 10);
        harness.release(onTitle, time += 10);
        harness.move(onBackground, time += 100);
        harness.press(onBackground, time += 10);
        harness.drag(onBackground.translated(-20, 0), time += 10);
        harness.drag(onBackground.translated(-100, 0), time += 10);
        harness.release(onBackground.translated(-100, 0), time += 10);
        pump(50);
    };
    ASSERT_FALSE(module(osc2).isFocused());

    editor->setEnabled(false);
    clickAndDrag();
    EXPECT_FALSE(module(osc2).isFocused());
    EXPECT_EQ(view().getViewport().getViewPositionX(), 0);

    editor->setEnabled(true);
    clickAndDrag();
    EXPECT_TRUE(module(osc2).isFocused());
    EXPECT_GT(view().getViewport().getViewPositionX(), 0);
}
