// The editor's ports and outgoing messages: single messages, chunked transfers and the order
// between them (link/core/outbox.h), module updates and the whole patch, name, focus.
//
// The gap between chunk pieces is measured on a monotonic clock from the piece actually sent
// last: the chunk timer only wakes the sender, and a tick that comes early, or right after a late
// one, waits for the rest of the gap, so a busy message thread never brings two pieces closer
// together.
#include "editor/editor_sender.h"

#include "editor/editor_parts.h"

#include "editor/settings.h"
#include "editor/shared.h"
#include "patch/strings.h"
#include "schema/metapatch.h"

#include <chrono>

namespace {

constexpr int chopTimerMs = 10;

int64_t monotonicMicroseconds()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

MVEEditorSender::MVEEditorSender(MVEEditorComponent& e) : editor(e)
{
    chopTimer.setCallback([this] { chopTimerDidTick(); });
}

// Ports --------------------------------------------------------------------------------------

bool MVEEditorSender::openPorts()
{
    auto* s = editor.settings();
    if (s == nullptr)
        return false;
    input = MVEMidiPorts::openInput(s->getValue(MVESettingsKey::midiInputPort), editor.parts->receiver);
    output = MVEMidiPorts::openOutput(s->getValue(MVESettingsKey::midiOutputPort));
    return input != nullptr && output != nullptr;
}

void MVEEditorSender::closePorts()
{
    // Stopping the input waits for its callback: nothing is queued after this.
    if (input != nullptr)
        input->stop();
    input.reset();
    output.reset();
}

bool MVEEditorSender::portsStillExist() const
{
    auto* s = editor.settings();
    if (s == nullptr)
        return false;
    auto listed = [](const juce::Array<juce::MidiDeviceInfo>& devices, const juce::String& identifier) {
        for (const auto& device : devices)
            if (device.identifier == identifier)
                return true;
        return false;
    };
    return listed(MVEMidiPorts::inputDevices(), s->getValue(MVESettingsKey::midiInputPort))
        && listed(MVEMidiPorts::outputDevices(), s->getValue(MVESettingsKey::midiOutputPort));
}

void MVEEditorSender::startInput()
{
    if (input != nullptr)
        input->start();
}

void MVEEditorSender::sendSysEx(const uint8_t* message, size_t size)
{
    if (output != nullptr)
        output->sendMessageNow(juce::MidiMessage(message, static_cast<int>(size), 0.0));
}

// Sending ------------------------------------------------------------------------------------

void MVEEditorSender::send(const uint8_t* payload, size_t length)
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

void MVEEditorSender::sendInOrder(const uint8_t* payload, size_t length)
{
    if (!box.hold(payload[0]))
        send(payload, length);
}

bool MVEEditorSender::sendChopped(const uint8_t* payload, size_t length, bool force)
{
    if (!box.start(payload, length, force))
        return false;
    // The first piece too keeps its distance from the last piece of a transfer just ended.
    chopTimerDidTick();
    return true;
}

void MVEEditorSender::chopTimerDidTick()
{
    if (!chunkTransferRunning()) {
        chopTimer.stopTimer();
        return;
    }
    if (const int64_t wait = box.wait_us(monotonicMicroseconds()); wait > 0) {
        chopTimer.startTimer(static_cast<int>((wait + 999) / 1000));
        return;
    }
    // Every piece whose gap has passed leaves now: one with a MIDI cable's gap, all of them
    // without one.
    do {
        uint8_t piece[synth_remote_outbox::piece_size_max];
        if (const size_t n = box.next_piece(piece); n > 0) {
            send(piece, n);
            // Timed after the piece has left, so the gap holds also where the receiver measures it.
            box.piece_sent(monotonicMicroseconds());
        }
    } while (chunkTransferRunning() && box.wait_us(monotonicMicroseconds()) == 0);
    if (chunkTransferRunning()) {
        chopTimer.startTimer(chopTimerMs);
        return;
    }
    chopTimer.stopTimer();
    const bool wholePatch = box.take_whole_patch_end();
    sendWaitingMessages();
    if (wholePatch)
        editor.parts->readBackCheck.wholePatchDidGoOut();
}

void MVEEditorSender::sendWaitingMessages()
{
    const auto waiting = box.take_waiting();
    sendModuleUpdates(waiting.update);
    for (size_t i = 0; i < waiting.count; ++i) {
        if (waiting.codes[i] == synth_remote_code_name)
            sendName();
        else
            send(&waiting.codes[i], 1);
    }
}

void MVEEditorSender::stopChunkTransfer()
{
    chopTimer.stopTimer();
    box.stop();
}

void MVEEditorSender::sendUpdate(const synth_patch_update_t& update, bool loaded)
{
    if (!editor.isReady())
        return;
    if (update.is_whole_patch()) {
        sendWholePatch(loaded);
        return;
    }
    if (!box.hold_update(update))
        sendModuleUpdates(update);
}

void MVEEditorSender::sendWholePatch(bool clean, bool resend)
{
    uint8_t payload[synth_remote_whole_patch_size];
    synth_remote_whole_patch_message(editor.patch.modules, clean, payload);
    // The editor's own patch ends any audition and is checked once it is out.
    editor.parts->variationsWork.forgetAudition();
    if (box.start_whole_patch(payload, sizeof payload, resend))
        chopTimerDidTick();
}

bool MVEEditorSender::sendOtherWholePatch(const synth_patch_t& other)
{
    uint8_t payload[synth_remote_whole_patch_size];
    synth_remote_whole_patch_message(other.modules, false, payload);
    if (!box.start_whole_patch(payload, sizeof payload, false))
        return false;
    chopTimerDidTick();
    return true;
}

void MVEEditorSender::sendModuleUpdates(const synth_patch_update_t& update)
{
    for (uint8_t index = 0; index < synth_remote_module_count; ++index) {
        if (!update[index].has_update())
            continue;
        const auto slot = synth_metapatch_module_param(editor.patch.modules, synth_metapatch.module_coords[index]);
        if (slot.module == nullptr)
            continue;
        uint8_t message[synth_remote_module_message_max];
        const size_t n = synth_remote_module_message(index, update[index].value, slot.bytes,
                                                     slot.module->param_count, message);
        if (n > 0)
            send(message, n);
    }
}

void MVEEditorSender::sendName()
{
    uint8_t payload[1 + synth_remote_name_bytes];
    payload[0] = synth_remote_code_name;
    const size_t n = str_copy(editor.patch.name, payload + 1, synth_remote_name_bytes);
    sendInOrder(payload, 1 + n);
}

void MVEEditorSender::sendFocus(synth_metapatch_module_coords_t coords)
{
    if (!editor.isReady() || coords.section >= synth_metapatch_section_count
        || coords.module >= synth_metapatch.sections[coords.section].slot_count)
        return;
    const uint8_t payload[] = { synth_remote_code_focus, synth_metapatch.module_index[coords.section][coords.module] };
    send(payload, sizeof payload);
}
