#pragma once
// The synthesizer's feedback snapshot: the modulated values of up to 32 parameters, the levels of
// the value sources, the last events of the trigger sources, the gates and the processing load.
//
// The simulator makes everything move with integer waves of the clock, so the same time always
// gives the same snapshot: tests can predict it and the editor visibly shows feedback.
#include "link/core/snapshot.h"

#include <cstddef>
#include <cstdint>

// Position reported for an unused entry: beyond the 960 module bytes, so no control matches it.
constexpr uint16_t sim_feedback_unused_position = 0x3FFF;

// A parameter whose modulated value is reported: its byte offset in the module bytes and the
// value the patch holds.
struct sim_feedback_param_t
{
    uint16_t position;
    uint8_t value;
};

// 0..127..0 triangle of the given period (ms), a pure function of the time.
uint8_t sim_feedback_triangle(uint32_t now, uint32_t period);

// The snapshot at time `now`: the given parameters (at most 32 used) wobble around their patch
// values within 0..127; the sources `none` (0) and `constant` (45) stay at 0 and 100 %, the others
// move; trigger 0 and gate 0 (`none`) never fire; the load moves between 20 and 30 %.
void sim_feedback_snapshot(const sim_feedback_param_t* params, size_t count, uint32_t now,
                           synth_patch_snapshot_t& snapshot);

// The same in its 185-byte wire form; returns synth_patch_snapshot_size.
size_t sim_feedback_write(const sim_feedback_param_t* params, size_t count, uint32_t now, uint8_t* out);
