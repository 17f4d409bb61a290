// Real-time feedback: the snapshot requests and their answers, freezing while another window is
// active, and the remote display's screen requests.
#include "editor/editor_component.h"

#include "link/core/diffstream.h"
#include "link/core/snapshot.h"
#include "views/deferred_repaint.h"

namespace {

constexpr int snapshotPeriodNormalMs = 30;
constexpr int snapshotPeriodSlowMs = 100;
constexpr int remoteDisplayPeriodMs = 30;

// Restarts two timers of the same period together, so that the framework's timer thread wakes
// the message thread once for both ticks instead of twice.
void startInStep(juce::Timer& a, juce::Timer& b)
{
    if (!a.isTimerRunning() || !b.isTimerRunning() || a.getTimerInterval() != b.getTimerInterval())
        return;
    a.startTimer(a.getTimerInterval());
    b.startTimer(b.getTimerInterval());
}

} // namespace

void MVEEditorComponent::activeWindowStatusDidChange(bool active)
{
    feedbackActive = !(feedbackFreezesWhenInactive() && !active);
    updateFeedbackSpeed();
}

bool MVEEditorComponent::isFeedbackEnabled() const
{
    return feedbackActive && feedbackSpeed() != MVEFeedbackSpeedDisabled;
}

void MVEEditorComponent::updateFeedbackSpeed()
{
    if (snapshotTimer.isTimerRunning()) {
        snapshotTimer.stopTimer();
        restartSnapshotTimer();
    } else if (isFeedbackEnabled()) {
        restartSnapshotTimer();
    }
}

void MVEEditorComponent::restartSnapshotTimer()
{
    const auto speed = feedbackSpeed();
    if (speed == MVEFeedbackSpeedDisabled) {
        snapshotTimer.stopTimer();
        clearFeedback();
        return;
    }
    snapshotTimer.startTimer(speed == MVEFeedbackSpeedSlow ? snapshotPeriodSlowMs : snapshotPeriodNormalMs);
    startInStep(snapshotTimer, remoteDisplayTimer);
}

void MVEEditorComponent::snapshotTimerDidTick()
{
    // One request a tick, not paced by the answers; also while frozen, whose answers keep the
    // image current without showing it.
    if (patchReceived && !saveState.pending())
        sendRequestWhileReady(synth_remote_code_snapshot);
    else
        snapshotTimer.stopTimer();
}

void MVEEditorComponent::sendRequestWhileReady(uint8_t code)
{
    if (isReady())
        sendRemoteCommand(&code, 1);
}

void MVEEditorComponent::didReceiveSnapshotDiffstream(const uint8_t* data, size_t length)
{
    // Every answer is a difference to the image the synthesizer sent last: apply each one, so the
    // image stays right across freezing, disabling and patch switches.
    diffstream_parse(data, length, snapshotImage.data(), snapshotImage.size());
    if (!isFeedbackEnabled() || !isReady())
        return;
    synth_patch_snapshot_read(snapshot, snapshotImage.data(), juce::Time::getApproximateMillisecondCounter());
    const MVEDeferredRepaints::Batch sameFrame;
    updateCPULoad();
    updateInputMeters(snapshot);
    if (view != nullptr)
        view->updateFeedbackWithSnapshot(snapshot);
}

void MVEEditorComponent::clearFeedback()
{
    clearInputMeters();
    if (view != nullptr)
        view->clearFeedback();
}

void MVEEditorComponent::stopFeedback()
{
    snapshotTimer.stopTimer();
    remoteDisplayTimer.stopTimer();
    snapshot = synth_patch_snapshot_t {};
    clearFeedback();
}

// Remote display ---------------------------------------------------------------------------------

void MVEEditorComponent::updateShowsRemoteDisplay()
{
    const bool shows = showsRemoteDisplay();
    if (shows && linkOpen) {
        remoteDisplayTimer.startTimer(remoteDisplayPeriodMs);
        startInStep(snapshotTimer, remoteDisplayTimer);
    } else
        remoteDisplayTimer.stopTimer();
    remoteDisplay.setVisible(shows);
    performResized();
}
