#pragma once
// Ctrl+wheel over a control steps its value. A run of wheel events with short gaps is one
// gesture and one undo step: it ends `gap_ms` after its last event or when the mouse leaves.
// Wheel movement is counted in notches of the wheel (a smooth wheel or touchpad sends parts of
// one, which add up); each whole notch steps the value by a step that suits its range, or by
// one with the fine modifier.

#include <cstdint>

struct synth_wheel_gesture_t {
    static constexpr uint32_t gap_ms = 500;
    // The wheel movement of one notch, as the window system reports it.
    static constexpr float notch = 50.0f / 256.0f;

    bool active = false;
    uint32_t last_ms = 0;
    float pending = 0.0f;  // notches moved and not yet stepped, with their sign
};

struct synth_wheel_step_t {
    bool begins;  // this event starts a new gesture (the previous one, if any, has ended)
    int change;   // the change of the value, in value units (positive: up)
};

// The value step of one notch: about a thirtieth of the range (at least 1), 1 when fine.
int synth_wheel_step_size(int range, bool fine);

// One wheel event at `now_ms` moving `delta` (positive: away from the user) over a control whose
// values span `range`.
synth_wheel_step_t synth_wheel_gesture_move(synth_wheel_gesture_t& gesture, uint32_t now_ms, float delta, int range,
                                            bool fine);

// Whether the gesture is over at `now_ms` (its gap has passed since the last event).
bool synth_wheel_gesture_expired(const synth_wheel_gesture_t& gesture, uint32_t now_ms);

// Ends the gesture (the mouse left, or its gap passed); true when one was running.
bool synth_wheel_gesture_end(synth_wheel_gesture_t& gesture);
