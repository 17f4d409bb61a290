#pragma once
// The editor's ports and outgoing messages: single messages, chunked transfers paced on a
// monotonic clock and the order between them (link/core/outbox.h), module updates, the whole
// patch, the name and the focus. Owned by the editor, which it calls back for the link's state
// and the patch.
#include "link/core/outbox.h"
#include "link/midi_ports.h"
#include "patch/patch.h"
#include "views/timer.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class MVEEditorComponent;

class MVEEditorSender {
public:
    explicit MVEEditorSender(MVEEditorComponent& editor);

    // Ports -------------------------------------------------------------------------------------
    // Opens the ports of the settings, the input handing what arrives to the editor's receiver;
    // false unless both opened.
    bool openPorts();
    void closePorts();
    // Both ports of the settings are still listed by the system.
    bool portsStillExist() const;
    void startInput();

    // Sending -----------------------------------------------------------------------------------
    // One message at once.
    void send(const uint8_t* payload, size_t length);
    // A message that changes or stores the patch: it waits behind a running chunked transfer.
    void sendInOrder(const uint8_t* payload, size_t length);
    // A payload too large for one message, in pieces at least 10 ms apart. Without `force` it is
    // dropped while another transfer runs.
    bool sendChopped(const uint8_t* payload, size_t length, bool force);
    // The whole patch, chunked; `resend` marks the read-back check's own second try.
    void sendWholePatch(bool clean, bool resend = false);
    // Another patch than the edited one as the whole patch (a variation auditioned), not clean;
    // false when another whole patch is on its way and it was not started.
    bool sendOtherWholePatch(const synth_patch_t& other);
    // A change of the patch while ready: the whole patch (clean when `loaded`), or the module
    // updates it holds.
    void sendUpdate(const synth_patch_update_t& update, bool loaded);
    void sendModuleUpdates(const synth_patch_update_t& update);
    void sendName();
    void sendFocus(synth_metapatch_module_coords_t coords);

    bool chunkTransferRunning() const { return box.running(); }
    // Stops the chunk timer, empties the chunk writer and forgets what waited behind it.
    void stopChunkTransfer();
    // The chunked transfer and what waits behind it.
    synth_remote_outbox& outbox() { return box; }

private:
    void chopTimerDidTick();
    void sendWaitingMessages();
    void sendSysEx(const uint8_t* message, size_t size);

    MVEEditorComponent& editor;
    std::unique_ptr<MVEMidiInput> input;
    std::unique_ptr<MVEMidiOutput> output;
    synth_remote_outbox box;
    MVETimer chopTimer;
};
