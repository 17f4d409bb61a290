// The editor's link: opening and closing it, the editor timer with its repeated requests, the
// port check and the keep-alive, and every message received from the synthesizer.
#include "editor/editor_component.h"

#include "editor/settings.h"
#include "editor/shared.h"
#include "patch/strings.h"
#include "schema/metapatch.h"

#include <cstring>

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
    startTimer(editorTimerMs);
    updateShowsRemoteDisplay();
    if (isShowing())
        grabKeyboardFocus();
    stopChunkTransfer();
    chopReader.reset();
}

void MVEEditorComponent::stop()
{
    disconnect();
    stopTimer();
    transactionTimer.stopTimer();
    stopSaveTimers();
    stopChunkTransfer();
    stopFeedback();
    stopViews();
}

bool MVEEditorComponent::connect()
{
    if (!openPorts()) {
        closePorts();
        return false;
    }
    linkOpen = true;
    awaitedPlace = -1;
    ++linkGeneration;
    ++patchGeneration;
    bankReceived = false;
    patchReceived = false;
    savePending = false;
    saveSent = false;
    switchAfterSave = false;
    bankOperation = 0;
    modified = false;
    askBeforeDiscard = false;
    loading = false;
    setEnabled(false);
    requestTime = 0;
    coalescing = false;
    undoneWhileCoalescing = false;
    history->reset();
    patch = synth_patch_t {};
    patchNumber = 0;
    remoteEditPending = false;
    pendingUpdate = synth_patch_update_t {};
    cancelPatchCheck();
    packets->clear();
    commandStatusChanged();
    input->start();
    requestBank();
    return true;
}

void MVEEditorComponent::disconnect()
{
    // A transfer cut short is ended on the synthesizer while the ports are still open.
    abandonBankOperation();
    closePorts();
    linkOpen = false;
    bankReceived = false;
    patchReceived = false;
    bankOperation = 0;
    savePending = false;
    saveSent = false;
    switchAfterSave = false;
    stopSaveTimers();
    stopChunkTransfer();
    cancelPatchCheck();
    stopFeedback();
    commandStatusChanged();
}

void MVEEditorComponent::notifyDisconnected()
{
    if (onDisconnect)
        onDisconnect();
}

bool MVEEditorComponent::isReady() const
{
    return linkOpen && bankReceived && patchReceived && !savePending && bankOperation == 0;
}

void MVEEditorComponent::checkDevicesStillExist()
{
    if (portsStillExist()) {
        if (isReady())
            sendRemoteCommand(nullptr, 0);
        return;
    }
    disconnect();
    if (onLinkLost)
        onLinkLost();
    else
        notifyDisconnected();
}

void MVEEditorComponent::timerCallback()
{
    if (tick % ticksPerPortCheck == 0)
        checkDevicesStillExist();
    // Asked at every tick, so each repeat comes one second after the request it repeats.
    if (linkOpen) {
        const uint32_t now = juce::Time::getMillisecondCounter();
        // A sent save repeats on a schedule of its own.
        if (saveSent)
            repeatSaveIfDue(now);
        switch (synth_remote_due_request(now, requestTime, bankReceived, patchReceived)) {
        case synth_remote_code_bank_list:
            requestBank();
            break;
        case synth_remote_code_patch:
            requestPatch();
            break;
        default:
            break;
        }
        requestPatchCheckIfDue();
    }
    ++tick;
}

void MVEEditorComponent::requestBank()
{
    requestTime = juce::Time::getMillisecondCounter();
    const uint8_t code = synth_remote_code_bank_list;
    sendRemoteCommand(&code, 1);
}

void MVEEditorComponent::requestPatch()
{
    requestTime = juce::Time::getMillisecondCounter();
    const uint8_t code = synth_remote_code_patch;
    sendRemoteCommand(&code, 1);
}

// Receiving ----------------------------------------------------------------------------------

void MVEEditorComponent::handleIncomingMidiMessage(juce::MidiInput*, const juce::MidiMessage& message)
{
    // MIDI input thread: decode, queue, wake the message thread. Nothing else.
    if (!message.isSysEx())
        return;
    auto& packet = *incoming;
    size_t size = 0;
    if (!sysex8_envelope_read(message.getSysExData(), static_cast<size_t>(message.getSysExDataSize()),
                              packet.data, sizeof packet.data, size))
        return;
    packet.size = size;
    if (packets->push(packet))
        triggerAsyncUpdate();
}

void MVEEditorComponent::handleAsyncUpdate()
{
    auto& packet = *popped;
    while (packets->pop(packet))
        processRemoteResponse(packet.data, static_cast<size_t>(packet.size));
}

void MVEEditorComponent::processRemoteResponse(const uint8_t* payload, size_t length, bool reassembled)
{
    if (!linkOpen)
        return;
    using m = synth_remote_message;
    switch (synth_remote_classify(payload, length, bankReceived, patchReceived, reassembled)) {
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
        if (awaitedPlace >= 0 && payload[1] != awaitedPlace)
            break;
        awaitedPlace = -1;
        receivePatch(payload);
        break;
    case m::patch_check:
        receivePatchCheck(payload);
        break;
    case m::module_update:
        receiveModuleUpdate(payload, length);
        break;
    case m::patch_switched:
        if (bankOperation != 0)
            receivePatchSwitchedDuringTransfer();
        else if (saveSent)
            switchAfterSave = true;
        else
            receivePatchSwitched();
        break;
    case m::save_confirmed:
        receiveSaveConfirmed(payload, length);
        break;
    case m::focus:
        focusOnModule(synth_metapatch.module_coords[payload[1]]);
        break;
    case m::name:
        receiveName(payload, length);
        break;
    case m::screen:
        remoteDisplay.didReceiveScreenContentsPacket(payload + 1, length - 1);
        break;
    case m::snapshot:
        didReceiveSnapshotDiffstream(payload + 1, length - 1);
        break;
    case m::bank_accepted:
        receiveBankAccepted();
        break;
    case m::bank_import_step:
        receiveBankImportStep(payload, length);
        break;
    case m::bank_export_patch:
        receiveBankExportPatch(payload, length);
        break;
    case m::bank_export_empty:
        receiveBankExportEmpty(payload, length);
        break;
    case m::ignored:
        break;
    }
}

void MVEEditorComponent::receiveBankList(const uint8_t* payload)
{
    for (int i = 0; i < bankSize; ++i) {
        const uint8_t* entry = payload + 1 + static_cast<size_t>(i) * synth_remote_bank_entry_bytes;
        bankEntries[static_cast<size_t>(i)].color = entry[0] <= 8 ? entry[0] : 0;
        str_copy(entry + 1, bankEntries[static_cast<size_t>(i)].name, synth_remote_name_bytes);
    }
    bankReceived = true;
    commandStatusChanged();
    repaintBankList();
    if (!patchReceived)
        requestPatch();
}

void MVEEditorComponent::receivePatch(const uint8_t* payload)
{
    str_copy(payload + synth_remote_patch_name_offset, patch.name, synth_remote_name_bytes);
    patch.name[synth_patch_name_size - 1] = 0;
    std::memcpy(patch.modules, payload + synth_remote_patch_modules_offset, synth_remote_module_bytes);
    patchNumber = payload[1];
    modified = (payload[2] & synth_remote_patch_flag_modified) != 0;
    askBeforeDiscard = (payload[2] & synth_remote_patch_flag_ask_before_discard) != 0;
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
    cancelPatchCheck();
    repaintBankList();
    patchReceived = true;
    clearFeedback();
    synth_patch_update_t all;
    all.update_all();
    loading = true;
    propagateUpdate(all, false);
    propagateFocus();
    updateRemoteFollowsFocus();
    commandStatusChanged();
    restartSnapshotTimer();
    updateShowsRemoteDisplay();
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
        pushUndoCheckpoint();
        remoteEditPending = true;
    }
    std::memcpy(slot.bytes + edit.first, edit.values, edit.count);
    // Sent before the answer to a check: the answer holds it too.
    patchCheck.remote_edit(static_cast<size_t>(slot.bytes - patch.modules) + edit.first, edit.values, edit.count);
    setModuleUpdate(edit.module_index, synth_remote_edit_change(edit));
    transactionTimer.startIfIdle(30);
}

void MVEEditorComponent::receivePatchSwitched()
{
    // The synthesizer left the edited patch on its own: its edits are kept for recovery.
    keepLeftPatch();
    bankEntries[static_cast<size_t>(patchNumber)] = bankEntries[savedEntry];
    prepareForPatchChange();
    patchReceived = false;
    awaitedPlace = -1;
}

void MVEEditorComponent::receiveSaveConfirmed(const uint8_t* payload, size_t length)
{
    // Only the answer to a save that was sent; a repeated request can bring a second answer.
    if (!saveSent)
        return;
    savePending = false;
    saveSent = false;
    modified = false;
    auto& entry = bankEntries[static_cast<size_t>(patchNumber)];
    // After a switch on the synthesizer the name may be the other place's.
    if (length == 1 + synth_remote_name_bytes && !switchAfterSave) {
        str_copy(payload + 1, patch.name, synth_remote_name_bytes);
        str_copy(patch.name, entry.name, synth_remote_name_bytes);
    }
    bankEntries[savedEntry] = entry;
    setEnabled(true);
    showHelp("Saved to place " + juce::String(patchNumber + 1), {});
    repaint();
    repaintBankList();
    commandStatusChanged();
    restartSnapshotTimer();
    if (switchAfterSave) {
        // The synthesizer holds another place by now: no read-back of this one.
        followSwitchAfterSave();
        return;
    }
    // The patch as stored is read back too.
    patchCheck.begin();
    requestPatchCheckIfDue();
}

void MVEEditorComponent::receiveName(const uint8_t* payload, size_t length)
{
    // The name field holds at most 16 bytes and ends with the payload.
    const size_t available = length - 1;
    str_copy(payload + 1, patch.name, available < synth_remote_name_bytes ? available + 1 : synth_remote_name_bytes);
    str_copy(patch.name, bankEntries[static_cast<size_t>(patchNumber)].name, synth_remote_name_bytes);
    updatePatchColor();
    repaint();
}
