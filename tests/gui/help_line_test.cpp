// The status bar's help line on the real editor: a control deleted by a rebuild of its module
// while the mouse is over it takes its name out of the help line.
#include "schema/metapatch.h"
#include "editor/editor_status_bar.h"
#include "editor/editor_view_hosting.h"
#include "tests/gui/editor_window_fixture.h"
#include "views/advanced_view.h"
#include "views/module_component.h"
#include "views/param_knob.h"

#include <gtest/gtest.h>

namespace {

[[maybe_unused]] const bool windowManagerAtoms = (ensureWindowManagerAtom(), true);

} // namespace

TEST_F(EditorWindowFixture, ARebuildClearsTheHelpOfTheControlItDeleted)
{
    const synth_metapatch_module_coords_t osc1 { osc, 0 };
    auto& module = editor->viewHosting().advancedView().getModule(osc1);
    auto* control = MVETest::findChild<MVEParamKnob>(module, [](auto& k) { return k.isShowing(); });
    ASSERT_NE(control, nullptr);
    const auto name = control->getTitle();
    const auto centre = harness.window.getLocalPoint(control, control->getLocalBounds().getCentre()).toFloat();
    harness.move(centre.translated(0, 1), time += 100);
    harness.move(centre, time += 100);
    ASSERT_TRUE(waitFor([&] { return editor->status().shownTitle() == name; })) << editor->status().shownTitle() << " " << name;

    const uint8_t type = *synth_patch_param(editor->currentPatch().modules, { osc, 0, 0 });
    ASSERT_TRUE(sim.panelChangeType(synth_metapatch.module_index[osc][0], uint8_t(type == 1 ? 2 : 1)));
    ASSERT_TRUE(waitFor([&] { return *synth_patch_param(editor->currentPatch().modules, { osc, 0, 0 }) != type; }));
    pump(100);
    // Empty, unless a new control under the mouse names itself.
    const auto* hovered = MVETest::findChild<MVEParamComponent>(module, [](auto& c) { return c.isHovered(); });
    EXPECT_EQ(editor->status().shownTitle(), hovered != nullptr ? hovered->getTitle() : juce::String());
}
