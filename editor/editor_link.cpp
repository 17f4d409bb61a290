// The editor's link: opening and closing it, and the editor timer with its repeated requests, the
// port check and the keep-alive. What the synthesizer sends is taken in by editor_receiving.cpp.
#include "editor/editor_component.h"
#include "editor/editor_store.h"

#include "editor/settings.h"
#include "editor/shared.h"

#include <cstdlib>
#include <string_view>

namespace {

constexpr int editorTimerMs = 100;
constexpr uint32_t ticksPerPortCheck = 10;

} // namespace

// Link ---------------------------------------------------------------------------------------

void MVEEditorComponent::start()
{
    hostingOfViews.start();
    // The port check and the keep-alive come every tenth tick from here on.
    tick = 0;
    if (!connect()) {
        // Leaving the editor from inside the window's own state switch would re-enter it.
        juce::Component::SafePointer<MVEEditorComponent> safe(this);
        juce::MessageManager::callAsync([safe] {
            if (safe != nullptr && !safe->linkOpen)
                safe->notifyDisconnected();
        });
        return;
    }
    linkTimer.startTimer(editorTimerMs);
    liveFeedback.updateShowsRemoteDisplay();
    if (isShowing())
        grabKeyboardFocus();
    sending.stopChunkTransfer();
    receivingWork.forgetChunks();
}

void MVEEditorComponent::stop()
{
    variationsWork.dropWindow();
    disconnect();
    linkTimer.stopTimer();
    editingWork.stopTimer();
    savingWork.stopTimers();
    sending.stopChunkTransfer();
    liveFeedback.stop();
    hostingOfViews.stop();
}

bool MVEEditorComponent::connect()
{
    if (!sending.openPorts()) {
        sending.closePorts();
        return false;
    }
    linkOpen = true;
    // The offline synthesizer runs in this process: no MIDI input to spare, nothing paces what
    // goes to it (chunk pieces, bank steps).
    const bool inProcess = isOfflineLink() && !offlinePacedForTests();
    bankTransfers.run().set_paced(!inProcess);
    sending.outbox().set_gap_us(inProcess ? 0 : chop_piece_gap_us);
    awaitedPlace = -1;
    ++linkGeneration;
    ++patchGeneration;
    bankReceived = false;
    patchReceived = false;
    savingWork.forget();
    modified = false;
    askBeforeDiscard = false;
    setEnabled(false);
    undoSteps.restart();
    libraryHosting.forgetAudition();
    patch = synth_patch_t {};
    patchNumber = 0;
    editingWork.endRemoteRun();
    editingWork.dropPending();
    readBackCheck.cancel();
    receiver.clear();
    commandStatusChanged();
    sending.startInput();
    receivingWork.request(synth_remote_code_bank_list);
    return true;
}

void MVEEditorComponent::disconnect()
{
    // A transfer cut short is ended on the synthesizer while the ports are still open.
    bankTransfers.run().abandon();
    sending.closePorts();
    linkOpen = false;
    bankReceived = false;
    patchReceived = false;
    savingWork.forget();
    sending.stopChunkTransfer();
    readBackCheck.cancel();
    liveFeedback.stop();
    store->linkLost();
    commandStatusChanged();
}

void MVEEditorComponent::notifyDisconnected()
{
    if (onDisconnect)
        onDisconnect();
}

// MORVANE_TEST_PACED_OFFLINE=1 keeps the MIDI pacing with the offline synthesizer, so that a test
// can act while one of its bank transfers runs.
bool MVEEditorComponent::offlinePacedForTests()
{
    const char* value = std::getenv("MORVANE_TEST_PACED_OFFLINE");
    return value != nullptr && std::string_view(value) == "1";
}

bool MVEEditorComponent::isOfflineLink() const
{
    auto* s = settings();
    return s != nullptr && MVEMidiPorts::isOffline(s->getValue(MVESettingsKey::midiInputPort))
        && MVEMidiPorts::isOffline(s->getValue(MVESettingsKey::midiOutputPort));
}

bool MVEEditorComponent::isReady() const
{
    return linkOpen && bankReceived && patchReceived && !savingWork.pending() && !bankTransfers.running()
           && !(store != nullptr && store->running());
}

void MVEEditorComponent::checkDevicesStillExist()
{
    if (sending.portsStillExist()) {
        if (isReady())
            sending.send(nullptr, 0);
        return;
    }
    disconnect();
    if (onLinkLost)
        onLinkLost();
    else
        notifyDisconnected();
}

void MVEEditorComponent::linkTimerDidTick()
{
    if (tick % ticksPerPortCheck == 0)
        checkDevicesStillExist();
    // Asked at every tick, so each repeat comes one second after the request it repeats.
    if (linkOpen) {
        const uint32_t now = juce::Time::getMillisecondCounter();
        // A sent save repeats on a schedule of its own.
        savingWork.repeatIfDue(now);
        receivingWork.repeatRequestIfDue(now);
        readBackCheck.requestIfDue();
    }
    ++tick;
}
