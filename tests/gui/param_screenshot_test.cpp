// A gallery of the parameter controls in the light and dark schemes, saved as screenshots in
// the artefacts folder for a person to look at (nothing here compares pixels).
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

namespace {

// The view background the controls sit on.
struct Backdrop : juce::Component {
    void paint(juce::Graphics& g) override { g.fillAll(findColour(backgroundColourId)); }
};

juce::File artefacts()
{
    // Beside the test program in the build folder, wherever the tests are run from.
    auto folder = juce::File::getSpecialLocation(juce::File::currentExecutableFile).getSiblingFile("artefacts");
    folder.createDirectory();
    return folder;
}

void saveGallery(MVEColourScheme scheme, const juce::String& name)
{
    RecordingEditor editor;
    synth_metapatch_slot_bytes(editor.patch.modules, synth_metapatch_module_coords_t { fx, 0 })[0] = 1;
    synth_patch_slot(editor.patch.modules, mappings, 0)[synth_patch_mapping_source] = 28;
    ControlHarness harness(scheme);
    harness.window.setSize(420, 150);
    std::vector<std::unique_ptr<juce::Component>> parts;
    Backdrop backdrop;
    harness.add(backdrop, harness.window.getLocalBounds());
    auto param = [&](synth_metapatch_param_coords_t c) -> const synth_metapatch_param_t& {
        return *synth_metapatch_param(editor.patch.modules, c);
    };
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
    place(new MVEParamKnob(editor, volume, param(volume)), { 10, 10, 62, 34 }, volume, 100);
    auto* bipolar = place(new MVEParamKnob(editor, semitone, param(semitone)), { 80, 10, 62, 34 }, semitone, 90);
    auto* macro = place(new MVEParamKnob(editor, timbre, param(timbre)), { 150, 10, 62, 34 }, timbre, 40);
    place(new MVEParamSpinner(editor, repeats, param(repeats)), { 220, 15, 62, 24 }, repeats, 3);
    place(new MVEParamCheckbox(editor, tuneAll, param(tuneAll)), { 286, 10, 50, 34 }, tuneAll, 1);
    place(new MVEParamSwitchbox(editor, bus, param(bus)), { 340, 10, 62, 34 }, bus, 1);

    synth_patch_snapshot_t snapshot {};
    for (auto& p : snapshot.param_positions)
        p = 0x3FFF;
    snapshot.param_positions[0] = 2;  // the semitone knob's byte
    snapshot.param_values[0] = 50;
    bipolar->updateFeedbackWithSnapshot(snapshot);
    macro->updateFeedbackWithSnapshot(snapshot);

    const char* buttons[] = { "OSC", "FX", "MOD", "MAP" };
    for (int i = 0; i < 4; ++i) {
        auto* button = new MVETextButton(editor);
        button->setText(buttons[i]);
        button->setActive(i == 1);
        button->setUnlit(i == 3);
        harness.add(*button, { 10 + 50 * i, 80, 46, 18 });
        parts.emplace_back(button);
    }

    // The volume knob hovered until its bubble shows.
    harness.move({ 41, 27 }, 0);
    auto* volumeKnob = dynamic_cast<MVEParamKnob*>(parts.front().get());
    ASSERT_NE(volumeKnob, nullptr);
    ASSERT_TRUE(MVETest::pumpUntil([&] { return volumeKnob->isBubbleShown(); }));
    MVETest::pumpFor(std::chrono::milliseconds(60));
    const auto image = harness.window.createComponentSnapshot(harness.window.getLocalBounds());
    const auto file = artefacts().getChildFile(name);
    file.deleteFile();
    juce::FileOutputStream out(file);
    ASSERT_TRUE(out.openedOk());
    ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(image, out));
    harness.move({ 400, 140 }, 100);
    harness.window.removeAllChildren();
}

} // namespace

TEST(ParamScreenshots, LightAndDark)
{
    saveGallery({ MVEColourSchemeModeLight, MVEColourSchemeColorTeal }, "param_controls_light.png");
    saveGallery({ MVEColourSchemeModeDark, MVEColourSchemeColorTeal }, "param_controls_dark.png");
}
