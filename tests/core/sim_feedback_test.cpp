#include "sim/core/sim_feedback.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

TEST(SimFeedback, ReportsGivenParametersAndMarksTheRestUnused)
{
    const sim_feedback_param_t params[] = {{300, 0}, {959, 127}, {129, 64}};
    for (uint32_t now : {0u, 123u, 777u, 4096u, 100000u})
    {
        uint8_t image[sim_snapshot_wire_size];
        ASSERT_EQ(sim_feedback_write(params, 3, now, image), sim_snapshot_wire_size);
        for (size_t k = 0; k < sim_feedback_param_count; ++k)
        {
            const unsigned position = image[3 * k] | image[3 * k + 1] << 7;
            const int value = image[3 * k + 2];
            EXPECT_LE(value, 127);
            if (k < 3)
            {
                EXPECT_EQ(position, params[k].position);
                EXPECT_LE(std::abs(value - params[k].value), 16) << k;
            }
            else
                EXPECT_EQ(position, sim_feedback_unused_position);
        }
        EXPECT_EQ(image[sim_feedback_levels_offset + 0], 64);   // none: level 0
        EXPECT_EQ(image[sim_feedback_levels_offset + 45], 127); // constant: 100 %
        EXPECT_EQ(image[sim_feedback_triggers_offset + 0], 127);
        EXPECT_EQ(image[sim_feedback_gates_offset + 0], 0);
        for (size_t i = 0; i < sim_snapshot_wire_size; ++i)
            EXPECT_LE(image[i], 127) << i; // every byte is a 7-bit value
        EXPECT_GE(image[sim_feedback_load_offset], 20);
        EXPECT_LE(image[sim_feedback_load_offset], 30);
    }
}

TEST(SimFeedback, SameTimeSameImageAndThingsMove)
{
    uint8_t a[sim_snapshot_wire_size], b[sim_snapshot_wire_size], c[sim_snapshot_wire_size];
    const sim_feedback_param_t p{10, 64};
    sim_feedback_write(&p, 1, 5000, a);
    sim_feedback_write(&p, 1, 5000, b);
    sim_feedback_write(&p, 1, 5300, c);
    EXPECT_EQ(0, std::memcmp(a, b, sizeof a));
    EXPECT_NE(a[sim_feedback_levels_offset + 7], c[sim_feedback_levels_offset + 7]); // pitch-bend meter
    EXPECT_NE(a[2], c[2]);                                                         // modulated value
    int gates_changed = 0;
    for (size_t i = 0; i < sim_feedback_gate_count; ++i)
        gates_changed += a[sim_feedback_gates_offset + i] != c[sim_feedback_gates_offset + i];
    EXPECT_GT(gates_changed, 0);
}

TEST(SimFeedback, TriangleSpansTheSevenBitRange)
{
    EXPECT_EQ(sim_feedback_triangle(0, 1000), 0);
    EXPECT_EQ(sim_feedback_triangle(500, 1000), 127);
    EXPECT_EQ(sim_feedback_triangle(1000, 1000), 0);
    for (uint32_t t = 0; t < 3000; t += 7)
        EXPECT_LE(sim_feedback_triangle(t, 1000), 127);
}
