// A gallery of the parameter controls in the light and dark schemes, saved as screenshots in
// the artefacts folder for a person to look at, and checked on its pixels: the scheme's ground
// where nothing is drawn, every control drawn over it, the lit shortcut button set apart, the
// hovered knob's bubble with its text.
#include "link/core/snapshot.h"
#include "look/colour_ids.h"
#include "patch/slots.h"
#include "schema/metapatch.h"
#include "tests/gui/control_harness.h"
#include "tests/gui/fake_editor.h"
#include "views/label_component.h"
#include "views/param_checkbox.h"
#include "views/param_knob.h"
#include "views/param_spinner.h"
#include "views/param_switchbox.h"
#include "views/text_button.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The view background the controls sit on.
struct Backdrop : juce::Component {
    // The colour is looked up at paint time, so it is the background of whichever look-and-feel
    // applies to the window. saveGallery adds this component first and sizes it to the whole
    // window, so the controls added later are drawn over it.
    void paint(juce::Graphics& g) override { g.fillAll(findColour(backgroundColourId)); }
};

// The result of createDirectory is not looked at: a folder that exists already counts as success,
// and one that can't be made shows up later, when saveGallery asserts that its output stream
// opened.
juce::File artefacts()
{
    // Beside the test program in the build folder, wherever the tests are run from.
    auto folder = juce::File::getSpecialLocation(juce::File::currentExecutableFile).getSiblingFile("artefacts");
    folder.createDirectory();
    return folder;
}

// Where the gallery places its controls and buttons (window coordinates).
const juce::Rectangle<int> controlAreas[] = {
    { 10, 10, 62, 34 }, { 80, 10, 62, 34 }, { 150, 10, 62, 34 },
    { 220, 15, 62, 24 }, { 286, 10, 50, 34 }, { 340, 10, 62, 34 },
};
// Buttons are 46 wide at a pitch of 50, which leaves gaps of 4 pixels. Button 3 covers x 160 to
// 206, so the row ends left of emptyCorner, which starts at 250.
juce::Rectangle<int> buttonArea(int i)
{
    return { 10 + 50 * i, 80, 46, 18 };
}
// A corner that nothing is drawn on.
const juce::Rectangle<int> emptyCorner { 250, 105, 160, 40 };

// The gallery as shown, its file written; `bubbleArea` is where the hovered knob's bubble sits.
void saveGallery(MVEColourScheme scheme, const juce::String& name, juce::Image& image,
                 juce::Rectangle<int>& bubbleArea)
{
    // Declared first so that it is destroyed last: the controls in `parts` are built on this
    // editor and must be gone before it. The harness, also declared before `parts`, outlives them
    // too.
    RecordingEditor editor;
    // The type byte must be set before param(bus) is called below, because a parameter is looked
    // up against the module types held in the patch.
    synth_metapatch_slot_bytes(editor.patch.modules, synth_metapatch_module_coords_t { fx, 0 })[0] = 1;
    synth_patch_slot(editor.patch.modules, mappings, 0)[synth_patch_mapping_source] = 28;
    ControlHarness harness(scheme);
    // The size has to hold every control area and emptyCorner, which reaches to (410, 145), and
    // the test asserts the same 420 by 150 for the image.
    harness.window.setSize(420, 150);
    std::vector<std::unique_ptr<juce::Component>> parts;
    Backdrop backdrop;
    harness.add(backdrop, harness.window.getLocalBounds());
    // The lookup result is dereferenced unchecked, so the coordinates must name a parameter that
    // exists for the module types set above.
    auto param = [&](synth_metapatch_param_coords_t c) -> const synth_metapatch_param_t& {
        return *synth_metapatch_param(editor.patch.modules, c);
    };
    // Takes ownership of `control` through `parts` and returns the pointer only for further setup.
    // The value goes to both the control and the patch so that the two agree. The label takes the
    // 14 pixels under the control: for the first area, which ends at y 44, that is 44 to 58, clear
    // of the buttons at 80.
    auto place = [&](auto* control, juce::Rectangle<int> bounds, synth_metapatch_param_coords_t c, int value) {
        control->update(static_cast<unsigned char>(value), c.param);
        *synth_patch_param(editor.patch.modules, c) = static_cast<unsigned char>(value);
        harness.add(*control, bounds);
        parts.emplace_back(control);
        auto* label = new MVELabelComponent(editor);
        label->setText(MVESchemaText(control->getParam().short_name));
        label->setFontSize(0.0f);
        harness.add(*label, bounds.withY(bounds.getBottom()).withHeight(14));
        parts.emplace_back(label);
        return control;
    };
    constexpr synth_metapatch_param_coords_t volume { general, 0, 0 }, semitone { general, 0, 2 },
        timbre { general, 6, 0 }, repeats { general, 5, 4 }, tuneAll { general, 0, 7 }, bus { fx, 0, 1 };
    // The volume knob has to be placed first: the hover step below fetches it as parts.front() and
    // points the mouse at the centre of controlAreas[0].
    place(new MVEParamKnob(editor, volume, param(volume)), controlAreas[0], volume, 100);
    auto* bipolar = place(new MVEParamKnob(editor, semitone, param(semitone)), controlAreas[1], semitone, 90);
    auto* macro = place(new MVEParamKnob(editor, timbre, param(timbre)), controlAreas[2], timbre, 40);
    place(new MVEParamSpinner(editor, repeats, param(repeats)), controlAreas[3], repeats, 3);
    place(new MVEParamCheckbox(editor, tuneAll, param(tuneAll)), controlAreas[4], tuneAll, 1);
    place(new MVEParamSwitchbox(editor, bus, param(bus)), controlAreas[5], bus, 1);

    synth_patch_snapshot_t snapshot {};
    // Left at zero, every entry would point at byte 0. Filling them all first makes entry 0, set
    // next, the only one that points at byte 2.
    for (auto& p : snapshot.param_positions)
        p = 0x3FFF;
    snapshot.param_positions[0] = 2;  // the semitone knob's byte
    snapshot.param_values[0] = 50;
    // The snapshot carries 50 while the knob itself was set to 90, so the picture shows feedback
    // that differs from the set value.
    bipolar->updateFeedbackWithSnapshot(snapshot);
    macro->updateFeedbackWithSnapshot(snapshot);

    const char* buttons[] = { "OSC", "FX", "MOD", "MAP" };
    for (int i = 0; i < 4; ++i) {
        auto* button = new MVETextButton(editor);
        button->setText(buttons[i]);
        // FX is the active button and MAP the unlit one. OSC and MOD share the plain state, which
        // lets the test use them as equals.
        button->setActive(i == 1);
        button->setUnlit(i == 3);
        harness.add(*button, buttonArea(i));
        parts.emplace_back(button);
    }

    // The volume knob hovered until its bubble shows.
    harness.move({ 41, 27 }, 0);
    auto* volumeKnob = dynamic_cast<MVEParamKnob*>(parts.front().get());
    // A failed ASSERT returns only from this function, which is also why it is void and hands its
    // results out by reference. If it stops before the snapshot, the image stays null with empty
    // bounds, and the caller's check of the image size ends the test.
    ASSERT_NE(volumeKnob, nullptr);
    ASSERT_TRUE(MVETest::pumpUntil([&] { return volumeKnob->isBubbleShown(); }));
    MVETest::pumpFor(std::chrono::milliseconds(60));
    auto* bubble = MVETest::findChild<juce::BubbleComponent>(harness.window);
    ASSERT_NE(bubble, nullptr);
    // These bounds are relative to the bubble's parent and are used later as image coordinates,
    // which fits while the bubble sits directly in the window.
    bubbleArea = bubble->getBounds();
    // At scale 1.0 one image pixel is one window coordinate, so the areas above index the image
    // without conversion.
    image = harness.window.createComponentSnapshot(harness.window.getLocalBounds(), true, 1.0f);
    const auto file = artefacts().getChildFile(name);
    // juce::FileOutputStream appends to an existing file, so a picture from an earlier run has to
    // be deleted first.
    file.deleteFile();
    juce::FileOutputStream out(file);
    ASSERT_TRUE(out.openedOk());
    ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(image, out));
    harness.move({ 400, 140 }, 100);
    // This only detaches the components; `parts` still owns them and deletes them on return.
    harness.window.removeAllChildren();
}

// Pixels of `area` whose colour is `colour`, give or take `tolerance` in each channel.
int countNear(const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance)
{
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x) {
            const auto c = image.getPixelAt(x, y);
            // The whole condition is a bool that adds 1 or 0. Channels are promoted to int before
            // the subtraction, so a negative difference is handled by std::abs: 200 against 208
            // counts at tolerance 8, 199 does not. Alpha is ignored.
            count += std::abs(c.getRed() - colour.getRed()) <= tolerance
                && std::abs(c.getGreen() - colour.getGreen()) <= tolerance
                && std::abs(c.getBlue() - colour.getBlue()) <= tolerance;
        }
    return count;
}

} // namespace

TEST(ParamScreenshots, LightAndDark)
{
    struct Gallery {
        MVEColourSchemeMode mode;
        const char* file;
    };
    // Index 0 is light and 1 is dark; the comparison after the loop needs both galleries to have
    // run.
    float groundBrightness[2] {};
    for (const auto& gallery : { Gallery { MVEColourSchemeModeLight, "param_controls_light.png" },
                                 Gallery { MVEColourSchemeModeDark, "param_controls_dark.png" } }) {
        SCOPED_TRACE(gallery.file);
        const MVEColourScheme scheme { gallery.mode, MVEColourSchemeColorTeal };
        juce::Image image;
        juce::Rectangle<int> bubbleArea;
        saveGallery(scheme, gallery.file, image, bubbleArea);
        ASSERT_EQ(image.getBounds(), juce::Rectangle<int>(0, 0, 420, 150));
        const auto lookAndFeel = MakeMVELookAndFeel(scheme);
        const auto ground = lookAndFeel->findColour(backgroundColourId);
        groundBrightness[gallery.mode == MVEColourSchemeModeLight ? 0 : 1] = ground.getPerceivedBrightness();

        // Tolerance 0 demands an exact match of all 160 * 40 = 6400 pixels.
        EXPECT_EQ(countNear(image, emptyCorner, ground, 0), emptyCorner.getWidth() * emptyCorner.getHeight())
            << "the scheme's background where nothing is drawn";
        for (const auto& area : controlAreas) {
            const int total = area.getWidth() * area.getHeight();
            // More than a tenth of the area must differ from the ground by over 8 in some channel.
            // For 62 by 34 that is 2108 pixels, so at least 211 of them.
            EXPECT_GT(total - countNear(image, area, ground, 8), total / 10) << "a control drawn at " << area.toString();
        }
        const auto margin = [&](int button) {
            // Samples near the left edge at mid height, to read the button's fill rather than its
            // text: (14, 89) for button 0.
            return image.getPixelAt(buttonArea(button).getX() + 4, buttonArea(button).getCentreY());
        };
        EXPECT_NE(margin(1), margin(0)) << "the lit button stands apart";
        EXPECT_EQ(margin(2), margin(0));
        // The wide tolerance also lets in some of the smoothed edge pixels of the letters.
        EXPECT_GT(countNear(image, bubbleArea, lookAndFeel->findColour(textColourId), 24), 10) << "the bubble's text";
    }
    EXPECT_GT(groundBrightness[0], groundBrightness[1] + 0.5f);
}
