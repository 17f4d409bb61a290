// The repaints many controls ask for, gathered behind one timer.
#include "tests/gui/gui_test_support.h"
#include "views/deferred_repaint.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace std::chrono_literals;
using namespace MVETest;

namespace {

// A client counts its repaints and can run a callback from inside one. The test schedules several
// clients, pumps the message loop and reads the counts, which covers repeated requests, a client
// deleted while it waits and a request made during a round.
struct Counting : MVEDeferredRepaints::Client {
    void deferredRepaint() override
    {
        ++count;
        if (then)
            then();
    }
    int count = 0;
    std::function<void()> then;
};

} // namespace

TEST(DeferredRepaints, EachAskingClientOnceAfterTheIntervalTheDeletedNone)
{
    Counting a, b;
    auto deleted = std::make_unique<Counting>();
    a.scheduleDeferredRepaint();
    b.scheduleDeferredRepaint();
    // The first request of a is still waiting, so this one adds nothing: the round leaves a.count
    // at 1, not 2.
    a.scheduleDeferredRepaint();
    deleted->scheduleDeferredRepaint();
    deleted.reset();
    EXPECT_EQ(a.count + b.count, 0);
    ASSERT_TRUE(pumpUntil([&] { return a.count > 0; }, 2s));
    EXPECT_EQ(a.count, 1);
    EXPECT_EQ(b.count, 1);
    EXPECT_FALSE(a.isDeferredRepaintPending());

    // Asking again during its repaint waits for the next round.
    a.then = [&] {
        a.then = nullptr;
        a.scheduleDeferredRepaint();
    };
    a.scheduleDeferredRepaint();
    ASSERT_TRUE(pumpUntil([&] { return a.count == 2; }, 2s));
    // The repaint that took count to 2 has already asked again, so a later round must bring it to
    // 3.
    EXPECT_TRUE(a.isDeferredRepaintPending());
    ASSERT_TRUE(pumpUntil([&] { return a.count == 3; }, 2s));
    pumpFor(100ms);
    EXPECT_EQ(a.count, 3);
    EXPECT_EQ(b.count, 1);
}
