// The help line follows the hover of every component that names itself there, through the
// window's mouse events on a recording editor.
#include "schema/metapatch.h"
#include "tests/gui/control_harness.h"
#include "tests/gui/fake_editor.h"
#include "views/label_component.h"
#include "views/meters.h"
#include "views/module_component.h"
#include "views/param_component.h"
#include "views/scope.h"
#include "views/signal.h"
#include "views/text_button.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

constexpr synth_metapatch_param_coords_t volume { general, 0, 0 };

// One kind of component: made on the editor with its help set, and the title it shows.
struct Kind {
    const char* name;
    std::function<std::unique_ptr<juce::Component>(RecordingEditor&)> make;
    const char* title;
};

template <typename T>
std::unique_ptr<juce::Component> helped(std::unique_ptr<T> c)
{
    c->setHelp("Help", "text");
    return c;
}

} // namespace

// Entering an enabled component shows its help; leaving hides it, also when the component was
// disabled meanwhile; a disabled one shows nothing, and hides nothing on leaving, so that the
// help or message another put in the line stays.
TEST(HoverHelp, FollowsTheHoverOfAnEnabledComponentOnly)
{
    const Kind kinds[] = {
        { "text button", [](RecordingEditor& e) { return helped(std::make_unique<MVETextButton>(e)); }, "Help" },
        { "label", [](RecordingEditor& e) { return helped(std::make_unique<MVELabelComponent>(e)); }, "Help" },
        { "value meter", [](RecordingEditor& e) { return helped(std::make_unique<MVEValueMeterComponent>(e)); }, "Help" },
        { "load box", [](RecordingEditor& e) -> std::unique_ptr<juce::Component> { return std::make_unique<MVECPULoadComponent>(e); },
          "Patch load" },
        { "signal box",
          [](RecordingEditor& e) { return helped(std::make_unique<MVESignalComponent::ModuleComponent>(e, synth_metapatch_module_coords_t { osc, 0 })); },
          "Help" },
        { "parameter",
          [](RecordingEditor& e) -> std::unique_ptr<juce::Component> {
              return std::make_unique<MVEParamComponent>(e, volume, *synth_metapatch_param(e.patch.modules, volume));
          },
          "Volume" },
    };
    struct Step {
        const char* name;
        bool enabledOnEntry, enabledOnExit;
        int hides; // calls that hide the help line
    };
    const Step steps[] = {
        { "enabled throughout", true, true, 1 },
        { "disabled while hovered", true, false, 1 },
        { "disabled throughout", false, false, 0 },
    };
    ControlHarness harness;
    int t = 0;
    for (const auto& kind : kinds)
        for (const auto& step : steps) {
            SCOPED_TRACE(juce::String(kind.name) + ", " + step.name);
            RecordingEditor editor;
            auto component = kind.make(editor);
            harness.add(*component, { 10, 10, 60, 30 });
            component->setEnabled(step.enabledOnEntry);
            harness.move({ 200, 150 }, t += 1000);
            harness.move({ 30, 20 }, t += 10);
            EXPECT_EQ(editor.lastHelp(), step.enabledOnEntry ? kind.title : "");
            EXPECT_EQ(editor.count(RecordingEditor::Call::help), step.enabledOnEntry ? 1 : 0);
            component->setEnabled(step.enabledOnExit);
            harness.move({ 200, 150 }, t += 10);
            EXPECT_EQ(editor.lastHelp(), "");
            EXPECT_EQ(editor.count(RecordingEditor::Call::hideHelp), step.hides);
            harness.window.removeChildComponent(component.get());
        }
}

// A title bar hides its help before its menu opens, and the menu's later exit hides nothing more.
TEST(HoverHelp, ATitleBarHidesItsHelpBeforeItsMenu)
{
    ControlHarness harness;
    RecordingEditor editor;
    MVEModuleComponent module(editor, { osc, 0 });
    harness.add(module, { 10, 10, 200, 150 });
    module.updateTitlebar();
    auto& titlebar = module.getTitlebar();
    const auto centre = harness.window.getLocalPoint(&titlebar, titlebar.getLocalBounds().getCentre()).toFloat();
    harness.move(centre.translated(0, 1), 0);
    harness.move(centre, 10);
    EXPECT_TRUE(titlebar.isHovered());
    EXPECT_EQ(editor.lastHelp(), titlebar.getHelpTitle());
    harness.rightPress(centre, 20);
    harness.release(centre, 30);
    MVETest::pumpFor(std::chrono::milliseconds(100));
    EXPECT_FALSE(titlebar.isHovered());
    EXPECT_EQ(editor.count(RecordingEditor::Call::hideHelp), 1);
    juce::PopupMenu::dismissAllActiveMenus();
    MVETest::pumpFor(std::chrono::milliseconds(50));
    harness.window.removeChildComponent(&module);
}
