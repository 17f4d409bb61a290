// Real-time feedback: the snapshot requests and their answers, freezing while another window is
// active, and the remote display's screen requests.
#include "editor/editor_feedback.h"

#include "editor/editor_parts.h"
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

MVEEditorFeedback::MVEEditorFeedback(MVEEditorComponent& e) : editor(e)
{
    snapshotTimer.setCallback([this] { snapshotTimerDidTick(); });
    remoteDisplayTimer.setCallback([this] { sendRequestWhileReady(synth_remote_code_screen); });
}

void MVEEditorFeedback::activeWindowStatusDidChange(bool activeWindow)
{
    active = !(editor.parts->settingsOfViews.feedbackFreezesWhenInactive() && !activeWindow);
    speedDidChange();
}

bool MVEEditorFeedback::isEnabled() const
{
    return active && editor.parts->settingsOfViews.feedbackSpeed() != MVEFeedbackSpeedDisabled;
}

void MVEEditorFeedback::speedDidChange()
{
    if (snapshotTimer.isTimerRunning()) {
        snapshotTimer.stopTimer();
        restartSnapshotTimer();
    } else if (isEnabled()) {
        restartSnapshotTimer();
    }
}

void MVEEditorFeedback::restartSnapshotTimer()
{
    const auto speed = editor.parts->settingsOfViews.feedbackSpeed();
    if (speed == MVEFeedbackSpeedDisabled) {
        snapshotTimer.stopTimer();
        clear();
        return;
    }
    snapshotTimer.startTimer(speed == MVEFeedbackSpeedSlow ? snapshotPeriodSlowMs : snapshotPeriodNormalMs);
    startInStep(snapshotTimer, remoteDisplayTimer);
}

void MVEEditorFeedback::snapshotTimerDidTick()
{
    // One request a tick, not paced by the answers; also while frozen, whose answers keep the
    // image current without showing it.
    if (editor.patchReceived && !editor.parts->savingWork.pending())
        sendRequestWhileReady(synth_remote_code_snapshot);
    else
        snapshotTimer.stopTimer();
}

void MVEEditorFeedback::sendRequestWhileReady(uint8_t code)
{
    if (editor.isReady())
        editor.parts->sending.send(&code, 1);
}

void MVEEditorFeedback::didReceiveSnapshotDiffstream(const uint8_t* data, size_t length)
{
    // Every answer is a difference to the image the synthesizer sent last: apply each one, so the
    // image stays right across freezing, disabling and patch switches.
    diffstream_parse(data, length, image.data(), image.size());
    if (!isEnabled() || !editor.isReady())
        return;
    synth_patch_snapshot_read(decoded, image.data(), juce::Time::getApproximateMillisecondCounter());
    const MVEDeferredRepaints::Batch sameFrame;
    editor.updateCPULoad();
    editor.parts->statusBar.showLevels(decoded);
    if (editor.view != nullptr)
        editor.view->updateFeedbackWithSnapshot(decoded);
}

void MVEEditorFeedback::clear()
{
    editor.parts->statusBar.clearLevels();
    if (editor.view != nullptr)
        editor.view->clearFeedback();
}

void MVEEditorFeedback::stop()
{
    snapshotTimer.stopTimer();
    remoteDisplayTimer.stopTimer();
    decoded = synth_patch_snapshot_t {};
    clear();
}

void MVEEditorFeedback::updateShowsRemoteDisplay()
{
    const bool shows = editor.parts->settingsOfViews.showsRemoteDisplay();
    if (shows && editor.linkOpen) {
        remoteDisplayTimer.startTimer(remoteDisplayPeriodMs);
        startInStep(snapshotTimer, remoteDisplayTimer);
    } else
        remoteDisplayTimer.stopTimer();
    editor.getRemoteDisplay().setVisible(shows);
    editor.viewHosting().layOut();
}
