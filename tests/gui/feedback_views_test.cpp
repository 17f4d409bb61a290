// The scope, the signal overview and the remote display, fed directly on a recording editor.
#include "link/core/heatshrink.h"
#include "look/colour_ids.h"
#include "look/contrast.h"
#include "look/lookandfeel.h"
#include "schema/access.h"
#include "schema/metapatch.h"
#include "tests/gui/fake_editor.h"
#include "views/remote_display.h"
#include "views/scope.h"
#include "views/signal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Snapshots and patch updates go straight into the views, with no link or timer between, and the
// tests check what the views keep and draw. A RecordingEditor supplies the patch for the scope and
// the signal overview and records the focus a click asks for; the remote display works without an
// editor. Tests write patch bytes directly and then pass an update, since the view learns of a
// change only through patchDidUpdate. Where a test installs a look-and-feel, it removes it again
// before the end.
synth_patch_snapshot_t snapshotWithLevel(uint8_t source, float level)
{
    synth_patch_snapshot_t s {};
    s.source_levels[source] = level;
    return s;
}

// Marks everything as changed, so that a view reads the whole patch again after direct writes to
// its bytes.
synth_patch_update_t wholePatch()
{
    synth_patch_update_t u;
    u.update_all();
    return u;
}

} // namespace

TEST(Scope, ChoosesItsSourceByFocusAndByMenu)
{
    RecordingEditor editor;
    MVEScopeComponent scope(editor);
    scope.setSize(200, 80);
    scope.followFocus();
    EXPECT_EQ(scope.valueSource(), 47); // nothing focused yet that has an output

    scope.moduleDidFocus({mod, 2});
    // Modulator outputs follow each other from source 12, so slot 2 is 12 + 2 = 14 and slot 5,
    // further down, is 17.
    EXPECT_EQ(scope.valueSource(), 14);
    EXPECT_TRUE(scope.getTitle().endsWith("*"));

    // An oscillator has no output to follow: the source stays, still marked as following.
    scope.moduleDidFocus({osc, 0});
    EXPECT_EQ(scope.valueSource(), 14);
    EXPECT_TRUE(scope.followsFocus());

    scope.moduleDidFocus({general, 1});
    EXPECT_EQ(scope.valueSource(), 11);

    // A menu result is 0x100 plus the source: 0x107 fixes source 7 and ends the following. 0x100
    // with nothing added turns following on again.
    scope.handleMenuResult(0x100 | 7);
    EXPECT_EQ(scope.valueSource(), 7);
    EXPECT_FALSE(scope.followsFocus());
    // Source 7 is bipolar from the moment it is chosen, before any negative level has arrived.
    EXPECT_TRUE(scope.isBipolar());
    EXPECT_FALSE(scope.getTitle().endsWith("*"));

    // "Last focused modulator" takes the focused module's output at once.
    scope.moduleDidFocus({mod, 5});
    // The focus is remembered although the fixed source does not follow it, which is why the menu
    // choice below can take slot 5 without a new focus.
    EXPECT_EQ(scope.valueSource(), 7);
    scope.handleMenuResult(0x100);
    EXPECT_EQ(scope.valueSource(), 17);

    // 5 lacks the 0x100 base, and 47 and 200 are no sources to choose, although 47 is what the
    // scope holds before any focus.
    for (int ignored : {0, -1, 5, 0x100 | 47, 0x100 | 200})
        scope.handleMenuResult(ignored);
    EXPECT_EQ(scope.valueSource(), 17);
}

TEST(Scope, KeepsOneValuePerColumn)
{
    RecordingEditor editor;
    MVEScopeComponent scope(editor);
    scope.setValueSource(3);
    // The history holds one value per pixel of width, so a scope of width 0 keeps none.
    scope.updateFeedbackWithSnapshot(snapshotWithLevel(3, 0.5f));
    EXPECT_TRUE(scope.history().empty()); // not laid out yet

    scope.setSize(4, 80);
    for (float v : {0.1f, 0.2f, 0.3f, 0.4f, 0.5f})
        scope.updateFeedbackWithSnapshot(snapshotWithLevel(3, v));
    // Newest first: four columns hold four values, so the fifth pushes out the oldest, 0.1.
    EXPECT_EQ(scope.history(), (std::vector<float> {0.5f, 0.4f, 0.3f, 0.2f}));
    EXPECT_FALSE(scope.isBipolar());

    // One negative level is enough to switch the scope to bipolar, and the values already held
    // stay.
    scope.updateFeedbackWithSnapshot(snapshotWithLevel(3, -0.1f));
    EXPECT_TRUE(scope.isBipolar());
    EXPECT_EQ(scope.history().size(), 4u);

    scope.setSize(4, 100); // same width: history kept
    EXPECT_EQ(scope.history().size(), 4u);
    scope.setSize(5, 100);
    EXPECT_TRUE(scope.history().empty());

    scope.updateFeedbackWithSnapshot(snapshotWithLevel(3, 0.5f));
    scope.clearFeedback();
    EXPECT_TRUE(scope.history().empty());
    EXPECT_TRUE(scope.isBipolar()); // only a new source makes it unipolar again
}

TEST(Scope, LabelIsDrawnOverTheTraceReadably)
{
    RecordingEditor editor;
    auto lookAndFeel = MakeMVELookAndFeel({ MVEColourSchemeModeLight, MVEColourSchemeColorRed });
    MVEScopeComponent scope(editor);
    scope.setLookAndFeel(lookAndFeel.get());
    scope.setSize(200, 80);
    scope.setValueSource(3);
    // A level this high runs the trace through the label's rows.
    for (int i = 0; i < 200; ++i)
        scope.updateFeedbackWithSnapshot(snapshotWithLevel(3, 0.9f));
    ASSERT_TRUE(scope.getTitle().isNotEmpty());
    // Both images come from the same scope and differ only in the history, so each differing pixel
    // belongs to the trace.
    const auto withTrace = scope.createComponentSnapshot({ 0, 0, 200, 80 });
    scope.clearFeedback();
    const auto without = scope.createComponentSnapshot({ 0, 0, 200, 80 });
    const auto background = scope.findColour(patchDarkColourId);
    scope.setLookAndFeel(nullptr);

    // The label's first pixels look the same with the trace as without; right of it the trace shows.
    int changedUnderLabel = 0, changedBeyond = 0;
    // 1.0 is the lowest contrast ratio there is, that of two equal colours. If no label were
    // drawn, the value would stay near it and miss the 3.0 asked for below.
    double strongest = 1.0;
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 18; ++y) {
            changedUnderLabel += withTrace.getPixelAt(x, y) != without.getPixelAt(x, y) ? 1 : 0;
            strongest = std::max(strongest, double(MVEContrastRatio(without.getPixelAt(x, y), background)));
        }
    for (int x = 150; x < 200; ++x)
        for (int y = 0; y < 18; ++y)
            changedBeyond += withTrace.getPixelAt(x, y) != without.getPixelAt(x, y) ? 1 : 0;
    EXPECT_EQ(changedUnderLabel, 0);
    // Shows that the trace does run through these 18 rows, here across 50 columns. Without this, a
    // trace lying lower down would also leave the label's pixels unchanged.
    EXPECT_GT(changedBeyond, 40);
    EXPECT_GE(strongest, 3.0);
}

TEST(Scope, AModulatorReplacedWholeClearsItsTrace)
{
    RecordingEditor editor;
    MVEScopeComponent scope(editor);
    scope.setSize(50, 80);
    // Source 12 is the output of modulator slot 0, so only an update of that slot concerns this
    // trace.
    scope.setValueSource(12);
    scope.updateFeedbackWithSnapshot(snapshotWithLevel(12, -0.5f));
    synth_patch_update_t other;
    other[synth_metapatch_module_index({mod, 1})].module_updated();
    scope.patchDidUpdate(other);
    EXPECT_EQ(scope.history().size(), 1u);
    synth_patch_update_t own;
    own[synth_metapatch_module_index({mod, 0})].module_updated();
    scope.patchDidUpdate(own);
    EXPECT_TRUE(scope.history().empty());
    // The level of -0.5 had made the scope bipolar. A replaced modulator resets that too, while
    // clearFeedback keeps it.
    EXPECT_FALSE(scope.isBipolar());
}

TEST(Signal, LinesFollowMixerLevelsFromPatchAndSnapshot)
{
    RecordingEditor editor;
    auto lookAndFeel = MakeMVELookAndFeel({});
    MVESignalComponent signal(editor);
    signal.setLookAndFeel(lookAndFeel.get());
    signal.setSize(700, 80);
    auto mixer = synth_metapatch_access_t {editor.patch.modules}.general();
    mixer.mix_aux().osc2(0);
    signal.patchDidUpdate(wholePatch());

    // A level of 0 still draws a faint line, a quarter of the way from the background to the text
    // colour; 127 gives the full text colour.
    const auto dim = signal.findColour(patchDarkColourId).interpolatedWith(signal.findColour(patchDarkTextColourId), 0.25f);
    EXPECT_EQ(signal.lineColour(1, 1), dim);

    // Called without a value, osc2 gives a pointer to its byte, and the distance from the start of
    // the patch is the position a snapshot uses.
    const size_t auxOsc2 = static_cast<size_t>(mixer.mix_aux().osc2() - editor.patch.modules);
    synth_patch_snapshot_t s {};
    // The remaining entries stay at position 0, which is no mixer byte and so has no effect.
    s.param_positions[0] = static_cast<uint16_t>(auxOsc2);
    s.param_values[0] = 127;
    signal.updateFeedbackWithSnapshot(s);
    EXPECT_EQ(signal.lineColour(1, 1), signal.findColour(patchDarkTextColourId));

    // Positions outside the six mixer bytes, even beyond the patch, change nothing.
    const auto before = signal.getAmplitudes();
    synth_patch_snapshot_t stray {};
    const uint16_t positions[] {0x3FFF, 5000, 0, 31, 35, 47, 51, 959};
    for (size_t i = 0; i < std::size(positions); ++i) {
        stray.param_positions[i] = positions[i];
        stray.param_values[i] = 255;
    }
    stray.param_positions[std::size(positions)] = static_cast<uint16_t>(auxOsc2); // osc2 stays at 127
    stray.param_values[std::size(positions)] = 127;
    signal.updateFeedbackWithSnapshot(stray);
    // The stray entries carry 255, so even one of them taken for a mixer level would change an
    // amplitude.
    EXPECT_EQ(signal.getAmplitudes(), before);

    // Back in patch mode the line shows the patch again.
    signal.clearFeedback();
    EXPECT_EQ(signal.lineColour(1, 1), dim);
    signal.setLookAndFeel(nullptr);
}

TEST(Signal, BoxesShowSlotsAndEffectRows)
{
    RecordingEditor editor;
    MVESignalComponent signal(editor);
    signal.setSize(700, 80);
    auto* fxBytes = synth_metapatch_slot_bytes(editor.patch.modules, {fx, 0});
    fxBytes[0] = synth_metapatch_module_fx_rotary_speaker_stereo;
    fxBytes[1] = 0; // both buses
    auto* fx1 = synth_metapatch_slot_bytes(editor.patch.modules, {fx, 1});
    fx1[0] = synth_metapatch_module_fx_rotary_speaker_stereo;
    fx1[1] = 1; // main bus
    // A type byte of 0 empties the slot. Its box is then not present but keeps its title.
    synth_metapatch_slot_bytes(editor.patch.modules, {osc, 0})[0] = 0;
    signal.patchDidUpdate(wholePatch());

    EXPECT_FALSE(signal.oscillatorBox(0).isPresent());
    EXPECT_EQ(signal.oscillatorBox(0).getTitle(), "OSC1");
    EXPECT_TRUE(signal.effectBox(0).isPresent());

    const int mainY = signal.mainBox().getY(), auxY = signal.auxBox().getY();
    // An effect on both buses sits halfway between the two rows, one on a single bus in the row of
    // that bus.
    EXPECT_EQ(signal.effectBox(0).getY(), (mainY + auxY) / 2);
    EXPECT_EQ(signal.effectBox(1).getY(), mainY);

    // Moving one effect to the aux bus by its parameter 1 alone moves its box.
    fx1[1] = 2;
    synth_patch_update_t busOnly;
    busOnly[synth_metapatch_module_index({fx, 1})].param_updated(1);
    signal.patchDidUpdate(busOnly);
    EXPECT_EQ(signal.effectBox(1).getY(), auxY);
}

TEST(Signal, AClickOnABoxFocusesItsModule)
{
    RecordingEditor editor;
    MVESignalComponent signal(editor);
    signal.setSize(700, 80);
    auto& box = signal.effectBox(2);
    const auto at = box.getLocalBounds().getCentre().toFloat();
    const auto time = juce::Time::getCurrentTime();
    // The event is built by hand because the view is in no window. Its position is in the box's
    // own coordinates, and the box is both target and origin, as mouseDown expects.
    juce::MouseEvent press(juce::Desktop::getInstance().getMainMouseSource(), at,
                           juce::ModifierKeys::leftButtonModifier, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &box, &box, time,
                           at, time, 1, false);
    box.mouseDown(press);
    ASSERT_FALSE(editor.calls.empty());
    // Only the last call is checked, so the press may cause others before it.
    EXPECT_EQ(editor.calls.back().kind, RecordingEditor::Call::focus);
    EXPECT_EQ(editor.calls.back().module, (synth_metapatch_module_coords_t {fx, 2}));
}

TEST(RemoteDisplay, ShowsTheFramesItReceives)
{
    MVERemoteDisplayComponent remoteDisplay;
    remoteDisplay.setSize(194, 100);
    std::vector<uint8_t> screen(synth_screen_size, 0);
    screen[0] = 0xFF;                  // hidden column
    // Two hidden columns come before the visible ones, so x 10 is byte 2 + 10 = 12, and its lowest
    // bit is the top row.
    screen[2 + 10] = 0x01;             // x 10, y 0
    std::vector<uint8_t> stream(heatshrink_encoded_max(screen.size()));
    // The buffer starts at the largest size the encoder can need and is then cut to the length it
    // returns, so no unused bytes enter the packet.
    stream.resize(heatshrink_encode(screen.data(), screen.size(), stream.data(), stream.size()));
    // With first and last both set, this single packet is a complete frame and is shown without
    // waiting for another.
    std::vector<uint8_t> packet {synth_screen_flag_first | synth_screen_flag_last | synth_screen_flag_key_frame};
    packet.insert(packet.end(), stream.begin(), stream.end());
    remoteDisplay.didReceiveScreenContentsPacket(packet.data(), packet.size());

    const auto image = remoteDisplay.createComponentSnapshot(remoteDisplay.getLocalBounds(), true, 1.0f);
    // The 128 by 64 picture is centred: left is 66 / 2 = 33 and top is 36 / 2 = 18, so the lit
    // pixel is at (43, 18).
    const int left = (194 - 128) / 2, top = (100 - 64) / 2;
    EXPECT_EQ(image.getPixelAt(left + 10, top), juce::Colours::white);
    EXPECT_EQ(image.getPixelAt(left + 11, top), juce::Colours::black);
    // The hidden column is fully lit, so a picture shifted by the hidden bytes would show white
    // here.
    EXPECT_EQ(image.getPixelAt(left, top), juce::Colours::black);
    // A point outside the centred picture has the grey of the surround, not the black of an unlit
    // pixel.
    EXPECT_EQ(image.getPixelAt(2, 2), juce::Colour(48, 48, 48));
}
