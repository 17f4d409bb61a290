// The parameter control base, labels and text buttons, on a recording editor.
#include "look/colour_ids.h"
#include "schema/metapatch.h"
#include "tests/gui/control_harness.h"
#include "tests/gui/fake_editor.h"
#include "views/label_component.h"
#include "views/param_component.h"
#include "views/text_button.h"

#include <gtest/gtest.h>

namespace {

// Checks parameter controls, labels and text buttons without the application. A RecordingEditor
// holds a patch and logs what the controls ask of it, and the tests compare that log with the text
// they expect. Parameter controls are built from coordinates plus the record those coordinates
// have in the editor's patch. Where the mouse or a window matters, a ControlHarness hosts the
// control and feeds it events with a position and a time. The editor is declared before the
// controls that refer to it, so it outlives them.
constexpr synth_metapatch_param_coords_t volume { general, 0, 0 };

// The record is looked up through the module bytes, so these must be set up first. The result is
// dereferenced unchecked: the coordinates have to name a parameter that exists there.
const synth_metapatch_param_t& recordAt(RecordingEditor& editor, synth_metapatch_param_coords_t c)
{
    return *synth_metapatch_param(editor.patch.modules, c);
}

// Records what reaches a parent from its children.
struct RecordingParent : juce::Component {
    void mouseDown(const juce::MouseEvent& e) override { log.add("down " + e.getPosition().toString()); }
    void mouseDrag(const juce::MouseEvent& e) override { log.add("drag " + e.getPosition().toString()); }
    void mouseUp(const juce::MouseEvent& e) override { log.add("up " + e.getPosition().toString()); }
    juce::StringArray log;
};

} // namespace

TEST(ParamComponent, PushesOnlyWhatChangesTheLiveByte)
{
    RecordingEditor editor;
    MVEParamComponent control(editor, volume, recordAt(editor, volume));
    control.pushSetParamTransaction(127);  // the default volume: nothing to do
    control.pushResetParamTransaction();
    control.pushSetParamTransaction(100);
    // The byte already holds 100, so this second push must leave no trace.
    control.pushSetParamTransaction(100);
    control.pushResetParamTransaction();
    control.pushSetParamTransaction(200);  // clamped to 127, which it already holds
    // Six calls leave two edits, 100 and the return to 127, because the others would not have
    // changed the byte.
    EXPECT_EQ(editor.edits(), "set 100, reset");
}

TEST(ParamComponent, MenuActsOnlyWhileItsPatchBytesAndRecordAreLive)
{
    constexpr synth_metapatch_param_coords_t fxBus { fx, 0, 1 };
    // meanwhile runs between building the menu and choosing from it, and edits is what the choice
    // may still do.
    struct Case {
        const char* name;
        std::function<void(RecordingEditor&, MVEParamComponent&)> meanwhile;
        const char* edits;
    };
    // The last case flips a single bit of another byte in the patch, and that is enough to make
    // the open menu's choice void.
    const Case cases[] = {
        { "nothing happened", [](auto&, auto&) {}, "reset" },
        { "another patch", [](RecordingEditor& e, auto&) { e.patchNumber = 5; }, "" },
        { "disabled", [](auto&, MVEParamComponent& c) { c.setEnabled(false); }, "" },
        { "module type changed",
          [](RecordingEditor& e, auto&) { synth_metapatch_slot_bytes(e.patch.modules, synth_metapatch_module_coords_t { fx, 0 })[0] = 2; },
          "" },
        { "an edit elsewhere in the patch", [](RecordingEditor& e, auto&) { e.patch.modules[3] ^= 1; }, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingEditor editor;
        // The type byte comes before the record lookup. The bus itself then starts at 1, away from
        // its default, as a reset that changes nothing would not be logged.
        synth_metapatch_slot_bytes(editor.patch.modules, fxBus.module_coords())[0] = 1;
        *synth_patch_param(editor.patch.modules, fxBus) = 1;
        MVEParamComponent control(editor, fxBus, recordAt(editor, fxBus));
        const auto menu = control.buildMenu();
        juce::PopupMenu::MenuItemIterator items(menu);
        ASSERT_TRUE(items.next());
        EXPECT_EQ(items.getItem().itemID, MVEParamComponent::resetItemId);
        EXPECT_EQ(items.getItem().text, "Reset");
        // Reset is the only item the plain base control offers.
        EXPECT_FALSE(items.next());
        c.meanwhile(editor, control);
        // The result is handed over directly, so no menu has to be shown on screen.
        control.handleMenuResult(MVEParamComponent::resetItemId);
        EXPECT_EQ(editor.edits(), c.edits);
    }
}

TEST(ParamComponent, AssistiveValueIsTheLiveByteAndSettingItPushes)
{
    RecordingEditor editor;
    ControlHarness harness;
    MVEParamComponent control(editor, volume, recordAt(editor, volume));
    // JUCE gives out an accessibility handler only for a component that sits in a window, so the
    // control must be added before the handler is asked for.
    harness.add(control, { 10, 10, 60, 40 });
    auto* handler = control.getAccessibilityHandler();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->getTitle(), "Volume");
    auto* value = handler->getValueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->getCurrentValue(), 127.0);
    EXPECT_EQ(value->getRange().getMaximumValue(), 127.0);
    // The patch holds whole bytes, so 90.4 is pushed as 90 and reads back as 90.0.
    value->setValue(90.4);
    EXPECT_EQ(editor.edits(), "set 90");
    EXPECT_EQ(value->getCurrentValue(), 90.0);
}

TEST(ParamComponent, HelpFollowsHoverAndExitClearsItEvenWhileDisabled)
{
    RecordingEditor editor;
    ControlHarness harness;
    MVEParamComponent control(editor, volume, recordAt(editor, volume));
    harness.add(control, { 10, 10, 60, 40 });
    harness.move({ 30, 30 }, 0);
    EXPECT_TRUE(control.isHovered());
    EXPECT_EQ(editor.lastHelp(), "Volume");
    // Disabled while the pointer is still over it, the control must nevertheless clear its hover
    // and help when the pointer leaves.
    control.setEnabled(false);
    harness.move({ 200, 150 }, 20);
    EXPECT_FALSE(control.isHovered());
    EXPECT_EQ(editor.lastHelp(), "");
    harness.move({ 30, 30 }, 40);  // no help while disabled
    // The count covers the whole test: the one help call is from the first move, and coming back
    // while disabled added none.
    EXPECT_EQ(editor.count(RecordingEditor::Call::help), 1);
}

TEST(LabelComponent, HandsPressDragAndReleaseToItsParent)
{
    RecordingEditor editor;
    ControlHarness harness;
    RecordingParent parent;
    MVELabelComponent label(editor);
    label.setText("CUTOFF");
    label.setHelp("Cutoff", "The cutoff");
    harness.add(parent, { 0, 0, 200, 100 });
    parent.addAndMakeVisible(label);
    label.setBounds(50, 20, 60, 16);
    harness.move({ 60, 25 }, 0);
    EXPECT_EQ(editor.lastHelp(), "Cutoff");
    harness.press({ 60, 25 }, 10);
    // The label ends at y 36, so this point lies below it. The drag still goes to the label,
    // because JUCE keeps sending it to the component that was pressed.
    harness.drag({ 60, 45 }, 20);
    harness.release({ 60, 45 }, 30);
    // Positions arrive in the parent's coordinates: the press is logged as 60, 25 and not as the
    // label's own 10, 5.
    EXPECT_EQ(parent.log.joinIntoString("; "), "down 60, 25; drag 60, 45; up 60, 45");
}

TEST(LabelComponent, SizeZeroScalesTheTextWithTheHeight)
{
    RecordingEditor editor;
    ControlHarness harness;
    MVELabelComponent label(editor);
    label.setText("WWWW");
    // Zero stands for a font that follows the height of the label instead of a fixed size.
    label.setFontSize(0.0f);
    harness.add(label, { 0, 0, 200, 16 });
    // Rows of text pixels in the rendered label, small and tall.
    auto inkRows = [&] {
        const auto image = label.createComponentSnapshot(label.getLocalBounds());
        const auto background = label.findColour(backgroundColourId);
        int rows = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt(x, y) != background) {
                    ++rows;
                    // One differing pixel is enough, so a row counts once however much text
                    // crosses it.
                    break;
                }
        return rows;
    };
    const int small = inkRows();
    label.setSize(200, 48);
    // The height triples from 16 to 48. Asking for more than double leaves room for rounding and
    // soft edges.
    EXPECT_GT(inkRows(), 2 * small);
}

TEST(TextButton, ClicksOnReleaseInsideAfterHidingItsHelp)
{
    RecordingEditor editor;
    ControlHarness harness;
    MVETextButton button(editor);
    button.setText("OSC");
    button.setHelp("Oscillators", "Go to the oscillators");
    harness.add(button, { 10, 10, 40, 16 });
    // This start value differs from the empty help, so the last check can't pass unless onClick
    // has run.
    juce::String helpAtClick = "not clicked";
    int clicks = 0;
    button.onClick = [&] {
        helpAtClick = editor.lastHelp();
        ++clicks;
    };

    harness.move({ 20, 15 }, 0);
    EXPECT_EQ(editor.lastHelp(), "Oscillators");
    harness.press({ 20, 15 }, 10);
    // The button ends at x 50, so the pointer is well outside when it is released.
    harness.drag({ 120, 15 }, 20);
    harness.release({ 120, 15 }, 30);  // released outside: no click
    EXPECT_EQ(clicks, 0);

    harness.move({ 20, 15 }, 500);
    harness.press({ 20, 15 }, 510);
    harness.release({ 20, 15 }, 520);
    EXPECT_EQ(clicks, 1);
    // The help was already cleared when onClick ran, not merely afterwards.
    EXPECT_EQ(helpAtClick, "");
}
