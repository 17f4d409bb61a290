// The repeats of an unconfirmed save: two at most, 1 s and then 3 s apart, and the save given up
// 3 s after the last one.
#include "link/core/save_repeat.h"

#include <gtest/gtest.h>

#include <vector>

TEST(SaveRepeat, RepeatsTwiceThenGivesUp)
{
    using d = synth_save_due;
    const struct {
        uint32_t now, sent;
        uint8_t repeats;
        synth_save_due expected;
    } cases[] = {
        { 999, 0, 0, d::nothing },
        { 1000, 0, 0, d::repeat },
        { 1000 + 2999, 1000, 1, d::nothing },
        { 1000 + 3000, 1000, 1, d::repeat },
        { 4000 + 2999, 4000, 2, d::nothing },
        { 4000 + 3000, 4000, 2, d::give_up },
        { 0, 0, 3, d::give_up },
        // The millisecond counter wraps around.
        { 500, 0xFFFFFFFFu - 499, 0, d::repeat },
        { 400, 0xFFFFFFFFu - 499, 0, d::nothing },
    };
    for (const auto& c : cases)
        EXPECT_EQ(synth_save_due_at(c.now, c.sent, c.repeats), c.expected)
            << c.now << " " << c.sent << " " << int(c.repeats);

    // Driven like the editor's 100 ms timer: 0x84 leaves at 0, 1000 and 4000 ms, the save ends
    // at 7000 ms.
    uint32_t sent = 0;
    uint8_t repeats = 0;
    std::vector<uint32_t> repeatTimes;
    uint32_t gaveUp = 0;
    for (uint32_t now = 0; now <= 10000 && gaveUp == 0; now += 100) {
        switch (synth_save_due_at(now, sent, repeats)) {
        case d::repeat:
            repeatTimes.push_back(now);
            sent = now;
            ++repeats;
            break;
        case d::give_up:
            gaveUp = now;
            break;
        case d::nothing:
            break;
        }
    }
    EXPECT_EQ(repeatTimes, (std::vector<uint32_t> { 1000, 4000 }));
    EXPECT_EQ(gaveUp, 7000u);
}
