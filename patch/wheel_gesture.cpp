/*
 * Turns wheel events into whole value steps: each move restarts an expired gesture, adds its share
 * of a notch to the caller's gesture state, and takes out only the whole notches.
 */
#include "patch/wheel_gesture.h"

#include <cmath>

int synth_wheel_step_size(int range, bool fine)
{
    if (fine || range <= 0)
        return 1;
    // Rounds range / 32 to nearest: 127 gives 143 / 32 = 4, while 15 gives 0, which is raised to
    // 1.
    const int step = (range + 16) / 32;
    return step < 1 ? 1 : step;
}

bool synth_wheel_gesture_expired(const synth_wheel_gesture_t& gesture, uint32_t now_ms)
{
    // Unsigned subtraction keeps the elapsed time right when the millisecond counter wraps.
    return gesture.active && now_ms - gesture.last_ms > synth_wheel_gesture_t::gap_ms;
}

bool synth_wheel_gesture_end(synth_wheel_gesture_t& gesture)
{
    const bool was = gesture.active;
    gesture.active = false;
    gesture.pending = 0.0f;
    return was;
}

synth_wheel_step_t synth_wheel_gesture_move(synth_wheel_gesture_t& gesture, uint32_t now_ms, float delta, int range,
                                            bool fine)
{
    synth_wheel_step_t step { false, 0 };
    if (!gesture.active || synth_wheel_gesture_expired(gesture, now_ms)) {
        synth_wheel_gesture_end(gesture);
        gesture.active = true;
        step.begins = true;
    }
    // Set before the finite check, so even an event with an unusable delta keeps the gesture
    // running.
    gesture.last_ms = now_ms;
    if (!std::isfinite(delta))
        return step;
    // A turn of direction drops what was left of a notch the other way.
    if ((delta > 0.0f && gesture.pending < 0.0f) || (delta < 0.0f && gesture.pending > 0.0f))
        gesture.pending = 0.0f;
    gesture.pending += delta / synth_wheel_gesture_t::notch;
    // Slack for the rounding of reported parts of a notch.
    constexpr float slack = 1e-3f;
    // A sum of 0.9995 counts as one notch and leaves -0.0005 pending.
    const float whole = gesture.pending > 0.0f ? std::floor(gesture.pending + slack) : std::ceil(gesture.pending - slack);
    if (whole == 0.0f)
        return step;
    gesture.pending -= whole;
    // Bounded before the cast, since converting an out-of-range float to int is undefined.
    const float limited = std::fmax(-1000.0f, std::fmin(1000.0f, whole));
    step.change = static_cast<int>(limited) * synth_wheel_step_size(range, fine);
    return step;
}
