/*
 * Builds a feedback snapshot from nothing but the clock and the given parameters. Moving levels
 * and values follow triangle waves with differing periods or time offsets, so the entries do not
 * move in step, and the write function serializes that snapshot for the same time.
 */
#include "sim/core/sim_feedback.h"

#include "schema/convert.h"

namespace
{
constexpr uint8_t level_zero = 64;  // u7tof11(64) == 0
constexpr uint8_t level_full = 127; // u7tof11(127) == 1
constexpr size_t source_none = 0;
constexpr size_t source_constant = 45;
constexpr uint32_t age_max = 127;
constexpr int wobble = 16;

uint8_t clamp7(int v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 127 ? 127 : v); }
} // namespace

// The period must not be 0. With 1500, time 375 gives 375 * 254 / 1500 = 63 on the way up, 750
// gives the peak 127, and 1125 gives 190, folded to 254 - 190 = 64.
uint8_t sim_feedback_triangle(uint32_t now, uint32_t period)
{
    const uint32_t phase = now % period;
    const uint32_t v = phase * 254 / period;
    return static_cast<uint8_t>(v > 127 ? 254 - v : v);
}

void sim_feedback_snapshot(const sim_feedback_param_t* params, size_t count, uint32_t now,
                           synth_patch_snapshot_t& s)
{
    for (size_t k = 0; k < synth_patch_snapshot_param_count; ++k)
    {
        s.param_positions[k] = sim_feedback_unused_position;
        s.param_values[k] = 0;
        if (k < count)
        {
            const int swing = sim_feedback_triangle(now + 37 * static_cast<uint32_t>(k), 1500) - 64;
            s.param_positions[k] = params[k].position;
            // swing runs from -64 to 63, so the wobble is -16 to 15 around the patch value; 120 +
            // 15 is clamped to 127.
            s.param_values[k] = clamp7(params[k].value + swing * wobble / 64);
        }
    }
    for (size_t i = 0; i < synth_patch_snapshot_source_count; ++i)
    {
        uint8_t level = sim_feedback_triangle(now + 53 * static_cast<uint32_t>(i), 600 + 97 * static_cast<uint32_t>(i));
        if (i == source_none)
            level = level_zero;
        else if (i == source_constant)
            level = level_full;
        s.source_levels[i] = u7tof11(level);
    }
    for (size_t i = 0; i < synth_patch_snapshot_unipolar_count; ++i)
        s.unipolar_levels[i] = u7tof01e(sim_feedback_triangle(now, 2000 + 500 * static_cast<uint32_t>(i)));
    for (size_t i = 0; i < synth_patch_snapshot_trigger_count; ++i)
    {
        const uint32_t period = 400 + 97 * static_cast<uint32_t>(i);
        // The age counts whole units since the period began and is capped at 127 below; trigger 0
        // stays at that cap.
        const uint32_t age = i == 0 ? age_max : (now % period) / synth_patch_snapshot_age_unit;
        s.trigger_times[i] = now - (age < age_max ? age : age_max) * synth_patch_snapshot_age_unit;
    }
    for (size_t i = 0; i < synth_patch_snapshot_gate_count; ++i)
    {
        const uint32_t period = 300 + 113 * static_cast<uint32_t>(i);
        // Open during the first half of each period; gate 0 stays closed.
        s.gates[i] = i != 0 && now % period < period / 2;
    }
    s.load = static_cast<uint8_t>(20 + sim_feedback_triangle(now, 4000) / 12);
}

size_t sim_feedback_write(const sim_feedback_param_t* params, size_t count, uint32_t now, uint8_t* out)
{
    synth_patch_snapshot_t snapshot;
    sim_feedback_snapshot(params, count, now, snapshot);
    return synth_patch_snapshot_write(snapshot, out, now);
}
