// The editor's link: opening and closing it, and the link timer with its repeated requests, the
// port check and the keep-alive. What the synthesizer sends is taken in by editor_receiving.cpp.
#include "editor/editor_link.h"
#include "editor/editor_parts.h"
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
    editor.parts->hostingOfViews.start();
    // The port check and the keep-alive come every tenth tick from here on.
    tick = 0;
    if (!connect()) {
        // Leaving the editor from inside the window's own state switch would re-enter it.
        juce::Component::SafePointer<MVEEditorComponent> safe(&editor);
        juce::MessageManager::callAsync([safe] {
            if (safe != nullptr && !safe->linkOpen)
                safe->parts->linkWork.notifyDisconnected();
        });
        return;
    }
    timer.startTimer(editorTimerMs);
    editor.parts->liveFeedback.updateShowsRemoteDisplay();
    if (editor.isShowing())
        editor.grabKeyboardFocus();
    editor.parts->sending.stopChunkTransfer();
    editor.parts->receivingWork.forgetChunks();
}

void MVEEditorLink::stop()
{
    editor.parts->variationsWork.dropWindow();
    disconnect();
    timer.stopTimer();
    editor.parts->editingWork.stopTimer();
    editor.parts->savingWork.stopTimers();
    editor.parts->sending.stopChunkTransfer();
    editor.parts->liveFeedback.stop();
    editor.parts->hostingOfViews.stop();
}

bool MVEEditorLink::connect()
{
    if (!editor.parts->sending.openPorts()) {
        editor.parts->sending.closePorts();
        return false;
    }
    editor.linkOpen = true;
    // The offline synthesizer runs in this process: no MIDI input to spare, nothing paces what
    // goes to it (chunk pieces, bank steps).
    const bool inProcess = isOfflineLink() && !offlinePacedForTests();
    editor.parts->bankTransfers.run().set_paced(!inProcess);
    editor.parts->sending.outbox().set_gap_us(inProcess ? 0 : chop_piece_gap_us);
    editor.awaitedPlace = -1;
    ++editor.linkGeneration;
    ++editor.patchGeneration;
    editor.bankReceived = false;
    editor.patchReceived = false;
    editor.parts->savingWork.forget();
    editor.modified = false;
    editor.askBeforeDiscard = false;
    editor.setEnabled(false);
    editor.parts->undoSteps.restart();
    editor.parts->libraryHosting.forgetAudition();
    editor.patch = synth_patch_t {};
    editor.patchNumber = 0;
    editor.parts->editingWork.endRemoteRun();
    editor.parts->editingWork.dropPending();
    editor.parts->readBackCheck.cancel();
    editor.parts->receiver.clear();
    editor.commandStatusChanged();
    editor.parts->sending.startInput();
    editor.parts->receivingWork.request(synth_remote_code_bank_list);
    return true;
}

void MVEEditorLink::disconnect()
{
    // A transfer cut short is ended on the synthesizer while the ports are still open.
    editor.parts->bankTransfers.run().abandon();
    editor.parts->sending.closePorts();
    editor.linkOpen = false;
    editor.bankReceived = false;
    editor.patchReceived = false;
    editor.parts->savingWork.forget();
    editor.parts->sending.stopChunkTransfer();
    editor.parts->readBackCheck.cancel();
    editor.parts->liveFeedback.stop();
    editor.parts->store->linkLost();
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
    if (editor.parts->sending.portsStillExist()) {
        if (editor.isReady())
            editor.parts->sending.send(nullptr, 0);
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
        editor.parts->savingWork.repeatIfDue(now);
        editor.parts->receivingWork.repeatRequestIfDue(now);
        editor.parts->readBackCheck.requestIfDue();
    }
    ++tick;
}
