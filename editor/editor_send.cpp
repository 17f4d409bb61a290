// The editor's outgoing messages: single messages, chunked transfers and the order between
// them, module updates and the whole patch, focus.
//
// Chunked payloads leave in pieces at least 10 ms apart while single messages leave at once. The
// gap is measured on a monotonic clock from the piece actually sent last: the chunk timer only
// wakes the sender, and a tick that comes early, or right after a late one, waits for the rest of
// the gap, so a busy message thread never brings two pieces closer together. So that no
// edit, name or save overtakes a whole patch still on its way, those messages wait while a
// chunked transfer runs and follow it as soon as its last piece is out: module updates are
// merged into one waiting change set (sent from the patch as it is then), a name and a save
// are remembered. Requests, focus and the keep-alive change nothing stored and go at once.
#include "editor/editor_component.h"

#include "editor/settings.h"
#include "editor/shared.h"
#include "patch/strings.h"
#include "schema/metapatch.h"

#include <chrono>
#include <utility>

namespace {

constexpr int chopTimerMs = 10;

int64_t monotonicMicroseconds()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

void MVEEditorComponent::sendRemoteCommand(const uint8_t* payload, size_t length)
{
    // Room for the longest message sent often: one piece of a chunked transfer.
    constexpr size_t longest = 1 + synth_remote_chunk_piece_capacity;
    uint8_t message[2 * longest + 3];
    if (length > longest) {
        // Longer payloads are encoded in a buffer of their own.
        juce::HeapBlock<uint8_t> large(2 * length + 3);
        sendSysEx(large.get(), sysex8_envelope_write(payload, length, large.get()));
        return;
    }
    sendSysEx(message, sysex8_envelope_write(payload, length, message));
}

void MVEEditorComponent::sendRemoteCommandInOrder(const uint8_t* payload, size_t length)
{
    if (!chunkTransferRunning()) {
        sendRemoteCommand(payload, length);
        return;
    }
    switch (payload[0]) {
    case synth_remote_code_name:
        nameWaiting = true;
        break;
    case synth_remote_code_save:
        saveWaiting = true;
        break;
    case synth_remote_code_bank_begin:
        bankBeginWaiting = true;
        break;
    default:
        jassertfalse; // module updates wait through waitingUpdate
        break;
    }
}

bool MVEEditorComponent::sendRemoteCommandChopped(const uint8_t* payload, size_t length, bool force)
{
    if (chunkTransferRunning() && !force)
        return false;
    if (!chopWriter.reset(payload, length))
        return false;
    // The first piece too keeps its distance from the last piece of a transfer just ended.
    chopTimerDidTick();
    return true;
}

void MVEEditorComponent::chopTimerDidTick()
{
    if (!chunkTransferRunning()) {
        chopTimer.stopTimer();
        return;
    }
    if (const int64_t wait = chopPacer.wait_us(monotonicMicroseconds()); wait > 0) {
        chopTimer.startTimer(static_cast<int>((wait + 999) / 1000));
        return;
    }
    uint8_t piece[1 + synth_remote_chunk_piece_capacity];
    piece[0] = synth_remote_code_chunk;
    const size_t n = chopWriter.process(piece + 1, synth_remote_chunk_piece_capacity);
    if (n > 0) {
        sendRemoteCommand(piece, 1 + n);
        // Timed after the piece has left, so the gap holds also where the receiver measures it.
        chopPacer.piece_sent(monotonicMicroseconds());
    }
    if (chunkTransferRunning()) {
        chopTimer.startTimer(chopTimerMs);
        return;
    }
    chopTimer.stopTimer();
    const bool wholePatch = std::exchange(wholePatchSending, false);
    sendWaitingMessages();
    if (wholePatch)
        wholePatchDidGoOut();
}

void MVEEditorComponent::sendWaitingMessages()
{
    const auto update = waitingUpdate;
    waitingUpdate = synth_patch_update_t {};
    sendModuleUpdates(update);
    if (nameWaiting) {
        nameWaiting = false;
        sendRemotePatchNameUpdate();
    }
    if (saveWaiting) {
        saveWaiting = false;
        const uint8_t save = synth_remote_code_save;
        sendRemoteCommand(&save, 1);
    }
    if (bankBeginWaiting) {
        bankBeginWaiting = false;
        const uint8_t begin = synth_remote_code_bank_begin;
        sendRemoteCommand(&begin, 1);
    }
}

void MVEEditorComponent::stopChunkTransfer()
{
    chopTimer.stopTimer();
    chopWriter.reset();
    wholePatchSending = false;
    waitingUpdate = synth_patch_update_t {};
    nameWaiting = false;
    saveWaiting = false;
    bankBeginWaiting = false;
}

void MVEEditorComponent::sendRemoteUpdate(const synth_patch_update_t& update)
{
    if (!isReady())
        return;
    if (update.is_whole_patch()) {
        sendWholePatch(loading);
        return;
    }
    if (chunkTransferRunning()) {
        waitingUpdate.merge(update);
        return;
    }
    sendModuleUpdates(update);
}

void MVEEditorComponent::sendWholePatch(bool clean, bool resend)
{
    uint8_t payload[synth_remote_whole_patch_size];
    synth_remote_whole_patch_message(patch.modules, clean, payload);
    // The whole patch carries every waiting module update too.
    waitingUpdate = synth_patch_update_t {};
    wholePatchSending = true;
    wholePatchIsResend = resend;
    if (!sendRemoteCommandChopped(payload, sizeof payload, true))
        wholePatchSending = false;
}

void MVEEditorComponent::sendModuleUpdates(const synth_patch_update_t& update)
{
    for (uint8_t index = 0; index < synth_remote_module_count; ++index) {
        if (!update[index].has_update())
            continue;
        const auto slot = synth_metapatch_module_param(patch.modules, synth_metapatch.module_coords[index]);
        if (slot.module == nullptr)
            continue;
        uint8_t message[synth_remote_module_message_max];
        const size_t n = synth_remote_module_message(index, update[index].value, slot.bytes,
                                                     slot.module->param_count, message);
        if (n > 0)
            sendRemoteCommand(message, n);
    }
}

void MVEEditorComponent::sendRemotePatchNameUpdate()
{
    uint8_t payload[1 + synth_remote_name_bytes];
    payload[0] = synth_remote_code_name;
    const size_t n = str_copy(patch.name, payload + 1, synth_remote_name_bytes);
    sendRemoteCommandInOrder(payload, 1 + n);
}

void MVEEditorComponent::sendRemoteFocus(synth_metapatch_module_coords_t coords)
{
    if (!isReady() || coords.section >= synth_metapatch_section_count
        || coords.module >= synth_metapatch.sections[coords.section].slot_count)
        return;
    const uint8_t payload[] = { synth_remote_code_focus, synth_metapatch.module_index[coords.section][coords.module] };
    sendRemoteCommand(payload, sizeof payload);
}
