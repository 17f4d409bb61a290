// The knob on a recording editor: drag gain, coalescence, reset, feedback and bubble.
#include "link/core/snapshot.h"
#include "patch/slots.h"
#include "schema/metapatch.h"
#include "tests/gui/control_harness.h"
#include "tests/gui/fake_editor.h"
#include "views/deferred_repaint.h"
#include "views/param_knob.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr synth_metapatch_param_coords_t volume { general, 0, 0 };      // unipolar, default 127
constexpr synth_metapatch_param_coords_t arpDistance { general, 5, 5 }; // bipolar
constexpr synth_metapatch_param_coords_t timbre { general, 6, 0 };      // macro: value source 28
const juce::Rectangle<int> knobBounds { 20, 20, 62, 34 };
const juce::Point<float> knobCentre { 51, 37 };

struct KnobFixture : ::testing::Test {
    // Puts the start value into both the patch and a new knob, then moves the pointer onto it,
    // which starts the hover delay. Called again, it replaces the earlier knob, which is destroyed
    // only after the new one has been constructed.
    void make(synth_metapatch_param_coords_t c, unsigned char start)
    {
        *synth_patch_param(editor.patch.modules, c) = start;
        knob = std::make_unique<MVEParamKnob>(editor, c, *synth_metapatch_param(editor.patch.modules, c));
        knob->update(start, c.param);
        harness.add(*knob, knobBounds);
        harness.move(knobCentre, time);
    }
    // A press, one drag event per offset (pixels from the press, positive downwards), a release.
    void dragBy(const std::vector<float>& offsets, bool shift = false)
    {
        ControlHarness::setShift(shift);
        harness.press(knobCentre, time += 10);
        for (float dy : offsets)
            harness.drag(knobCentre.translated(0, dy), time += 10);
        harness.release(knobCentre.translated(0, offsets.empty() ? 0 : offsets.back()), time += 10);
        // The Shift state is set through a static call and belongs to no single harness, so it is
        // put back before the next gesture.
        ControlHarness::setShift(false);
        time += 1000;  // no double clicks across gestures
    }
    // Builds an answer listing the given parameters in order, duplicates included. A position is
    // the parameter's byte offset from the start of the modules, so a zeroed entry would point at
    // the first byte; unused entries get 0x3FFF instead.
    synth_patch_snapshot_t snapshotWith(const std::vector<std::pair<synth_metapatch_param_coords_t, int>>& entries)
    {
        synth_patch_snapshot_t s {};
        for (auto& p : s.param_positions)
            p = 0x3FFF;
        size_t i = 0;
        for (auto [c, v] : entries) {
            s.param_positions[i] = static_cast<uint16_t>(synth_patch_param(editor.patch.modules, c) - editor.patch.modules);
            s.param_values[i++] = static_cast<uint8_t>(v);
        }
        return s;
    }

    RecordingEditor editor;
    ControlHarness harness;
    // Declared after the editor and the harness so that it is destroyed before them: a knob
    // deleted in mid-drag still reports the end of its gesture to the editor.
    std::unique_ptr<MVEParamKnob> knob;
    int time = 0;
};

} // namespace

TEST(Sigmoid, GainRisesFromLowToHighBetweenTheThresholds)
{
    // The curve maps the pixels of one drag event to a change of value and keeps their sign. The
    // gain is 1 at 2 px, about 1.27 at 3 px (3.8 / 3), 3 at 9.5 px and 5 at 20 px.
    const auto& curve = MVEParamKnob::dragCurve;
    EXPECT_FLOAT_EQ(curve(2.0f), 2.0f);
    EXPECT_FLOAT_EQ(curve(-20.0f), -100.0f);
    EXPECT_NEAR(curve(3.0f), 3.8f, 1e-5f);
    EXPECT_NEAR(curve(9.5f), 9.5f * 3.0f, 1e-5f);
}

TEST_F(KnobFixture, DragTable)
{
    struct Case {
        const char* name;
        unsigned char start;
        std::vector<float> offsets;
        bool shift;
        int expected;
        const char* edits;
    };
    // Each event counts from the one before it and its result is cut to a whole number: 3 px up
    // from 64 gives 67.8, so 67. In the case from 127, the upward move is lost at the maximum and
    // pushes nothing; the 5 px back down then take 9 off, giving 118. "on" follows the first push
    // of a gesture and "off" its release.
    const Case cases[] = {
        { "2 px down", 64, { 2 }, false, 62, "set 62, on, off" },
        { "20 px in one event", 127, { 20 }, false, 27, "set 27, on, off" },
        { "Shift: one unit per event", 64, { 20 }, true, 63, "set 63, on, off" },
        { "3 px up", 64, { -3 }, false, 67, "set 67, on, off" },
        { "3 px down, 3.8 cut", 64, { 3 }, false, 60, "set 60, on, off" },
        { "slow drag, one unit per pixel", 64, { 1, 2, 3, 4 }, false, 60, "set 63, on, set 62, set 61, set 60, off" },
        { "from 127 up then down", 127, { -5, 0 }, false, 118, "set 118, on, off" },
        { "clamped at 0", 3, { 40 }, false, 0, "set 0, on, off" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        editor.calls.clear();
        make(volume, c.start);
        dragBy(c.offsets, c.shift);
        EXPECT_EQ(knob->getValue(), c.expected);
        EXPECT_EQ(*synth_patch_param(editor.patch.modules, volume), c.expected);
        EXPECT_EQ(editor.edits(), c.edits);
    }
}

TEST_F(KnobFixture, DoubleClickEndsTheDragStepThenResetsAndShowsTheDefault)
{
    make(volume, 64);
    // The first click moves nothing and so records nothing. The second press is close enough in
    // time to make a double click, yet its drag still works as a normal edit.
    harness.press(knobCentre, 100);
    harness.release(knobCentre, 150);
    harness.press(knobCentre, 250);
    harness.drag(knobCentre.translated(0, 2), 260);
    harness.release(knobCentre.translated(0, 2), 270);
    // "off" comes before "reset", so the drag's run of edits is closed before the reset begins.
    EXPECT_EQ(editor.edits(), "set 62, on, off, reset");
    EXPECT_EQ(knob->getValue(), 127);
}

TEST_F(KnobFixture, ADroppedPushOrAnIgnoredUpdateIsMendedOnRelease)
{
    make(volume, 64);
    editor.ready = false;  // pushes are dropped
    harness.press(knobCentre, 100);
    harness.drag(knobCentre.translated(0, 2), 110);
    // The knob follows the hand even though the push was dropped; the patch still holds 64.
    EXPECT_EQ(knob->getValue(), 62);
    knob->update(10, volume.param);  // ignored while dragging
    EXPECT_EQ(knob->getValue(), 62);
    harness.release(knobCentre.translated(0, 2), 120);
    EXPECT_EQ(knob->getValue(), 64);  // what the live patch holds
}

TEST_F(KnobFixture, GestureEndsWhenDisabledOrDeletedMidDrag)
{
    make(volume, 64);
    harness.press(knobCentre, 100);
    harness.drag(knobCentre.translated(0, 2), 110);
    knob->setEnabled(false);
    EXPECT_EQ(editor.edits(), "set 62, on, off");
    // Disabling the knob has already ended the gesture, so the late release must not add a second
    // "off".
    harness.release(knobCentre.translated(0, 2), 120);
    EXPECT_EQ(editor.edits(), "set 62, on, off");

    editor.calls.clear();
    knob->setEnabled(true);
    harness.press(knobCentre, 1100);
    harness.drag(knobCentre.translated(0, 2), 1110);
    // Deleting the knob must close the gesture too. The first drag left 62 in the patch and the
    // knob, so these 2 px give 60.
    knob.reset();
    EXPECT_EQ(editor.edits(), "set 60, on, off");
}

TEST_F(KnobFixture, FeedbackTable)
{
    make(arpDistance, 64);
    struct Step {
        const char* name;
        std::vector<std::pair<synth_metapatch_param_coords_t, int>> entries;
        bool active;
        int value;
    };
    // The steps run in order on one knob and build on each other: the absent entry ends the
    // feedback but leaves the 80 of the step before. The byte 200 is limited to 127, not masked,
    // which would give 72.
    const Step steps[] = {
        { "entry present", { { volume, 30 }, { arpDistance, 80 } }, true, 80 },
        { "absent next time", { { volume, 30 } }, false, 80 },
        { "listed twice: the last wins", { { arpDistance, 90 }, { arpDistance, 100 } }, true, 100 },
        { "raw byte above 127", { { arpDistance, 200 } }, true, 127 },
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        knob->updateFeedbackWithSnapshot(snapshotWith(s.entries));
        EXPECT_EQ(knob->isFeedbackActive(), s.active);
        EXPECT_EQ(knob->getFeedbackValue(), s.value);
    }
    knob->clearFeedback();
    EXPECT_FALSE(knob->isFeedbackActive());
}

TEST_F(KnobFixture, MacroKnobIsLitWhileAMappingUsesItsSource)
{
    make(timbre, 0);
    ASSERT_EQ(knob->getValueSource(), 28);
    knob->updateFeedbackWithSnapshot(snapshotWith({}));
    EXPECT_FALSE(knob->isSourceInUse());
    // The mapping is written straight into the patch, without telling the knob; it finds out when
    // the next snapshot arrives, even an empty one.
    synth_patch_slot(editor.patch.modules, mappings, 3)[synth_patch_mapping_source] = 28;
    knob->updateFeedbackWithSnapshot(snapshotWith({}));
    EXPECT_TRUE(knob->isSourceInUse());
    // Clearing must therefore put out the light even when there is no live value to clear.
    knob->clearFeedback();  // feedback itself was never active
    EXPECT_FALSE(knob->isSourceInUse());
}

TEST_F(KnobFixture, BubbleAfterTheHoverDelayAtOnceOnPressGoneOnExit)
{
    make(volume, 64);
    EXPECT_FALSE(knob->isBubbleShown());
    // The hover began with the pointer move in make(). The bubble must still be hidden after 200
    // ms and must show within the second that follows.
    MVETest::pumpFor(std::chrono::milliseconds(200));
    EXPECT_FALSE(knob->isBubbleShown());
    ASSERT_TRUE(MVETest::pumpUntil([&] { return knob->isBubbleShown(); }, std::chrono::milliseconds(1000)));
    const auto* bubble = MVETest::findChild<MVEParamKnob::PopupDisplay>(harness.window);
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(bubble->isVisible());
    EXPECT_FALSE(bubble->getText().isEmpty());
    // Beside the knob, not over it.
    EXPECT_FALSE(bubble->getBounds().intersects(knobBounds.reduced(12, 0)));

    const auto before = knob->getBubbleText();
    knob->update(10, volume.param);
    EXPECT_NE(knob->getBubbleText(), before);

    harness.move({ 250, 150 }, time += 500);
    EXPECT_FALSE(knob->isBubbleShown());
    // The bubble must be gone from the window's children, not just invisible.
    EXPECT_EQ(MVETest::findChild<MVEParamKnob::PopupDisplay>(harness.window), nullptr);

    harness.move(knobCentre, time += 500);
    harness.press(knobCentre, time += 10);
    // Nothing is pumped between the press and this check, so the bubble cannot have come from the
    // hover timer.
    EXPECT_TRUE(knob->isBubbleShown());
    harness.release(knobCentre, time += 10);
}

TEST_F(KnobFixture, WheelReachesAnEnclosingViewport)
{
    make(volume, 64);
    auto& viewport = harness.addInViewport(*knob, knobBounds);
    harness.wheel(knobCentre, -2.5f, time += 10);
    EXPECT_GT(viewport.getViewPositionY(), 0);
    EXPECT_EQ(editor.edits(), "");
}

TEST_F(KnobFixture, BipolarCentreDrawsNoArc)
{
    // Pixels straight above the centre on the arc radius are the track's at 64, the arc's at 65
    // only to the right.
    make(arpDistance, 64);
    knob->setBounds(0, 0, 62, 62);
    // Angles run clockwise from the top, in radians. With the centre at (31, 31) and a radius of
    // 27, 0.2 reads the pixel (36, 5) and -0.2 its mirror image (26, 5).
    const auto probe = [&](float angle) {
        const auto image = knob->createComponentSnapshot(knob->getLocalBounds());
        const float r = 28.0f - 1.0f;
        const auto p = juce::Point<float>(31, 31).getPointOnCircumference(r, angle);
        return image.getPixelAt(juce::roundToInt(p.x), juce::roundToInt(p.y));
    };
    const float rightOfTop = 0.2f;
    const auto atCentre = probe(rightOfTop);
    // 70 lies above the centre value 64, so the arc grows to the right only. The left pixel must
    // still match the right one as sampled at 64.
    knob->update(70, arpDistance.param);
    const auto differs = [](juce::Colour a, juce::Colour b) { return std::abs(a.getBrightness() - b.getBrightness()) > 0.1f; };
    EXPECT_TRUE(differs(probe(rightOfTop), atCentre));
    EXPECT_FALSE(differs(probe(-rightOfTop), atCentre));
}

// The velocity envelope's two rows of ATTACK/DECAY/SUSTAIN/RELEASE look alike: the help line and
// the bubble name each knob's row; a knob of a unique label gets no row. Every knob's help says
// how the wheel and typing reach its value.
TEST_F(KnobFixture, HelpAndBubbleNameTheRowOfKnobsThatLookAlike)
{
    struct Case {
        synth_metapatch_param_coords_t coords;
        const char* title;
        const char* row; // "" for none
    };
    const Case cases[] = {
        { { general, 1, 0 }, "Attack time (MaxVel)", "At max. velocity: " },
        { { general, 1, 6 }, "Sustain level (MinVel)", "At min. velocity: " },
        { { general, 1, 8 }, "Attack level (MaxVel)", "" },
        { volume, "Volume", "" },
    };
    for (const Case& c : cases) {
        knob.reset();
        editor.calls.clear();
        // The pointer leaves first, so that make() brings it onto the new knob as a fresh entry
        // and the help line is the last call recorded.
        harness.move({ 250, 150 }, time += 500);
        make(c.coords, 64);
        ASSERT_FALSE(editor.calls.empty());
        const auto& help = editor.calls.back();
        ASSERT_EQ(help.kind, RecordingEditor::Call::help) << c.title;
        EXPECT_EQ(help.title, c.title);
        const auto description = juce::String(synth_metapatch_param(editor.patch.modules, c.coords)->description);
        EXPECT_EQ(help.text, c.row + description + " - Ctrl+wheel steps it, Shift+Ctrl finer; right-click to type a value");
        ASSERT_TRUE(MVETest::pumpUntil([&] { return knob->isBubbleShown(); }, std::chrono::milliseconds(1000)));
        EXPECT_TRUE(knob->getBubbleText().startsWith(c.row)) << knob->getBubbleText();
        // Every text starts with an empty row, so the check above proves nothing for knobs without
        // one; this one demands that they have no "At " prefix. The space keeps labels such as
        // "Attack" from matching.
        EXPECT_EQ(knob->getBubbleText().startsWith("At "), *c.row != '\0') << knob->getBubbleText();
    }
}

namespace {

// Collects the areas a component asks to repaint, and keeps the requests from going further.
struct RepaintRecorder : juce::CachedComponentImage {
    void paint(juce::Graphics&) override {}
    bool invalidateAll() override
    {
        whole = true;
        return false;
    }
    bool invalidate(const juce::Rectangle<int>& area) override
    {
        areas.add(area);
        return false;
    }
    void releaseResources() override {}

    // A request for the whole component carries no rectangle, so it is kept apart from the areas.
    bool whole = false;
    juce::RectangleList<int> areas;
};

} // namespace

TEST_F(KnobFixture, AMovedLiveValueRepaintsOnlyWhereThePointersTurn)
{
    make(arpDistance, 64);
    // The repaints an answer asks for, gathered as the editor does after each answer.
    const auto repaintsOf = [&](const synth_patch_snapshot_t& answer) {
        // The knob owns the recorder once it is installed, and removing it below deletes it. The
        // result is therefore copied out first.
        auto* recorder = new RepaintRecorder();
        knob->setCachedComponentImage(recorder);
        *recorder = {}; // installing it repainted the knob
        {
            // The batch ends with this block, before the record is copied, so repaints held back
            // until its end are counted too.
            const MVEDeferredRepaints::Batch sameFrame;
            knob->updateFeedbackWithSnapshot(answer);
        }
        const auto result = *recorder;
        knob->setCachedComponentImage(nullptr);
        return result;
    };
    // The first live value changes the knob from plain to showing feedback, which needs a full
    // repaint. Only a later move from one live value to another may be partial.
    const auto shown = repaintsOf(snapshotWith({ { arpDistance, 20 } }));
    EXPECT_TRUE(shown.whole || shown.areas.containsRectangle(knob->getLocalBounds()));

    // Snapshots draw the knob afresh whatever repaints were requested, so comparing them shows
    // what really changed on screen.
    const auto before = knob->createComponentSnapshot(knob->getLocalBounds());
    const auto moved = repaintsOf(snapshotWith({ { arpDistance, 110 } }));
    const auto after = knob->createComponentSnapshot(knob->getLocalBounds());
    ASSERT_FALSE(moved.whole);
    ASSERT_FALSE(moved.areas.isEmpty());
    EXPECT_LT(moved.areas.getBounds().getWidth(), knob->getWidth());
    int changedPixels = 0;
    for (int y = 0; y < before.getHeight(); ++y)
        for (int x = 0; x < before.getWidth(); ++x)
            if (before.getPixelAt(x, y) != after.getPixelAt(x, y)) {
                ++changedPixels;
                // A changed pixel outside the requested areas would stay stale on screen, so each
                // one must be covered.
                EXPECT_TRUE(moved.areas.containsPoint({ x, y })) << "pixel " << x << "," << y << " changed outside the repaint";
            }
    // Without enough changed pixels, the loop above would pass while checking next to nothing.
    EXPECT_GT(changedPixels, 20);

    // An answer that lists only another parameter ends this knob's feedback, and its whole look
    // must be redrawn.
    const auto gone = repaintsOf(snapshotWith({ { volume, 30 } }));
    EXPECT_TRUE(gone.whole || gone.areas.containsRectangle(knob->getLocalBounds()));
}
