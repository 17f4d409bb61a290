#pragma once
// The simulated synthesizer's side of the remote editing protocol: what it does with each payload
// the editor sends and what it answers, the bank operations, the feedback snapshots and screen
// packets, and the edits made on its own panel, which it sends unasked.
#include "link/core/heatshrink.h"
#include "sim/core/sim_bank.h"
#include "sim/core/sim_link.h"
#include "sim/core/sim_protocol.h"
#include "sim/core/sim_screen.h"

#include <cstddef>
#include <cstdint>

class sim_remote
{
public:
    explicit sim_remote(sim_link& link) : link_(link) { reset(); }

    // Factory state: the factory bank, no bank operation, feedback and screen images as a newly
    // started synthesizer has them (nothing sent yet), no step delay.
    void reset();

    // Handles one complete payload from the editor (chunks already put together).
    void receive(const uint8_t* payload, size_t length);

    // Writing to the bank through this reference is seen by the next answer only when the
    // reference was taken after the previous answer: what the answers say about the stored places
    // is worked out again only after they may have changed (taking this reference counts as such
    // a change).
    sim_bank_t& bank()
    {
        stored_changed();
        return bank_;
    }
    const sim_bank_t& bank() const { return bank_; }

    // Time the synthesizer takes for one bank step (storing or fetching a place) before it answers.
    void set_bank_step_delay(uint32_t ms) { bank_step_delay_ = ms; }
    // True between 0xE0 and 0xE1.
    bool bank_operation_running() const { return bank_operation_; }
    // Keep-alives (empty payloads) received.
    uint32_t keep_alives() const { return keep_alives_; }
    // Messages refused as the synthesizer would refuse them; each is noted in the log with its
    // reason ("refused 0x87: ...").
    uint32_t refusals() const { return refusals_; }

    // Panel events: each changes the synthesizer's state and is sent unasked. False (nothing sent)
    // when the module index, parameter, value, type or patch number is out of range.
    bool panel_edit(uint8_t module_index, uint8_t param, uint8_t value);
    bool panel_edit_values(uint8_t module_index, uint8_t first, const uint8_t* values, size_t count,
                           bool whole_module);
    // A new module type in a typed slot: the slot is set to the type's defaults and sent whole.
    bool panel_change_type(uint8_t module_index, uint8_t type);
    bool panel_select(uint8_t number);
    bool panel_focus(uint8_t module_index);
    // At most 15 characters are kept; 0x87 carries them and a terminating 0.
    void panel_rename(const char* name);
    // `count` single-value edits of the general volume in one go, values 0, 1, 2 ... (mod 128).
    void panel_burst(size_t count);

    // The screen as the synthesizer shows it now.
    void render_screen(sim_screen_t& screen) const;
    // The images the editor holds if it applied every snapshot and screen answer sent so far.
    const uint8_t* snapshot_image() const { return snapshot_sent_; }
    const sim_screen_t& screen_sent() const { return screen_sent_; }

    // Every how many answers the snapshot and the screen are sent whole rather than as a
    // difference, so that an editor that missed one catches up.
    static constexpr uint32_t snapshot_refresh_interval = 32;
    static constexpr uint32_t screen_key_interval = 64;
    // Compressed screen bytes per 0x88 packet.
    static constexpr size_t screen_packet_data = 256;

private:
    void refuse(const uint8_t* payload, const char* reason);
    void receive_edit(const uint8_t* payload, size_t length);
    // Any stored place may have changed; place `index` has changed (to an empty place when
    // `empty`).
    void stored_changed();
    void place_changed(size_t index, bool empty = false);
    bool place_empty(size_t index);
    void answer_bank_list();
    void answer_save();
    void answer_snapshot();
    void answer_screen();
    void bank_store(const uint8_t* payload, size_t length);
    void bank_clear(const uint8_t* payload, size_t length);
    void bank_fetch(const uint8_t* payload, size_t length);
    void send_edit(uint8_t module_index, uint8_t flag_byte, const uint8_t* values, size_t count);

    sim_link& link_;
    sim_bank_t bank_;
    // What the answers say about the stored places, kept until one of them changes: the bank list
    // (the editor asks for it at every connection and after every bank transfer) and which places
    // are empty (an export step at an empty place looks at every place after it).
    uint8_t list_[synth_remote_bank_list_size] = {};
    bool list_made_ = false;
    enum class place_kind : uint8_t { unknown, empty, used };
    place_kind places_[synth_patch_bank_count] = {}; // each judged when first needed
    // The stored places may differ from the factory's: a reset copies them only then (and what
    // was worked out about them stays right otherwise).
    bool stored_touched_ = true;
    bool bank_operation_ = false;
    bool bank_imported_ = false;
    uint32_t bank_step_delay_ = 0;
    uint32_t keep_alives_ = 0;
    uint32_t refusals_ = 0;
    uint8_t snapshot_sent_[sim_snapshot_image_size] = {};
    uint32_t snapshots_ = 0;
    sim_screen_t screen_sent_ = {};
    uint32_t screens_ = 0;
    // The last key frame and the screen it encodes; kept through resets, as it depends on nothing else.
    sim_screen_t key_screen_ = {};
    uint8_t key_stream_[heatshrink_encoded_max(sim_screen_size)] = {};
    size_t key_stream_size_ = 0;
};
