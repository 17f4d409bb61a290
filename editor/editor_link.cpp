// The editor's link: opening and closing it, and the link timer with its repeated requests, the
// port check and the keep-alive. What the synthesizer sends is taken in by editor_receiving.cpp.
#include "editor/editor_link.h"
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

MVEEditorLink::MVEEditorLink(MVEEditorComponent& e) : editor(e)
{
    timer.setCallback([this] { timerDidTick(); });
}

void MVEEditorLink::start()
{
    editor.hostingOfViews.start();
    // The port check and the keep-alive come every tenth tick from here on.
    tick = 0;
    if (!connect()) {
        // Leaving the editor from inside the window's own state switch would re-enter it.
        juce::Component::SafePointer<MVEEditorComponent> safe(&editor);
        juce::MessageManager::callAsync([safe] {
            if (safe != nullptr && !safe->linkOpen)
                safe->linkWork.notifyDisconnected();
        });
        return;
    }
    timer.startTimer(editorTimerMs);
    editor.liveFeedback.updateShowsRemoteDisplay();
    if (editor.isShowing())
        editor.grabKeyboardFocus();
    editor.sending.stopChunkTransfer();
    editor.receivingWork.forgetChunks();
}

void MVEEditorLink::stop()
{
    editor.variationsWork.dropWindow();
    disconnect();
    timer.stopTimer();
    editor.editingWork.stopTimer();
    editor.savingWork.stopTimers();
    editor.sending.stopChunkTransfer();
    editor.liveFeedback.stop();
    editor.hostingOfViews.stop();
}

bool MVEEditorLink::connect()
{
    if (!editor.sending.openPorts()) {
        editor.sending.closePorts();
        return false;
    }
    editor.linkOpen = true;
    // The offline synthesizer runs in this process: no MIDI input to spare, nothing paces what
    // goes to it (chunk pieces, bank steps).
    const bool inProcess = isOfflineLink() && !offlinePacedForTests();
    editor.bankTransfers.run().set_paced(!inProcess);
    editor.sending.outbox().set_gap_us(inProcess ? 0 : chop_piece_gap_us);
    editor.awaitedPlace = -1;
    ++editor.linkGeneration;
    ++editor.patchGeneration;
    editor.bankReceived = false;
    editor.patchReceived = false;
    editor.savingWork.forget();
    editor.modified = false;
    editor.askBeforeDiscard = false;
    editor.setEnabled(false);
    editor.undoSteps.restart();
    editor.libraryHosting.forgetAudition();
    editor.patch = synth_patch_t {};
    editor.patchNumber = 0;
    editor.editingWork.endRemoteRun();
    editor.editingWork.dropPending();
    editor.readBackCheck.cancel();
    editor.receiver.clear();
    editor.commandStatusChanged();
    editor.sending.startInput();
    editor.receivingWork.request(synth_remote_code_bank_list);
    return true;
}

void MVEEditorLink::disconnect()
{
    // A transfer cut short is ended on the synthesizer while the ports are still open.
    editor.bankTransfers.run().abandon();
    editor.sending.closePorts();
    editor.linkOpen = false;
    editor.bankReceived = false;
    editor.patchReceived = false;
    editor.savingWork.forget();
    editor.sending.stopChunkTransfer();
    editor.readBackCheck.cancel();
    editor.liveFeedback.stop();
    editor.store->linkLost();
    editor.commandStatusChanged();
}

void MVEEditorLink::notifyDisconnected()
{
    if (onDisconnect)
        onDisconnect();
}

// MORVANE_TEST_PACED_OFFLINE=1 keeps the MIDI pacing with the offline synthesizer, so that a test
// can act while one of its bank transfers runs.
bool MVEEditorLink::offlinePacedForTests()
{
    const char* value = std::getenv("MORVANE_TEST_PACED_OFFLINE");
    return value != nullptr && std::string_view(value) == "1";
}

bool MVEEditorLink::isOfflineLink() const
{
    auto* s = editor.settings();
    return s != nullptr && MVEMidiPorts::isOffline(s->getValue(MVESettingsKey::midiInputPort))
        && MVEMidiPorts::isOffline(s->getValue(MVESettingsKey::midiOutputPort));
}

void MVEEditorLink::checkDevicesStillExist()
{
    if (editor.sending.portsStillExist()) {
        if (editor.isReady())
            editor.sending.send(nullptr, 0);
        return;
    }
    disconnect();
    if (onLinkLost)
        onLinkLost();
    else
        notifyDisconnected();
}

void MVEEditorLink::timerDidTick()
{
    if (tick % ticksPerPortCheck == 0)
        checkDevicesStillExist();
    // Asked at every tick, so each repeat comes one second after the request it repeats.
    if (editor.linkOpen) {
        const uint32_t now = juce::Time::getMillisecondCounter();
        // A sent save repeats on a schedule of its own.
        editor.savingWork.repeatIfDue(now);
        editor.receivingWork.repeatRequestIfDue(now);
        editor.readBackCheck.requestIfDue();
    }
    ++tick;
}
