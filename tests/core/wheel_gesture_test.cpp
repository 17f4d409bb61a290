// Ctrl+wheel gestures: where one ends and the next begins, and how far each event steps.
#include "patch/wheel_gesture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The movements below are written as multiples and fractions of this constant, so the expected
// steps do not depend on its value.
constexpr float notch = synth_wheel_gesture_t::notch;

} // namespace

TEST(WheelGesture, StepSizeSuitsTheRange)
{
    struct Case { int range; bool fine; int step; };
    // The coarse step shrinks with the range, 4 for 127 and 2 for 64, but stops at 1 even for a
    // range of 0. Fine brings 127 down to 1.
    for (const Case c : { Case { 127, false, 4 }, Case { 127, true, 1 }, Case { 64, false, 2 }, Case { 15, false, 1 },
                          Case { 2, false, 1 }, Case { 0, false, 1 } })
        EXPECT_EQ(synth_wheel_step_size(c.range, c.fine), c.step) << c.range << (c.fine ? " fine" : "");
}

// A run of events: each at its time with its movement; what it reports.
TEST(WheelGesture, GapsSplitGesturesAndPartsOfNotchesAddUp)
{
    // The first three fields go into the call, the last two are what it must report. Fine belongs
    // to the event, so it can change within a gesture.
    struct Event { uint32_t at; float delta; bool fine; bool begins; int change; };
    struct Case { const char* name; std::vector<Event> events; };
    // The gap counts from the previous event, not from the start: 1600 is 600 ms after the first
    // event but 500 after the second, so it continues.
    const Case cases[] = {
        { "notches close together are one gesture",
          { { 1000, notch, false, true, 4 }, { 1100, notch, false, false, 4 }, { 1600, -notch, false, false, -4 } } },
        { "a gap longer than 500 ms begins another",
          { { 1000, notch, false, true, 4 }, { 1501, notch, false, true, 4 }, { 1700, notch, true, false, 1 } } },
        { "exactly 500 ms still continues",
          { { 1000, notch, false, true, 4 }, { 1500, notch, false, false, 4 } } },
        { "quarter notches step on the fourth",
          { { 0, notch / 4, true, true, 0 }, { 10, notch / 4, true, false, 0 }, { 20, notch / 4, true, false, 0 },
            { 30, notch / 4, true, false, 1 } } },
        { "a turn drops the part moved the other way",
          { { 0, notch / 2, true, true, 0 }, { 10, -notch / 2, true, false, 0 }, { 20, -notch / 2, true, false, -1 } } },
        { "a fast wheel reports several notches at once",
          { { 0, 3 * notch, false, true, 12 } } },
        { "no movement starts the gesture all the same",
          { { 0, 0.0f, false, true, 0 }, { 100, notch, false, false, 4 } } },
    };
    for (const Case& c : cases) {
        synth_wheel_gesture_t gesture;
        for (const Event& e : c.events) {
            // The gesture carries its time and leftover movement from event to event. In the turn
            // case the first half is dropped, so the two negative halves add up to -1; had it been
            // kept, they would end at minus half a notch and report 0.
            const auto step = synth_wheel_gesture_move(gesture, e.at, e.delta, 127, e.fine);
            EXPECT_EQ(step.begins, e.begins) << c.name << " at " << e.at;
            EXPECT_EQ(step.change, e.change) << c.name << " at " << e.at;
        }
    }
}

TEST(WheelGesture, EndsWhenTheMouseLeavesOrTheGapPasses)
{
    synth_wheel_gesture_t gesture;
    // Ending reports whether a gesture was under way: false on a fresh one, true below after a
    // movement.
    EXPECT_FALSE(synth_wheel_gesture_end(gesture));
    synth_wheel_gesture_move(gesture, 100, notch / 2, 127, false);
    EXPECT_FALSE(synth_wheel_gesture_expired(gesture, 600));
    EXPECT_TRUE(synth_wheel_gesture_expired(gesture, 601));
    EXPECT_TRUE(synth_wheel_gesture_end(gesture));
    EXPECT_FALSE(synth_wheel_gesture_expired(gesture, 10000));
    // After the mouse left, the half notch is gone and the next event begins a gesture.
    const auto step = synth_wheel_gesture_move(gesture, 700, notch / 2, 127, false);
    EXPECT_TRUE(step.begins);
    // Had the half notch from before the end survived, the two halves would make a whole one and
    // report 4.
    EXPECT_EQ(step.change, 0);
}
