/*
 * Sorts incoming payloads by code, size and link stage, and builds outgoing ones. The bank list
 * opens the first stage and the patch the second; synth_remote_due_request follows the same two
 * flags to choose what to ask for. For module updates, synth_remote_edit_parse splits the payload,
 * synth_remote_edit_fits checks it against its slot and synth_remote_edit_change names the entry
 * to record. No state is kept here: the caller passes in flags and times.
 */
#include "link/core/remote_protocol.h"

#include <cstring>

namespace {

constexpr size_t bank_export_patch_min = 2 + 1024; // code, bank index, patch block
constexpr size_t bank_export_empty_min = 3;        // code, bank index, end index

} // namespace

synth_remote_message synth_remote_classify(const uint8_t* payload, size_t length,
                                           bool bank_received, bool patch_received,
                                           bool reassembled)
{
    using m = synth_remote_message;
    if (payload == nullptr || length == 0)
        return m::ignored;
    const uint8_t code = payload[0];

    // Chunks are taken before the stage checks because a 3401-byte bank list is far larger than
    // one 128-byte piece. Refusing a reassembled chunk prevents nesting.
    if (code == synth_remote_code_chunk)
        return (length >= 2 && !reassembled) ? m::chunk : m::ignored;
    // Feedback answers are taken at any stage of an open link: each one builds on the image the
    // previous one left, so none may be lost, even around a patch switch.
    if (code == synth_remote_code_screen)
        return m::screen;
    if (code == synth_remote_code_snapshot)
        return m::snapshot;

    const bool bank_list_ok = code == synth_remote_code_bank_list && length == synth_remote_bank_list_size;
    // The exact length is tested first, so payload[1] is read only when it exists.
    const bool patch_ok = code == synth_remote_code_patch && length == synth_remote_patch_size
        && payload[1] < synth_remote_bank_count;
    if (!bank_received)
        return bank_list_ok ? m::bank_list : m::ignored;
    if (!patch_received)
        return patch_ok ? m::patch : m::ignored;

    // These codes are module indexes themselves, so one range test covers all 64. Three bytes are
    // the index, the flag byte and one value.
    if (code <= synth_remote_code_module_last)
        return length >= 3 ? m::module_update : m::ignored;
    if (code == synth_remote_code_patch)
        // Never taken as a new patch: a late answer to a repeated request would replace the
        // edited patch with an older state. The editor compares it while it checks the patch.
        return patch_ok ? m::patch_check : m::ignored;
    switch (code) {
    case synth_remote_code_bank_list:
        return m::ignored;
    case synth_remote_code_select_patch:
        return m::patch_switched;
    case synth_remote_code_save:
        // Either the bare code or 17 bytes; any length between would hold a partial name field.
        return (length == 1 || length == 1 + synth_remote_name_bytes) ? m::save_confirmed : m::ignored;
    case synth_remote_code_focus:
        return (length >= 2 && payload[1] < synth_remote_module_count) ? m::focus : m::ignored;
    case synth_remote_code_name:
        return length >= 2 ? m::name : m::ignored;
    case synth_remote_code_bank_begin:
        return m::bank_accepted;
    case synth_remote_code_bank_import:
        return length >= 2 ? m::bank_import_step : m::ignored;
    case synth_remote_code_bank_export:
        return length >= bank_export_patch_min ? m::bank_export_patch : m::ignored;
    case synth_remote_code_bank_empty_run:
        return length >= bank_export_empty_min ? m::bank_export_empty : m::ignored;
    default:
        return m::ignored;
    }
}

bool synth_remote_edit_parse(const uint8_t* payload, size_t length, synth_remote_edit_t& edit)
{
    // The minimum of 3 is what makes `count` at least 1.
    if (payload == nullptr || length < 3 || payload[0] > synth_remote_code_module_last)
        return false;
    edit.module_index = payload[0];
    // 0x25 gives first parameter 5 with the whole-module flag set. Bits 6 and 7 are ignored.
    edit.first = payload[1] & synth_remote_edit_first_mask;
    edit.whole_module = (payload[1] & synth_remote_edit_whole_module) != 0;
    // The values are not copied, so the edit is usable only while the payload exists.
    edit.values = payload + 2;
    edit.count = length - 2;
    return true;
}

bool synth_remote_edit_fits(const synth_remote_edit_t& edit, size_t param_count, size_t slot_size)
{
    if (edit.count == 0 || edit.first >= param_count || edit.first >= slot_size)
        return false;
    // Subtracting cannot wrap, since `first` is already known to be below `slot_size`. In a
    // 20-byte slot, 2 values from 18 fit and 3 do not. Values may run past `param_count` as long
    // as they stay in the slot.
    if (edit.count > slot_size - edit.first)
        return false;
    for (size_t i = 0; i < edit.count; ++i)
        if (edit.values[i] > 127)
            return false;
    return true;
}

uint8_t synth_remote_edit_change(const synth_remote_edit_t& edit)
{
    return (edit.whole_module || edit.count > 1) ? 33 : edit.first;
}

size_t synth_remote_module_message(uint8_t module_index, uint8_t entry, const uint8_t* slot,
                                   size_t param_count, uint8_t* out)
{
    if (entry == 32)
        return 0;
    out[0] = module_index;
    // With 3 parameters, entry 2 is sent alone, while entry 5 falls through to the whole module.
    if (entry < 32 && entry < param_count) {
        out[1] = entry;
        out[2] = slot[entry];
        return 3;
    }
    // Limiting the copy to 20 bytes keeps the message within the 22 that `out` holds. The slot
    // must have at least `n` readable bytes.
    const size_t n = param_count < synth_remote_module_message_max - 2 ? param_count
                                                                        : synth_remote_module_message_max - 2;
    out[1] = synth_remote_edit_whole_module;
    std::memcpy(out + 2, slot, n);
    return 2 + n;
}

size_t synth_remote_whole_patch_message(const uint8_t* modules, bool clean, uint8_t* out)
{
    out[0] = synth_remote_code_whole_patch;
    out[1] = clean ? 1 : 0;
    // `modules` must hold 960 bytes and `out` 962.
    std::memcpy(out + 2, modules, synth_remote_module_bytes);
    return synth_remote_whole_patch_size;
}

uint8_t synth_remote_due_request(uint32_t now_ms, uint32_t request_ms, bool bank_received,
                                 bool patch_received)
{
    // The unsigned difference survives a clock wrap: a request at 0xFFFFFF00 is 1000 ms old at
    // 0x000002E8, so it is due.
    if (static_cast<uint32_t>(now_ms - request_ms) < synth_remote_request_repeat_ms)
        return 0;
    if (!bank_received)
        return synth_remote_code_bank_list;
    if (!patch_received)
        return synth_remote_code_patch;
    return 0;
}
