#pragma once
// The synthesizer's feedback snapshot in its 185-byte wire form: 32 reported parameters
// (position bits 0..6, bits 7..13, value), 47 source levels and 4 unipolar levels as 7-bit values,
// 26 trigger ages in 16 ms units, 11 gates and the processing load in percent.
//
// The simulator makes everything move with integer waves of the clock, so the same time always
// gives the same image: tests can predict it and the editor visibly shows feedback.
#include "sim/core/sim_protocol.h"

#include <cstddef>
#include <cstdint>

constexpr size_t sim_feedback_param_count = 32;
constexpr size_t sim_feedback_source_count = 47;
constexpr size_t sim_feedback_unipolar_count = 4;
constexpr size_t sim_feedback_trigger_count = 26;
constexpr size_t sim_feedback_gate_count = 11;

constexpr size_t sim_feedback_levels_offset = 3 * sim_feedback_param_count;                          // 96
constexpr size_t sim_feedback_unipolar_offset = sim_feedback_levels_offset + sim_feedback_source_count; // 143
constexpr size_t sim_feedback_triggers_offset = sim_feedback_unipolar_offset + sim_feedback_unipolar_count; // 147
constexpr size_t sim_feedback_gates_offset = sim_feedback_triggers_offset + sim_feedback_trigger_count;     // 173
constexpr size_t sim_feedback_load_offset = sim_feedback_gates_offset + sim_feedback_gate_count;           // 184
static_assert(sim_feedback_load_offset + 1 == sim_snapshot_wire_size);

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

// Writes the snapshot at time `now`: the given parameters (at most 32 used) wobble around their
// patch values within 0..127, the sources `none` (0) and `constant` (45) stay at 0 and 100 %, the
// others move; trigger 0 and gate 0 (`none`) never fire. Returns sim_snapshot_wire_size.
size_t sim_feedback_write(const sim_feedback_param_t* params, size_t count, uint32_t now, uint8_t* out);
