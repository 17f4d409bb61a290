// Real-time feedback and the remote display of the real editor against the simulated synthesizer.
#include "sim/core/synth_peer.h"
#include "editor/editor_feedback.h"
#include "editor/editor_link.h"
#include "editor/editor_view_hosting.h"
#include "editor/editor_view_settings.h"
#include "views/remote_display.h"
#include "tests/gui/livelink_fixture.h"
#include "views/advanced_view.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr uint8_t snapshotCode = synth_remote_code_snapshot;

// Compares what the editor holds with what the simulator holds. The simulator is reached only
// inside withPeer(), and its bytes are copied out there, so no pointer into it is kept after the
// call.
class FeedbackLink : public LinkFixture {
protected:
    std::array<uint8_t, synth_patch_snapshot_image_size> simImage()
    {
        std::array<uint8_t, synth_patch_snapshot_image_size> image {};
        MVESimulatedSynth::instance().withPeer([&](synth_peer& p) { std::memcpy(image.data(), p.remote().snapshot_image(), image.size()); });
        return image;
    }
    std::vector<uint8_t> simScreen()
    {
        std::vector<uint8_t> screen(synth_screen_size);
        MVESimulatedSynth::instance().withPeer([&](synth_peer& p) { std::memcpy(screen.data(), p.remote().screen_sent().bytes, screen.size()); });
        return screen;
    }
    // Compares the images once no answer is in flight: requests paused, answers let in.
    bool imageMatches()
    {
        // The speed is remembered and put back before returning, so a test can go on counting
        // requests afterwards. The comparison is made in between, while the image stands still.
        const auto speed = editor->viewSettings().feedbackSpeed();
        editor->viewSettings().setFeedbackSpeed(MVEFeedbackSpeedDisabled);
        pump(150);
        const bool same = editor->feedback().snapshotImage() == simImage();
        editor->viewSettings().setFeedbackSpeed(speed);
        return same;
    }
    // Damages the next `count` snapshot answers and leaves other messages alone. For wrong_size
    // the amount is the change in length: 5 adds bytes and -3 takes them away.
    void addFault(sim_fault fault, uint32_t count, int32_t amount = 0)
    {
        MVESimulatedSynth::instance().withPeer([&](synth_peer& p) { p.faults().add(fault, snapshotCode, count, amount); });
    }
};

} // namespace

TEST_F(FeedbackLink, TheImageFollowsTheSynthesizerThroughFreezingAndSwitches)
{
    // A scope shows every answer that reaches the views as one more value of a source whose level
    // the simulator keeps moving.
    editor->setSize(1250, 690);
    // The scope is given its source before the editor starts, so its history grows from the first
    // answers on.
    auto& scope = editor->viewHosting().advancedView().getScope(1);
    scope.setValueSource(1);
    startReady();
    ASSERT_TRUE(waitFor([&] { return countSent(snapshotCode) >= 5 && scope.history().size() >= 3; }));
    EXPECT_TRUE(imageMatches());
    EXPECT_TRUE(editor->feedback().isEnabled());

    // Frozen: requests go on, answers keep the image but reach no view.
    editor->viewSettings().setFeedbackFreezesWhenInactive(true);
    // Acts as if the window had lost focus. It freezes the feedback only because the setting on
    // the line above was turned on.
    editor->feedback().activeWindowStatusDidChange(false);
    EXPECT_FALSE(editor->feedback().isEnabled());
    // A copy of the history, so new values would show as a difference. Ten more requests then give
    // them every chance to arrive.
    const auto shown = scope.history();
    clearSent();
    ASSERT_TRUE(waitFor([&] { return countSent(snapshotCode) >= 10; }));
    pump(100);
    EXPECT_EQ(scope.history(), shown) << "a frozen answer reached the scope";
    // The picture is still kept up to date while frozen, so it is right at once when the window
    // becomes active again.
    EXPECT_TRUE(imageMatches());
    editor->feedback().activeWindowStatusDidChange(true);
    EXPECT_TRUE(editor->feedback().isEnabled());
    EXPECT_TRUE(waitFor([&] { return scope.history().size() >= 3; })) << "answers reach the views again";

    // A switch with a slow answer: nothing is asked between the switch and the new patch, and
    // the answers still in flight are applied.
    MVESimulatedSynth::instance().withPeer([](synth_peer& p) { p.faults().add(sim_fault::delay, synth_remote_code_patch, 1, 200); });
    clearSent();
    editor->bankSelectPatch(3);
    ASSERT_TRUE(waitFor([&] { return editor->isReady(); }));
    const auto log = sentLog();
    auto at = [&](uint8_t code) {
        return std::find_if(log.begin(), log.end(), [code](const Sent& s) { return s.payload[0] == code; });
    };
    const auto switched = at(synth_remote_code_select_patch), asked = at(synth_remote_code_patch);
    ASSERT_NE(switched, log.end());
    // Looks at the messages from the switch up to, but not including, the first patch request; the
    // log was cleared before the switch, so older requests cannot be mistaken for these.
    EXPECT_TRUE(std::none_of(switched, asked, [](const Sent& s) { return s.payload[0] == snapshotCode; }));
    ASSERT_TRUE(waitFor([&] { return countSent(snapshotCode) >= 3; }));
    EXPECT_TRUE(imageMatches());
}

TEST_F(FeedbackLink, DamagedAnswersAreMendedByTheNextWholeOne)
{
    startReady();
    ASSERT_TRUE(waitFor([&] { return countSent(snapshotCode) >= 3; }));
    EXPECT_TRUE(imageMatches());
    struct Case {
        const char* what;
        sim_fault fault;
        int32_t amount;
    };
    // A lost answer, one too long by 5 bytes and one too short by 3. Each is injected once, after
    // the previous damage has been mended.
    for (const auto& c : {Case {"dropped", sim_fault::drop, 0}, Case {"padded with zeros", sim_fault::wrong_size, 5},
                          Case {"cut short", sim_fault::wrong_size, -3}}) {
        addFault(c.fault, 1, c.amount);
        // Every 32nd answer is the whole image: after that many the two agree again.
        clearSent();
        // Any 32 answers in a row include a whole image, and the 8 further requests allow for
        // answers that have not come in yet.
        ASSERT_TRUE(waitFor([&] { return countSent(snapshotCode) >= 40; }, 5000)) << c.what;
        EXPECT_TRUE(imageMatches()) << c.what;
    }
}

TEST_F(FeedbackLink, SpeedSettingsStartAndStopTheRequests)
{
    startReady();
    ASSERT_TRUE(waitFor([&] { return countSent(snapshotCode) >= 3; }));

    editor->viewSettings().setFeedbackSpeed(MVEFeedbackSpeedDisabled);
    EXPECT_FALSE(editor->feedback().isSnapshotTimerRunning());
    // Cleared after the speed was changed, so requests from the old speed are not counted. The
    // same order is used for each speed below.
    clearSent();
    pump(300);
    EXPECT_EQ(countSent(snapshotCode), 0u);

    editor->viewSettings().setFeedbackSpeed(MVEFeedbackSpeedSlow);
    clearSent();
    pump(1000);
    // From 5 to 12 requests in a second means one about every 83 to 200 ms. The range is wide
    // because timers on a busy machine are not exact.
    EXPECT_GE(countSent(snapshotCode), 5u);
    EXPECT_LE(countSent(snapshotCode), 12u);

    editor->viewSettings().setFeedbackSpeed(MVEFeedbackSpeedNormal);
    clearSent();
    pump(300);
    // The same 5 requests in only 300 ms, at most 60 ms apart on average, so normal speed is
    // clearly faster than slow.
    EXPECT_GE(countSent(snapshotCode), 5u);
}

TEST_F(FeedbackLink, TheRemoteDisplayShowsTheScreenAndStopsWithTheLink)
{
    editor->viewSettings().setShowsRemoteDisplay(true);
    startReady();
    ASSERT_TRUE(editor->getRemoteDisplay().isVisible());
    // The simulator's screen is read again on each try, since it may change between answers. Three
    // requests are wanted too, so that a display which asks only once does not pass.
    ASSERT_TRUE(waitFor([&] {
        const auto screen = simScreen();
        return countSent(synth_remote_code_screen) >= 3
            && std::equal(screen.begin(), screen.end(), editor->getRemoteDisplay().screenImage());
    }));

    editor->link().disconnect();
    EXPECT_FALSE(editor->feedback().isSnapshotTimerRunning());
    EXPECT_FALSE(editor->feedback().isRemoteDisplayTimerRunning());
    clearSent();
    pump(200);
    // The whole log must be empty, not just snapshots and screens: after a disconnect nothing at
    // all may be sent.
    EXPECT_TRUE(sentLog().empty());
}
