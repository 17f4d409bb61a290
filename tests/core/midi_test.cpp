/*
 * Runs each byte value through midi_status_is_valid; 0x80 and above pass.
 */
#include "link/core/midi.h"

#include <gtest/gtest.h>

TEST(Midi, StatusBytesHaveBitSevenSet)
{
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(midi_status_is_valid(static_cast<uint8_t>(b)), b >= 0x80) << b;
}
