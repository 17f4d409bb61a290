#pragma once
#include <cstddef>
#include <cstdint>

// The remote editing protocol between the editor and the synthesizer: message codes, payload
// sizes, the rules by which the editor accepts an incoming payload, and the layout of the
// messages it builds. A payload is the decoded content of one remote message (or of a
// reassembled chunked transfer); its first byte is the code.

enum synth_remote_code : uint8_t {
    synth_remote_code_module_last = 0x3F, // 0x00..0x3F: a module update, code = module index
    synth_remote_code_chunk = 0x80,
    synth_remote_code_bank_list = 0x81,
    synth_remote_code_patch = 0x82,
    synth_remote_code_select_patch = 0x83,
    synth_remote_code_save = 0x84,
    synth_remote_code_focus = 0x85,
    synth_remote_code_snapshot = 0x86,
    synth_remote_code_name = 0x87,
    synth_remote_code_screen = 0x88,
    synth_remote_code_whole_patch = 0x89,
    synth_remote_code_bank_begin = 0xE0,
    synth_remote_code_bank_end = 0xE1,
    synth_remote_code_bank_import = 0xE2,
    synth_remote_code_bank_export = 0xE3,
    synth_remote_code_bank_empty_run = 0xE4,
};

constexpr size_t synth_remote_bank_count = 200;       // places in the synthesizer's bank
constexpr size_t synth_remote_module_count = 64;      // module slots, numbered by module index
constexpr size_t synth_remote_module_bytes = 960;     // module bytes of a patch
constexpr size_t synth_remote_name_bytes = 16;        // name field of a bank entry or patch
constexpr size_t synth_remote_bank_entry_bytes = 1 + synth_remote_name_bytes; // colour, name
// 0x81: the code, then 200 entries.
constexpr size_t synth_remote_bank_list_size = 1 + synth_remote_bank_count * synth_remote_bank_entry_bytes;
// 0x82: the code, patch number, flags, name, module bytes.
constexpr size_t synth_remote_patch_size = 1 + 1 + 1 + synth_remote_name_bytes + synth_remote_module_bytes;
constexpr size_t synth_remote_patch_name_offset = 3;
constexpr size_t synth_remote_patch_modules_offset = 3 + synth_remote_name_bytes;
constexpr uint8_t synth_remote_patch_flag_modified = 0x01;
constexpr uint8_t synth_remote_patch_flag_ask_before_discard = 0x02;
// 0x89: the code, the clean flag, the module bytes.
constexpr size_t synth_remote_whole_patch_size = 2 + synth_remote_module_bytes;
// A module update: the code, a byte of first parameter index (bits 0..4) and whole-module
// flag (bit 5), then the values.
constexpr uint8_t synth_remote_edit_whole_module = 0x20;
constexpr uint8_t synth_remote_edit_first_mask = 0x1F;
// Longest module update the editor sends: code, flag byte and a 20-byte slot.
constexpr size_t synth_remote_module_message_max = 2 + 20;
// The largest payload a chunked transfer carries, and the piece size it is cut with.
constexpr size_t synth_remote_chunk_payload_max = 8192;
constexpr size_t synth_remote_chunk_piece_capacity = 128;

// What an incoming payload is, once it passed the size rules.
enum class synth_remote_message : uint8_t {
    ignored,
    chunk,              // 0x80 and at least one byte: a piece of a chunked transfer
    screen,             // 0x88: remote display contents
    bank_list,          // 0x81, exactly the bank list's size
    patch,              // 0x82, exactly the patch's size and a patch number below 200
    patch_check,        // the same once the patch was received: an answer to a read-back check
    module_update,      // 0x00..0x3F with the flag byte and at least one value
    patch_switched,     // 0x83: the synthesizer switched patches by itself
    save_confirmed,     // 0x84, empty or with exactly one name field
    focus,              // 0x85 with a module index below 64
    snapshot,           // 0x86, at any stage like 0x88: a diffstream against the last image
    name,               // 0x87 with at least one name byte
    bank_accepted,      // 0xE0
    bank_import_step,   // 0xE2 with a bank index
    bank_export_patch,  // 0xE3 with a bank index and a patch block
    bank_export_empty,  // 0xE4 with a bank index and an end index
};

// Classifies an incoming payload by the acceptance rules of the link: nothing but the bank
// list is taken before it arrived, nothing but the patch before that arrived, no bank list
// afterwards and a patch only as the answer to a check (never a new patch), and every message
// must have the size its code implies. `reassembled` marks a payload put together from chunks,
// which may not itself be a chunk.
synth_remote_message synth_remote_classify(const uint8_t* payload, size_t length,
                                           bool bank_received, bool patch_received,
                                           bool reassembled = false);

// A module update from the synthesizer, taken apart.
struct synth_remote_edit_t {
    uint8_t module_index;
    uint8_t first;        // index of the first parameter written
    bool whole_module;    // the synthesizer marked the whole module changed
    const uint8_t* values;
    size_t count;         // at least 1
};

// Takes a module-update payload apart (one that `synth_remote_classify` accepted).
bool synth_remote_edit_parse(const uint8_t* payload, size_t length, synth_remote_edit_t& edit);

// True when the update fits the slot it writes: its first parameter is one of the module
// type's `param_count` parameters, its values end within the slot and none is above 127.
bool synth_remote_edit_fits(const synth_remote_edit_t& edit, size_t param_count, size_t slot_size);

// The change-set entry an accepted update records: the first parameter for a single value
// without the whole-module flag, else the whole module (33), since several values were written.
uint8_t synth_remote_edit_change(const synth_remote_edit_t& edit);

// Builds the module update the editor sends for one change-set entry of a slot: `entry`
// 0..31 sends that one parameter, 33 the whole module (its `param_count` bytes); a parameter
// entry beyond the module's parameters is sent as the whole module. Returns the payload
// length, 0 for an unchanged entry (32). `out` holds `synth_remote_module_message_max` bytes.
size_t synth_remote_module_message(uint8_t module_index, uint8_t entry, const uint8_t* slot,
                                   size_t param_count, uint8_t* out);

// Builds the 0x89 whole-patch payload (`synth_remote_whole_patch_size` bytes).
size_t synth_remote_whole_patch_message(const uint8_t* modules, bool clean, uint8_t* out);

// Which request the editor repeats: the bank list until it arrived, then the patch; 0 when
// nothing is due (a sent save repeats on its own schedule). A request is due once a second after the
// last one (milliseconds, unsigned 32-bit difference). The editor asks at every tick of its
// 100 ms timer and measures on the clock rather than in ticks, so late ticks on a busy machine
// do not stretch the second.
constexpr uint32_t synth_remote_request_repeat_ms = 1000;
uint8_t synth_remote_due_request(uint32_t now_ms, uint32_t request_ms, bool bank_received,
                                 bool patch_received);
