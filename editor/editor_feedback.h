#pragma once
// Live feedback from the synthesizer: the snapshot requests and their answers (the raw image and
// its decoded snapshot), freezing while another window is active, and the remote display's
// screen requests. Owned by the editor, which it calls back for the link's state, for sending
// and for showing what arrived.
#include "link/core/snapshot.h"
#include "views/timer.h"

#include <array>
#include <cstddef>
#include <cstdint>

class MVEEditorComponent;

class MVEEditorFeedback {
public:
    using Image = std::array<uint8_t, synth_patch_snapshot_image_size>;

    explicit MVEEditorFeedback(MVEEditorComponent& editor);

    // Freezes feedback while the window is inactive, when the setting asks for it.
    void activeWindowStatusDidChange(bool active);
    // Answers are shown: the window is not frozen and the speed is not disabled.
    bool isEnabled() const;
    // The speed setting or the freeze changed: a running snapshot timer takes its new period.
    void speedDidChange();
    // Starts the snapshot requests at the chosen speed; a disabled speed stops them and clears
    // what was shown.
    void restartSnapshotTimer();
    // An 0x86 answer: the bytes after the code, a diffstream against the last snapshot image.
    void didReceiveSnapshotDiffstream(const uint8_t* data, size_t length);
    // Meters to 0, controls back to their patch values.
    void clear();
    // Timers stopped, the decoded snapshot and the shown feedback cleared.
    void stop();
    // Screen requests run while the remote display is shown and the link is open.
    void updateShowsRemoteDisplay();

    bool isSnapshotTimerRunning() const { return snapshotTimer.isTimerRunning(); }
    bool isRemoteDisplayTimerRunning() const { return remoteDisplayTimer.isTimerRunning(); }
    const Image& snapshotImage() const { return image; }
    // The last snapshot decoded; all zero until feedback runs. Its load is the measured load of
    // the status bar.
    const synth_patch_snapshot_t& snapshot() const { return decoded; }

private:
    void snapshotTimerDidTick();
    // A snapshot or screen request, sent only while the editor is ready.
    void sendRequestWhileReady(uint8_t code);

    MVEEditorComponent& editor;
    // Never cleared: each answer is a difference to the image the synthesizer sent before,
    // across patch changes and reconnections.
    Image image {};
    synth_patch_snapshot_t decoded {};
    bool active = true; // false while frozen in an inactive window
    MVETimer snapshotTimer, remoteDisplayTimer;
};
