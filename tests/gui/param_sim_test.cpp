// Parameter controls on the real editor against the simulated synthesizer: undo steps of
// gestures, the flush of drag edits, panel edits during a drag and during an open menu.
#include "schema/format.h"
#include "editor/editor_undo.h"
#include "schema/metapatch.h"
#include "tests/gui/control_harness.h"
#include "tests/gui/livelink_fixture.h"
#include "views/param_checkbox.h"
#include "views/param_knob.h"
#include "views/param_switchbox.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The comma expression runs the call during static initialisation, ahead of the test bodies, and
// yields a bool only so that there is something to initialise.
[[maybe_unused]] const bool windowManagerAtoms = (ensureWindowManagerAtom(), true);

constexpr synth_metapatch_param_coords_t volume { general, 0, 0 };
constexpr synth_metapatch_param_coords_t tuneAll { general, 0, 7 };
constexpr synth_metapatch_param_coords_t fxBus { fx, 0, 1 };
// These are the centres of the bounds the tests pass to make(): { 20, 20, 62, 34 } gives (51, 37)
// and { 130, 20, 40, 34 } gives (150, 37). Change them together.
const juce::Point<float> knobCentre { 51, 37 }, checkboxCentre { 150, 37 };

// Stands in for the module component: hands every change of the live patch to the controls.
struct ControlsView : MVEEditorView {
    void updateFeedbackWithSnapshot(const synth_patch_snapshot_t&) override {}
    void clearFeedback() override {}
    void moduleDidFocus(synth_metapatch_module_coords_t) override {}
    void patchDidUpdate(const synth_patch_update_t&) override
    {
        // The update's details are ignored and every control is refreshed from the patch. The byte
        // is null when the module's present type has no such parameter, and that control then
        // keeps its old value.
        for (auto* control : controls)
            if (const unsigned char* byte = synth_patch_param(patch->modules, control->getCoords()))
                control->update(*byte, control->getCoords().param);
    }
    synth_patch_t* patch = nullptr;
    // Not owned. A control must be taken out before it is deleted while the view is attached, or
    // the next patch change calls into a dead object.
    std::vector<MVEParamComponent*> controls;
};

class ParamSimFixture : public LinkFixture {
public:
    void SetUp() override
    {
        LinkFixture::SetUp();
        startReady();
        view.patch = &editor->currentPatch();
        // Attached last, because patchDidUpdate dereferences view.patch.
        editor->setEditorView(&view);
    }
    void TearDown() override
    {
        // The view is detached first so that no patch change reaches controls that are being
        // deleted. The controls go next, before the base class tears down, as they were built on
        // its editor.
        editor->setEditorView(nullptr);
        knob.reset();
        checkbox.reset();
        LinkFixture::TearDown();
    }
    // Starts the control from the live patch byte, then registers it with the view so that it
    // follows later changes. The caller owns the control.
    template <typename Control>
    std::unique_ptr<Control> make(synth_metapatch_param_coords_t c, juce::Rectangle<int> bounds)
    {
        auto control = std::make_unique<Control>(*editor, c, *synth_metapatch_param(editor->currentPatch().modules, c));
        control->update(*synth_patch_param(editor->currentPatch().modules, c), c.param);
        harness.add(*control, bounds);
        view.controls.push_back(control.get());
        return control;
    }
    unsigned char live(synth_metapatch_param_coords_t c) { return *synth_patch_param(editor->currentPatch().modules, c); }
    // One drag event of 1 px downwards, then a few milliseconds of message loop.
    void dragStep(int i)
    {
        // `i` is the whole distance from the press point, not a step from the last event, so
        // callers count upwards to keep the drag moving.
        harness.drag(knobCentre.translated(0, static_cast<float>(i)), time += 5);
        pump(5);
    }
    void clickCheckbox()
    {
        // The gap of a second keeps two calls in a row from being taken as a double click.
        harness.move(checkboxCentre, time += 1000);
        harness.press(checkboxCentre, time += 10);
        harness.release(checkboxCentre, time += 10);
    }
    void forgetRemovedControl(MVEParamComponent* control) { std::erase(view.controls, control); }

    ControlHarness harness;
    ControlsView view;
    std::unique_ptr<MVEParamKnob> knob;
    std::unique_ptr<MVEParamCheckbox> checkbox;
    // Event time in milliseconds handed to the harness. It only moves forward and is separate from
    // the real time that pump() spends.
    int time = 0;
};

} // namespace

TEST_F(ParamSimFixture, ALongDragIsOneUndoStepFlushedAtMostOncePer30ms)
{
    knob = make<MVEParamKnob>(volume, { 20, 20, 62, 34 });
    const unsigned char start = live(volume);
    ASSERT_EQ(start, 127);
    clearSent();
    harness.move(knobCentre, time);
    harness.press(knobCentre, time += 10);
    for (int i = 1; i <= 60; ++i)
        dragStep(i);
    harness.release(knobCentre.translated(0, 60), time += 10);
    EXPECT_EQ(live(volume), 67);
    ASSERT_TRUE(waitFor([&] { return !sentWhere([](const Sent& m) { return m.payload.size() == 3 && m.payload[0] == 0; }).empty()
                                      && sim.patchModules()[0] == 67; }));
    const auto edits = sentWhere([](const Sent& m) { return m.payload.size() == 3 && m.payload[0] == 0 && m.payload[1] == 0; });
    ASSERT_GE(edits.size(), 2u);
    EXPECT_LT(edits.size(), 30u);
    for (size_t i = 1; i < edits.size(); ++i)
        EXPECT_GE(edits[i].ms - edits[i - 1].ms, 25.0) << "edit " << i;
    EXPECT_EQ(edits.back().payload[2], 67);

    editor->undoHistory().undo();
    EXPECT_EQ(live(volume), start);
    EXPECT_FALSE(editor->undoHistory().canUndo());
}

TEST_F(ParamSimFixture, APanelEditDuringADragMakesNoJumpAndShowsAfterRelease)
{
    knob = make<MVEParamKnob>(volume, { 20, 20, 62, 34 });
    harness.move(knobCentre, time);
    harness.press(knobCentre, time += 10);
    for (int i = 1; i <= 10; ++i)
        dragStep(i);
    sim.panelEdit(0, 0, { 5 });
    ASSERT_TRUE(waitFor([&] { return live(volume) == 5; }));
    pump(50);
    // The patch already holds 5, but the held knob stays at its dragged value, 127 - 10 = 117. It
    // takes up the patch's value only on release.
    EXPECT_EQ(knob->getValue(), 117);
    harness.release(knobCentre.translated(0, 10), time += 10);
    EXPECT_EQ(knob->getValue(), 5);
}

TEST_F(ParamSimFixture, GesturesEndTheirUndoStepHoweverTheyEnd)
{
    struct Case {
        const char* name;
        std::function<void(ParamSimFixture&)> end;
    };
    const Case cases[] = {
        { "released while the host is disabled",
          [](ParamSimFixture& f) {
              f.harness.window.setEnabled(false);
              f.harness.release(knobCentre.translated(0, 3), f.time += 10);
              f.harness.window.setEnabled(true);
          } },
        { "deleted mid-drag",
          [](ParamSimFixture& f) {
              f.forgetRemovedControl(f.knob.get());
              f.knob.reset();
          } },
        { "double click with a drag",
          [](ParamSimFixture& f) {
              f.harness.release(knobCentre.translated(0, 3), f.time += 10);
              f.harness.press(knobCentre, f.time += 100);
              f.dragStep(2);
              f.harness.release(knobCentre.translated(0, 2), f.time += 10);
          } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        SetUp();
        harness.window.removeAllChildren();
        view.controls.clear();
        knob = make<MVEParamKnob>(volume, { 20, 20, 62, 34 });
        checkbox = make<MVEParamCheckbox>(tuneAll, { 130, 20, 40, 34 });
        time += 2000;
        harness.move(knobCentre, time);
        harness.press(knobCentre, time += 10);
        for (int i = 1; i <= 3; ++i)
            dragStep(i);
        c.end(*this);
        const unsigned char knobAfter = live(volume);
        clickCheckbox();
        clickCheckbox();
        EXPECT_EQ(live(tuneAll), 0);
        editor->undoHistory().undo();
        EXPECT_EQ(live(tuneAll), 1) << "the second click is its own step";
        editor->undoHistory().undo();
        EXPECT_EQ(live(tuneAll), 0);
        EXPECT_EQ(live(volume), knobAfter) << "the first click is its own step";
    }
}

TEST_F(ParamSimFixture, AMenuChoiceAfterAPanelTypeChangePushesNothing)
{
    // The type has to be set first: the bus parameter belongs to the module of type 1.
    editor->pushTransaction(synth_patch_transaction_set_param({ fx, 0, 0 }, 1));
    editor->pushTransaction(synth_patch_transaction_set_param(fxBus, 1));
    auto box = make<MVEParamSwitchbox>(fxBus, { 20, 20, 60, 40 });
    ASSERT_TRUE(waitFor([&] { return sim.patchModules()[synth_metapatch_access_section_index[fx] + 1] == 1; }));
    // Built while the type is still 1; its result is delivered only after the panel has changed
    // the type to 2.
    const auto menu = box->buildMenu();
    const uint8_t fxModule = synth_metapatch_module_index({ fx, 0 });
    sim.panelEdit(fxModule, 0, { 2 });
    ASSERT_TRUE(waitFor([&] { return synth_metapatch_slot_bytes(editor->currentPatch().modules, synth_metapatch_module_coords_t { fx, 0 })[0] == 2; }));
    pump(150);  // the editor's own messages about the type change
    // A full copy, not a reference, so that the comparison below sees a change made by the menu
    // choice.
    const auto before = editor->currentPatch();
    clearSent();
    box->handleMenuResult(MVEParamComponent::resetItemId);
    pump(100);
    EXPECT_EQ(0, std::memcmp(before.modules, editor->currentPatch().modules, sizeof before.modules));
    EXPECT_EQ(countSent([fxModule](const Sent& m) { return !m.payload.empty() && m.payload[0] == fxModule; }), 0u);
    // `box` is a local and dies at the end of this body, before TearDown detaches the view, so the
    // view must drop its pointer now.
    forgetRemovedControl(box.get());
}

// Ctrl+Z during a held drag undoes the drag so far; what the drag edits afterwards is a step of
// its own, which undo and redo both keep.
TEST_F(ParamSimFixture, AnUndoDuringAHeldDragEndsItsStep)
{
    knob = make<MVEParamKnob>(volume, { 20, 20, 62, 34 });
    ASSERT_EQ(live(volume), 127);
    harness.move(knobCentre, time);
    harness.press(knobCentre, time += 10);
    for (int i = 1; i <= 10; ++i)
        dragStep(i);
    EXPECT_EQ(live(volume), 117);
    editor->undoHistory().undo();
    EXPECT_EQ(live(volume), 127);
    for (int i = 11; i <= 20; ++i)
        dragStep(i);
    harness.release(knobCentre.translated(0, 20), time += 10);
    const unsigned char dragged = live(volume);
    ASSERT_LT(dragged, 127);
    editor->undoHistory().undo();
    EXPECT_EQ(live(volume), 127);
    editor->undoHistory().redo();
    EXPECT_EQ(live(volume), dragged) << "the drag's later edits are kept for redo";
}

// A drag whose first push changes nothing (the knob showed an older value than the patch holds)
// does not join the step before it: its undo leaves the previous edit in place.
TEST_F(ParamSimFixture, AGestureStartsItsStepOnlyWithAnEditThatChangedThePatch)
{
    knob = make<MVEParamKnob>(volume, { 20, 20, 62, 34 });
    checkbox = make<MVEParamCheckbox>(tuneAll, { 130, 20, 40, 34 });
    // The knob no longer hears of patch changes: it keeps showing 127.
    forgetRemovedControl(knob.get());
    sim.panelEdit(0, 0, { 126 });
    ASSERT_TRUE(waitFor([&] { return live(volume) == 126; }));
    clickCheckbox();
    ASSERT_EQ(live(tuneAll), 1);
    harness.move(knobCentre, time += 1000);
    harness.press(knobCentre, time += 10);
    for (int i = 1; i <= 3; ++i)
        dragStep(i); // 126 (already held), 125, 124
    harness.release(knobCentre.translated(0, 3), time += 10);
    ASSERT_EQ(live(volume), 124);
    editor->undoHistory().undo();
    EXPECT_EQ(live(volume), 126);
    EXPECT_EQ(live(tuneAll), 1) << "the checkbox's step is still there";
    editor->undoHistory().undo();
    EXPECT_EQ(live(tuneAll), 0);
}

namespace {

constexpr synth_metapatch_param_coords_t velocityAttackMax { general, 1, 0 };

const juce::ModifierKeys ctrl { juce::ModifierKeys::ctrlModifier };
const juce::ModifierKeys ctrlShift { juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier };

} // namespace

// Ctrl+wheel steps the knob: a run of events is one undo step, a pause of more than 500 ms
// begins another, Shift+Ctrl steps by one; the plain wheel edits nothing.
TEST_F(ParamSimFixture, CtrlWheelStepsTheValueOneUndoStepPerRunOfEvents)
{
    knob = make<MVEParamKnob>(volume, { 20, 20, 62, 34 });
    harness.move(knobCentre, time);
    ASSERT_EQ(live(volume), 127);

    harness.wheel(knobCentre, -1, 0, ctrl);
    harness.wheel(knobCentre, -1, 100, ctrl);
    harness.wheel(knobCentre, -1, 200, ctrl);
    EXPECT_EQ(live(volume), 127 - 3 * 4);
    EXPECT_EQ(knob->getValue(), 127 - 3 * 4);
    // A pause: the next run is a step of its own, finer with Shift.
    harness.wheel(knobCentre, -1, 900, ctrlShift);
    harness.wheel(knobCentre, -1, 950, ctrlShift);
    EXPECT_EQ(live(volume), 113);
    // Up again past the top stops at the top.
    harness.wheel(knobCentre, 10, 1600, ctrl);
    EXPECT_EQ(live(volume), 127);
    pump(600); // the pause timer ends the last run

    editor->undoHistory().undo();
    EXPECT_EQ(live(volume), 113);
    editor->undoHistory().undo();
    EXPECT_EQ(live(volume), 115);
    editor->undoHistory().undo();
    EXPECT_EQ(live(volume), 127);
    EXPECT_FALSE(editor->undoHistory().canUndo());

    // The plain wheel leaves the value alone (it scrolls the column the knob is in).
    harness.wheel(knobCentre, -3, 5000);
    EXPECT_EQ(live(volume), 127);
    EXPECT_FALSE(editor->undoHistory().canUndo());
}

// A run of wheel events ends when the mouse leaves, and a drag after it is a step of its own.
TEST_F(ParamSimFixture, CtrlWheelRunEndsOnLeavingAndBeforeADrag)
{
    knob = make<MVEParamKnob>(volume, { 20, 20, 62, 34 });
    harness.move(knobCentre, time);
    harness.wheel(knobCentre, -1, 0, ctrl);
    harness.move({ 250, 150 }, time += 50);
    harness.move(knobCentre, time += 50);
    harness.wheel(knobCentre, -1, 150, ctrl);
    EXPECT_EQ(live(volume), 119);
    harness.press(knobCentre, time += 10);
    for (int i = 1; i <= 5; ++i)
        dragStep(i);
    harness.release(knobCentre.translated(0, 5), time += 10);
    EXPECT_EQ(live(volume), 114);
    editor->undoHistory().undo();
    EXPECT_EQ(live(volume), 119);
    editor->undoHistory().undo();
    EXPECT_EQ(live(volume), 123);
    editor->undoHistory().undo();
    EXPECT_EQ(live(volume), 127);
}

// "Enter value..." opens a field over the knob with the value as shown; a typed value sets the
// nearest byte as one undo step, a text naming no value is refused with a hint, Escape cancels.
TEST_F(ParamSimFixture, EnterValueOpensAFieldOverTheKnobThatSetsTheTypedValue)
{
    knob = make<MVEParamKnob>(velocityAttackMax, { 20, 20, 62, 34 });
    ASSERT_EQ(live(velocityAttackMax), 0);
    const auto menu = knob->buildMenu();
    bool listed = false;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        listed = listed || (it.getItem().itemID == MVEParamKnob::enterValueItemId && it.getItem().text == "Enter value...");
    ASSERT_TRUE(listed);

    knob->handleMenuResult(MVEParamKnob::enterValueItemId);
    auto* field = knob->getValueEntry();
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->isShowing());
    EXPECT_TRUE(field->getBounds().contains(knob->getBounds().getCentre())) << "the field lies over the knob";
    EXPECT_EQ(field->getText(), "0 ms");
    EXPECT_TRUE(field->hasKeyboardFocus(false));

    // Refused: nothing set, the hint shown in the field, which stays open.
    field->setText("fast", false);
    field->keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
    pump(50);
    ASSERT_EQ(knob->getValueEntry(), field);
    EXPECT_TRUE(field->isShowingHint());
    EXPECT_EQ(field->getHint(), "Not a value: e.g. 0 ms to 8.000 s");
    EXPECT_EQ(live(velocityAttackMax), 0);
    EXPECT_FALSE(editor->undoHistory().canUndo());

    // Taken: the nearest byte, one undo step, the field gone.
    field->setText("1.5 s", false);
    field->keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
    ASSERT_TRUE(waitFor([&] { return knob->getValueEntry() == nullptr; }));
    const unsigned char set = live(velocityAttackMax);
    char shown[64];
    synth_metapatch_type_envelope_time_format(shown, sizeof shown, set, velocityAttackMax, nullptr);
    EXPECT_NEAR(juce::String(shown).getFloatValue(), 1.5f, 0.1f) << shown;
    EXPECT_EQ(knob->getValue(), set);
    ASSERT_TRUE(editor->undoHistory().canUndo());
    editor->undoHistory().undo();
    EXPECT_EQ(live(velocityAttackMax), 0);
    EXPECT_FALSE(editor->undoHistory().canUndo());

    // Escape closes the field and sets nothing.
    knob->handleMenuResult(MVEParamKnob::enterValueItemId);
    field = knob->getValueEntry();
    ASSERT_NE(field, nullptr);
    field->setText("4 s", false);
    field->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey));
    ASSERT_TRUE(waitFor([&] { return knob->getValueEntry() == nullptr; }));
    EXPECT_EQ(live(velocityAttackMax), 0);
    EXPECT_FALSE(editor->undoHistory().canUndo());
}
