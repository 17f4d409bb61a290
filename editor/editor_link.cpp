// The editor's link: opening and closing it, the editor timer with its repeated requests, the
// port check and the keep-alive, and every message received from the synthesizer.
#include "editor/editor_component.h"
#include "editor/editor_store.h"

#include "editor/settings.h"
#include "editor/shared.h"
#include "link/core/remote_fields.h"
#include "patch/step_label.h"
#include "patch/strings.h"
#include "schema/metapatch.h"
#include "views/patchname.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

constexpr int editorTimerMs = 100;
constexpr uint32_t ticksPerPortCheck = 10;

} // namespace

// Link ---------------------------------------------------------------------------------------

void MVEEditorComponent::start()
{
    startViews();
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
    chopReader.reset();
}

void MVEEditorComponent::stop()
{
    variationsWork.dropWindow();
    disconnect();
    linkTimer.stopTimer();
    transactionTimer.stopTimer();
    stopSaveTimers();
    sending.stopChunkTransfer();
    liveFeedback.stop();
    stopViews();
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
    saveState.clear();
    modified = false;
    askBeforeDiscard = false;
    loading = false;
    setEnabled(false);
    requestTime = 0;
    coalescing = false;
    undoneWhileCoalescing = false;
    history->reset();
    libraryHosting.forgetAudition();
    patch = synth_patch_t {};
    patchNumber = 0;
    remoteEditPending = false;
    pendingUpdate = synth_patch_update_t {};
    readBackCheck.cancel();
    receiver.clear();
    commandStatusChanged();
    sending.startInput();
    request(synth_remote_code_bank_list);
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
    saveState.clear();
    stopSaveTimers();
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
    return linkOpen && bankReceived && patchReceived && !saveState.pending() && !bankTransfers.running()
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
        repeatSaveIfDue(now);
        if (const uint8_t code = synth_remote_due_request(now, requestTime, bankReceived, patchReceived); code != 0)
            request(code);
        readBackCheck.requestIfDue();
    }
    ++tick;
}

void MVEEditorComponent::request(uint8_t code)
{
    requestTime = juce::Time::getMillisecondCounter();
    sending.send(&code, 1);
}

// Receiving ----------------------------------------------------------------------------------

void MVEEditorComponent::processRemoteResponse(const uint8_t* payload, size_t length, bool reassembled)
{
    if (!linkOpen)
        return;
    using m = synth_remote_message;
    const auto kind = synth_remote_classify(payload, length, bankReceived, patchReceived, reassembled);
    switch (kind) {
    case m::chunk:
        if (chopReader.process(payload + 1, length - 1))
            processRemoteResponse(chopReader.data(), chopReader.size(), true);
        break;
    case m::bank_list:
        receiveBankList(payload);
        break;
    case m::patch:
        // After a switch made here only the chosen place is taken: the answer to a read-back
        // request still on its way when the switch left carries the place before it.
        if (awaitedPlace >= 0 && synth_remote_patch_fields(payload).place != awaitedPlace)
            break;
        awaitedPlace = -1;
        receivePatch(payload);
        break;
    case m::patch_check:
        readBackCheck.receive(payload);
        break;
    case m::module_update:
        receiveModuleUpdate(payload, length);
        break;
    case m::patch_switched:
        // During a bank transfer the switch waits for its end.
        if (bankTransfers.run().hold_switch())
            break;
        if (!saveState.hold_switch())
            receivePatchSwitched();
        break;
    case m::save_confirmed:
        receiveSaveConfirmed(payload, length);
        break;
    case m::focus:
        focusOnModule(synth_metapatch.module_coords[synth_remote_focus_module(payload)]);
        break;
    case m::name:
        receiveName(payload, length);
        break;
    case m::screen:
        remoteDisplay.didReceiveScreenContentsPacket(payload + 1, length - 1);
        break;
    case m::snapshot:
        liveFeedback.didReceiveSnapshotDiffstream(payload + 1, length - 1);
        break;
    case m::bank_accepted:
    case m::bank_import_step:
    case m::bank_export_patch:
    case m::bank_export_empty:
        bankTransfers.run().receive(kind, payload, length, juce::Time::getMillisecondCounter());
        break;
    case m::ignored:
        break;
    }
}

void MVEEditorComponent::receiveBankList(const uint8_t* payload)
{
    for (size_t i = 0; i < synth_remote_bank_count; ++i)
        bankEntries[i] = synth_remote_bank_entry(payload, i);
    bankReceived = true;
    commandStatusChanged();
    repaintBankList();
    if (!patchReceived)
        request(synth_remote_code_patch);
}

void MVEEditorComponent::receivePatch(const uint8_t* payload)
{
    const auto fields = synth_remote_patch_fields(payload);
    str_copy(fields.name, patch.name, synth_patch_name_size);
    std::memcpy(patch.modules, fields.modules, synth_remote_module_bytes);
    patchNumber = fields.place;
    modified = fields.modified;
    askBeforeDiscard = fields.ask_before_discard;
    str_copy(patch.name, bankEntries[static_cast<size_t>(patchNumber)].name, synth_remote_name_bytes);
    updatePatchColor();
    coalescing = false;
    undoneWhileCoalescing = false;
    bankEntries[savedEntry] = bankEntries[static_cast<size_t>(patchNumber)];
    setEnabled(true);
    repaint();
    transactionTimer.stopTimer();
    pendingUpdate = synth_patch_update_t {};
    remoteEditPending = false;
    history->reset();
    libraryHosting.forgetAudition();
    readBackCheck.cancel();
    repaintBankList();
    patchReceived = true;
    // Every patch the synthesizer sends is kept in the library.
    patchLibrary->addReceived(patch, patchNumber);
    liveFeedback.clear();
    synth_patch_update_t all;
    all.update_all();
    loading = true;
    propagateUpdate(all, false);
    propagateFocus();
    updateRemoteFollowsFocus();
    commandStatusChanged();
    liveFeedback.restartSnapshotTimer();
    liveFeedback.updateShowsRemoteDisplay();
    // A store into bank places, or a menu action on this place, goes on from here.
    store->patchReceived(patchNumber);
    placeActions.takeAwaitedAction();
    variationsWork.followLoadedPatch();
}

void MVEEditorComponent::receiveModuleUpdate(const uint8_t* payload, size_t length)
{
    synth_remote_edit_t edit {};
    if (!synth_remote_edit_parse(payload, length, edit))
        return;
    const auto coords = synth_metapatch.module_coords[edit.module_index];
    const auto slot = synth_metapatch_module_param(patch.modules, coords);
    if (slot.module == nullptr
        || !synth_remote_edit_fits(edit, slot.module->param_count, synth_metapatch.sections[coords.section].slot_size))
        return;
    // A run of edits from the synthesizer is one undo step; any local edit ends the run.
    if (!remoteEditPending) {
        // Named by the first parameter the run changes.
        char label[synth_undo_history<synth_patch_t, undoPlaces>::label_size];
        synth_patch_step_label(patch.modules,
                               synth_patch_transaction_set_param({ coords.section, coords.module, edit.first }, 0),
                               label, sizeof label);
        pushUndoCheckpoint(label);
        remoteEditPending = true;
    }
    std::memcpy(slot.bytes + edit.first, edit.values, edit.count);
    // Sent before the answer to a check: the answer holds it too.
    readBackCheck.remoteEdit(static_cast<size_t>(slot.bytes - patch.modules) + edit.first, edit.values, edit.count);
    setModuleUpdate(edit.module_index, synth_remote_edit_change(edit));
    transactionTimer.startIfIdle(30);
}

void MVEEditorComponent::receivePatchSwitched()
{
    // The synthesizer left the edited patch on its own: its edits are kept for recovery, and a
    // store into bank places ends.
    store->switchedAway();
    leftDrafts.keepEditedPatch();
    bankEntries[static_cast<size_t>(patchNumber)] = bankEntries[savedEntry];
    prepareForPatchChange();
    patchReceived = false;
    awaitedPlace = -1;
}

void MVEEditorComponent::receiveSaveConfirmed(const uint8_t* payload, size_t length)
{
    // Only the answer to a save that was sent; a repeated request can bring a second answer.
    if (!saveState.end())
        return;
    modified = false;
    auto& entry = bankEntries[static_cast<size_t>(patchNumber)];
    // After a switch on the synthesizer the name may be the other place's.
    if (!saveState.switch_held() && synth_remote_name_field(payload, length, patch.name))
        str_copy(patch.name, entry.name, synth_remote_name_bytes);
    bankEntries[savedEntry] = entry;
    patchLibrary->addSaved(patch, patchNumber);
    setEnabled(true);
    // A store into bank places says what it stored when it ends, not at each of its saves.
    if (!store->running())
        showMessage("Saved \"" + MVEPatchNameToString(entry.name) + "\" to place " + juce::String(patchNumber + 1));
    repaint();
    repaintBankList();
    commandStatusChanged();
    liveFeedback.restartSnapshotTimer();
    if (store->running()) {
        // A store into bank places goes on to its next place; it reads nothing back.
        const bool held = saveState.switch_held();
        store->saveConfirmed(held);
        if (held)
            followSwitchAfterSave();
        return;
    }
    if (saveState.switch_held()) {
        // The synthesizer holds another place by now: no read-back of this one.
        followSwitchAfterSave();
        return;
    }
    // The patch as stored is read back too.
    readBackCheck.restart();
}

void MVEEditorComponent::receiveName(const uint8_t* payload, size_t length)
{
    synth_remote_name_field(payload, length, patch.name);
    str_copy(patch.name, bankEntries[static_cast<size_t>(patchNumber)].name, synth_remote_name_bytes);
    updatePatchColor();
    repaint();
}
