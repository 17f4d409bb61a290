#include "sim/core/sim_feedback.h"

namespace
{
constexpr uint8_t level_zero = 64;  // u7tof11(64) == 0
constexpr uint8_t level_full = 127; // u7tof11(127) == 1
constexpr size_t source_none = 0;
constexpr size_t source_constant = 45;
constexpr uint8_t age_max = 127;
constexpr uint32_t age_unit_ms = 16;
constexpr int wobble = 16;

uint8_t clamp7(int v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 127 ? 127 : v); }
} // namespace

uint8_t sim_feedback_triangle(uint32_t now, uint32_t period)
{
    const uint32_t phase = now % period;
    const uint32_t v = phase * 254 / period;
    return static_cast<uint8_t>(v > 127 ? 254 - v : v);
}

size_t sim_feedback_write(const sim_feedback_param_t* params, size_t count, uint32_t now, uint8_t* out)
{
    for (size_t k = 0; k < sim_feedback_param_count; ++k)
    {
        uint16_t position = sim_feedback_unused_position;
        uint8_t value = 0;
        if (k < count)
        {
            position = params[k].position;
            const int swing = sim_feedback_triangle(now + 37 * static_cast<uint32_t>(k), 1500) - 64;
            value = clamp7(params[k].value + swing * wobble / 64);
        }
        out[3 * k] = static_cast<uint8_t>(position & 0x7F);
        out[3 * k + 1] = static_cast<uint8_t>((position >> 7) & 0x7F);
        out[3 * k + 2] = value;
    }
    for (size_t i = 0; i < sim_feedback_source_count; ++i)
    {
        uint8_t level = sim_feedback_triangle(now + 53 * static_cast<uint32_t>(i), 600 + 97 * static_cast<uint32_t>(i));
        if (i == source_none)
            level = level_zero;
        else if (i == source_constant)
            level = level_full;
        out[sim_feedback_levels_offset + i] = level;
    }
    for (size_t i = 0; i < sim_feedback_unipolar_count; ++i)
        out[sim_feedback_unipolar_offset + i] = sim_feedback_triangle(now, 2000 + 500 * static_cast<uint32_t>(i));
    for (size_t i = 0; i < sim_feedback_trigger_count; ++i)
    {
        const uint32_t period = 400 + 97 * static_cast<uint32_t>(i);
        const uint32_t age = (now % period) / age_unit_ms;
        out[sim_feedback_triggers_offset + i] = i == 0 || age > age_max ? age_max : static_cast<uint8_t>(age);
    }
    for (size_t i = 0; i < sim_feedback_gate_count; ++i)
    {
        const uint32_t period = 300 + 113 * static_cast<uint32_t>(i);
        out[sim_feedback_gates_offset + i] = i != 0 && now % period < period / 2 ? 1 : 0;
    }
    out[sim_feedback_load_offset] = static_cast<uint8_t>(20 + sim_feedback_triangle(now, 4000) / 12);
    return sim_snapshot_wire_size;
}
