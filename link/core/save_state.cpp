/*
 * Tracks one save from send to end, and a patch switch held back meanwhile. Ending the save leaves
 * the held switch for take_switch, while clear drops both.
 */
#include "link/core/save_state.h"

void synth_save_state::send(uint32_t now_ms)
{
    pending_ = true;
    sent_ = true;
    repeats_ = 0;
    sent_ms_ = now_ms;
}

synth_save_due synth_save_state::due(uint32_t now_ms)
{
    if (!sent_)
        return synth_save_due::nothing;
    const synth_save_due due = synth_save_due_at(now_ms, sent_ms_, repeats_);
    // Reporting a repeat also counts it and restarts the wait, so the caller must send it then.
    if (due == synth_save_due::repeat) {
        ++repeats_;
        sent_ms_ = now_ms;
    }
    return due;
}

bool synth_save_state::hold_switch()
{
    if (!sent_)
        return false;
    switch_held_ = true;
    return true;
}

bool synth_save_state::end()
{
    if (!sent_)
        return false;
    pending_ = false;
    sent_ = false;
    return true;
}

bool synth_save_state::take_switch()
{
    const bool held = switch_held_;
    switch_held_ = false;
    return held;
}

void synth_save_state::clear()
{
    pending_ = false;
    sent_ = false;
    switch_held_ = false;
}
