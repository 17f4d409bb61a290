#pragma once
// The editor's side of what the synthesizer sends: the bank list, the patch, edits made on its
// panel, switches, save confirmations, names, screens and snapshots, each message classified by
// the link's protocol rules (link/core/remote_protocol.h) and taken into the editor's state; and
// the requests for the bank list and the patch, repeated until they are answered. The link
// receiver (link_receiver.h) hands it every message on the message thread, in arrival order.
// Owned by the editor, whose link, patch and bank entries it reads and fills.
#include "link/core/chop.h"
#include "link/core/remote_protocol.h"

#include <cstddef>
#include <cstdint>

class MVEEditorComponent;

class MVEEditorReceiving {
public:
    explicit MVEEditorReceiving(MVEEditorComponent& editor) : editor(editor) {}

    // One message from the synthesizer; `reassembled` for one put together from chunks.
    void process(const uint8_t* payload, size_t length, bool reassembled = false);

    // Asks for the bank list or the patch; the request is repeated until it is answered.
    void request(uint8_t code);
    // Every tick of the link timer: repeats a request left unanswered for a second.
    void repeatRequestIfDue(uint32_t now);
    // Forgets a chunked message half received (a new connection).
    void forgetChunks() { chopReader.reset(); }

    // The synthesizer left the edited patch on its own: its edits are kept for recovery, and
    // the editor waits for the place it switched to.
    void patchSwitched();

private:
    void receiveBankList(const uint8_t* payload);
    void receivePatch(const uint8_t* payload);
    void receiveModuleUpdate(const uint8_t* payload, size_t length);
    void receiveSaveConfirmed(const uint8_t* payload, size_t length);
    void receiveName(const uint8_t* payload, size_t length);

    MVEEditorComponent& editor;
    uint32_t requestTime = 0; // ms (framework counter) of the last bank list or patch request
    chop_reader_buffered<synth_remote_chunk_payload_max> chopReader;
};
