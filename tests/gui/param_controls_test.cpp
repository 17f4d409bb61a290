// Spinner, checkbox and switch box on a recording editor; a real context menu.
#include "schema/metapatch.h"
#include "tests/gui/control_harness.h"
#include "tests/gui/fake_editor.h"
#include "views/param_checkbox.h"
#include "views/param_knob.h"
#include "views/param_spinner.h"
#include "views/param_switchbox.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr synth_metapatch_param_coords_t arpRepeats { general, 5, 4 };  // integer 1..8
constexpr synth_metapatch_param_coords_t tuneAll { general, 0, 7 };     // boolean
constexpr synth_metapatch_param_coords_t fxBus { fx, 0, 1 };            // "Main" / "Aux"
const juce::Rectangle<int> spinnerBounds { 10, 10, 60, 24 };
const juce::Point<float> spinnerText { 30, 22 }, spinnerUp { 55, 18 };

// Holds what every control test needs. Each test builds its controls through make(), drives them
// with the harness and reads the outcome from the editor's recorded calls and its patch. The
// harness takes event times, and time lets a looping test keep them rising from one gesture to the
// next.
struct ControlsFixture : ::testing::Test {
    ControlsFixture()
    {
        synth_metapatch_slot_bytes(editor.patch.modules, fxBus.module_coords())[0] = 1;  // an effect with a bus
    }
    template <typename Control>
    std::unique_ptr<Control> make(synth_metapatch_param_coords_t c, unsigned char start, juce::Rectangle<int> bounds)
    {
        *synth_patch_param(editor.patch.modules, c) = start;
        // The parameter's description is looked up against the patch's modules, so the slot's
        // bytes, such as the effect type set in the constructor, must be in place before a control
        // is made.
        auto control = std::make_unique<Control>(editor, c, *synth_metapatch_param(editor.patch.modules, c));
        control->update(start, c.param);
        harness.add(*control, bounds);
        return control;
    }
    int pushes() const { return editor.count(RecordingEditor::Call::push); }

    RecordingEditor editor;
    ControlHarness harness;
    int time = 0;
};

} // namespace

TEST_F(ControlsFixture, SpinnerArrowStepsAtOnceThenAcceleratesAndStopsAtItsMaximumAndOnRelease)
{
    // From 1 to 8 takes seven steps: one on the press, one between 550 and 850 ms later, and five
    // more at shortening intervals.
    auto spinner = make<MVEParamSpinner>(arpRepeats, 1, spinnerBounds);
    harness.move(spinnerUp, 0);
    harness.press(spinnerUp, 10);
    EXPECT_EQ(spinner->getValue(), 2);
    MVETest::pumpFor(std::chrono::milliseconds(550));
    EXPECT_EQ(pushes(), 1);
    EXPECT_TRUE(MVETest::pumpUntil([&] { return pushes() == 2; }, std::chrono::milliseconds(300)));
    // 900, 1150, 1500, 1600, 1700 ms: at 8, the maximum, later steps push nothing.
    EXPECT_TRUE(MVETest::pumpUntil([&] { return spinner->getValue() == 8; }, std::chrono::milliseconds(1500)));
    // The arrow is still held here, so a step past 8 that pushed anything would raise the count
    // above 7.
    MVETest::pumpFor(std::chrono::milliseconds(400));
    EXPECT_EQ(pushes(), 7);
    EXPECT_EQ(editor.edits(), "set 2, set 3, set 4, set 5, set 6, set 7, set 8");
    harness.release(spinnerUp, 3000);

    // The 800 ms wait below goes beyond the 550 ms that a held arrow waits before repeating, so a
    // repeat that survived the release would take the value past 4.
    spinner->update(3, arpRepeats.param);
    harness.press(spinnerUp, 4000);
    harness.release(spinnerUp, 4050);
    MVETest::pumpFor(std::chrono::milliseconds(800));
    EXPECT_EQ(spinner->getValue(), 4);
}

TEST_F(ControlsFixture, SpinnerDragOfASmallRangeStepsOncePerTenPixelsBothWays)
{
    // Steps are whole tens of pixels cut towards zero, and dragging down lowers the value: 25 px
    // down from 4 gives 2, while 19 px up gives only 5 and 20 px up gives 6.
    const std::pair<float, int> cases[] = { { 9, 4 }, { 10, 3 }, { 25, 2 }, { -9, 4 }, { -10, 5 }, { -19, 5 }, { -20, 6 } };
    for (auto [dy, expected] : cases) {
        SCOPED_TRACE(dy);
        editor.calls.clear();
        auto spinner = make<MVEParamSpinner>(arpRepeats, 4, spinnerBounds);
        // A second between gestures keeps this press from pairing with the previous case's into a
        // double click.
        harness.move(spinnerText, time += 1000);
        harness.press(spinnerText, time += 10);
        harness.drag(spinnerText.translated(0, dy), time += 10);
        EXPECT_EQ(spinner->getValue(), expected);
        harness.release(spinnerText.translated(0, dy), time += 10);
        // The whole distance arrives in one drag event, so even two steps make one push: 20 px up
        // records "set 6, on, off". Under ten pixels, nothing at all is recorded.
        EXPECT_EQ(editor.edits(), expected == 4 ? "" : "set " + juce::String(expected) + ", on, off");
    }
}

TEST_F(ControlsFixture, TwoStateControlsToggleOnReleaseInsideOnly)
{
    struct Case {
        const char* name;
        bool switchbox;
        bool releaseInside;
    };
    const Case cases[] = {
        { "checkbox, inside", false, true },
        { "checkbox, dragged off", false, false },
        { "switch box, inside", true, true },
        { "switch box, dragged off", true, false },
    };
    const juce::Rectangle<int> bounds { 10, 10, 60, 40 };
    const juce::Point<float> inside { 40, 30 }, outside { 200, 150 };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        editor.calls.clear();
        // make() writes 0 into the patch for each case, so the 1 left by an earlier toggle cannot
        // make a later case pass.
        std::unique_ptr<MVEParamComponent> control;
        if (c.switchbox)
            control = make<MVEParamSwitchbox>(fxBus, 0, bounds);
        else
            control = make<MVEParamCheckbox>(tuneAll, 0, bounds);
        harness.move(inside, time += 1000);
        harness.press(inside, time += 10);
        if (auto* box = dynamic_cast<MVEParamSwitchbox*>(control.get())) {
            EXPECT_EQ(box->getShownText(), "AUX");  // previews the value a release sets
        }
        const auto at = c.releaseInside ? inside : outside;
        harness.drag(at, time += 10);
        harness.release(at, time += 10);
        EXPECT_EQ(editor.edits(), c.releaseInside ? "set 1" : "");
        // The patch is read as well as the call list, so a release outside must leave the stored
        // byte at 0.
        EXPECT_EQ(*synth_patch_param(editor.patch.modules, control->getCoords()), c.releaseInside ? 1 : 0);
    }
}

TEST_F(ControlsFixture, SwitchboxStripNamesTheCurrentValue)
{
    // The box spans y 10 to 50. Its strip takes in y 30 but neither 14 nor 47, and only over the
    // strip does the help include the value.
    auto box = make<MVEParamSwitchbox>(fxBus, 0, { 10, 10, 60, 40 });
    harness.move({ 40, 14 }, 0);  // margin above the strip
    EXPECT_EQ(editor.lastHelp(), "Bus");
    harness.move({ 40, 30 }, 10);
    EXPECT_EQ(editor.lastHelp(), "Main bus");
    harness.press({ 40, 30 }, 20);
    harness.release({ 40, 30 }, 30);
    // No move follows the release, so the toggle itself must refresh the help line.
    EXPECT_EQ(editor.lastHelp(), "Aux bus");
    harness.move({ 40, 47 }, 40);
    EXPECT_EQ(editor.lastHelp(), "Bus");
}

TEST_F(ControlsFixture, RightClickMenuChosenWithTheKeyboardResets)
{
    auto spinner = make<MVEParamSpinner>(arpRepeats, 5, spinnerBounds);
    harness.move(spinnerText, 0);
    harness.rightPress(spinnerText, 10);
    harness.release(spinnerText, 20);
    juce::Component* menu = nullptr;
    // The menu is a desktop window of its own, outside the harness window, and opens
    // asynchronously, so the desktop's components are searched until it shows.
    ASSERT_TRUE(MVETest::pumpUntil([&] {
        for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
            if (auto* c = juce::Desktop::getInstance().getComponent(i); c->getName() == "menu" && c->isShowing())
                menu = c;
        return menu != nullptr;
    }));
    EXPECT_EQ(editor.lastHelp(), "");  // the menu hid the help
    menu->keyPressed(juce::KeyPress(juce::KeyPress::downKey));
    menu->keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
    // The menu's result also arrives through the message loop, so the reset has to be waited for.
    EXPECT_TRUE(MVETest::pumpUntil([&] { return editor.edits() == "reset"; }));
    EXPECT_EQ(spinner->getValue(), 1);
}

// Ctrl+wheel steps a spinner by one within its range as one run of edits, ended by a pause; the
// plain wheel goes on to the viewport around it.
TEST_F(ControlsFixture, SpinnerStepsByCtrlWheelAndLeavesThePlainWheelToItsViewport)
{
    // Starting one below the maximum lets the first notch reach 8 and the second meet the limit.
    auto spinner = make<MVEParamSpinner>(arpRepeats, 7, spinnerBounds);
    auto& viewport = harness.addInViewport(*spinner, spinnerBounds);
    harness.move(spinnerText, 0);
    const juce::ModifierKeys ctrl { juce::ModifierKeys::ctrlModifier };
    harness.wheel(spinnerText, 1, 10, ctrl);
    harness.wheel(spinnerText, 1, 20, ctrl); // at 8, the maximum: nothing more
    harness.wheel(spinnerText, -1, 30, ctrl);
    EXPECT_EQ(spinner->getValue(), 7);
    EXPECT_EQ(viewport.getViewPositionY(), 0);
    // The pause closes the run: "on" follows its first push, and "off" comes only once the wheel
    // has rested.
    MVETest::pumpFor(std::chrono::milliseconds(600));
    EXPECT_EQ(editor.edits(), "set 8, on, set 7, off");

    harness.wheel(spinnerText, -3, 2000);
    EXPECT_GT(viewport.getViewPositionY(), 0);
    EXPECT_EQ(editor.edits(), "set 8, on, set 7, off");
}
