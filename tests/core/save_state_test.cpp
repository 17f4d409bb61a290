// A save from the editor's first wait to its end: only a sent save is repeated, confirmed or
// given up, and a switch made on the synthesizer meanwhile waits for its end.
#include "link/core/save_state.h"

#include <gtest/gtest.h>

namespace {

enum class step { begin, send, due, hold_switch, end, take_switch, clear };

struct row_t {
    step what;
    uint32_t now;
    int answer; // the step's answer: a bool, or a synth_save_due; -1 for none
    bool pending, sent, held;
};

void play(const char* name, std::initializer_list<row_t> rows)
{
    synth_save_state save;
    int n = 0;
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << name << ", step " << n++);
        int answer = -1;
        switch (r.what) {
        case step::begin:
            save.begin();
            break;
        case step::send:
            save.send(r.now);
            break;
        case step::due:
            answer = static_cast<int>(save.due(r.now));
            break;
        case step::hold_switch:
            answer = save.hold_switch();
            break;
        case step::end:
            answer = save.end();
            break;
        case step::take_switch:
            answer = save.take_switch();
            break;
        case step::clear:
            save.clear();
            break;
        }
        EXPECT_EQ(answer, r.answer);
        EXPECT_EQ(save.pending(), r.pending);
        EXPECT_EQ(save.sent(), r.sent);
        EXPECT_EQ(save.switch_held(), r.held);
    }
}

constexpr int nothing = static_cast<int>(synth_save_due::nothing);
constexpr int repeat = static_cast<int>(synth_save_due::repeat);
constexpr int give_up = static_cast<int>(synth_save_due::give_up);

} // namespace

TEST(SaveState, FromTheFirstWaitToTheEnd)
{
    play("named first, then confirmed", {
        { step::begin, 0, -1, true, false, false },
        { step::due, 5000, nothing, true, false, false },     // nothing sent: nothing repeats
        { step::end, 0, false, true, false, false },          // an answer to no sent save
        { step::send, 500, -1, true, true, false },
        { step::due, 1499, nothing, true, true, false },
        { step::end, 0, true, false, false, false },
        { step::end, 0, false, false, false, false },         // a second answer
    });
    play("repeated twice, then given up", {
        { step::send, 100, -1, true, true, false },
        { step::due, 1100, repeat, true, true, false },       // 1 s after the save
        { step::due, 4099, nothing, true, true, false },
        { step::due, 4100, repeat, true, true, false },       // 3 s after the first repeat
        { step::due, 7100, give_up, true, true, false },      // 3 s after the last
        { step::end, 0, true, false, false, false },
    });
    play("a sent save again starts its repeats anew", {
        { step::send, 0, -1, true, true, false },
        { step::due, 1000, repeat, true, true, false },
        { step::send, 2000, -1, true, true, false },
        { step::due, 2999, nothing, true, true, false },
        { step::due, 3000, repeat, true, true, false },
    });
}

TEST(SaveState, ASwitchOnTheSynthesizerWaitsForTheEndOfASentSave)
{
    play("no save: the switch is followed at once", {
        { step::hold_switch, 0, false, false, false, false },
        { step::begin, 0, -1, true, false, false },
        { step::hold_switch, 0, false, true, false, false },  // named, not yet sent
    });
    play("held, then followed once", {
        { step::send, 0, -1, true, true, false },
        { step::hold_switch, 0, true, true, true, true },
        { step::end, 0, true, false, false, true },
        { step::take_switch, 0, true, false, false, false },
        { step::take_switch, 0, false, false, false, false },
    });
    play("another patch forgets the save and the switch", {
        { step::send, 0, -1, true, true, false },
        { step::hold_switch, 0, true, true, true, true },
        { step::clear, 0, -1, false, false, false },
        { step::take_switch, 0, false, false, false, false },
    });
}
