/*
 * Acts on each complete payload from the editor and sends answers and panel events through the
 * link. receive() first checks request lengths and whether a bank operation runs, then dispatches
 * on the code byte; a payload that fails a check goes to refuse(), which sends nothing back. The
 * bank list and the empty/used marks are derived from the stored places and cached, so a write to
 * a stored place must be followed by place_changed() or stored_changed(). Snapshots and screens go
 * out as differences against the image last sent, with a whole one at fixed intervals. Panel
 * methods change the bank before they send.
 */
#include "sim/core/sim_remote.h"

#include "link/core/bank_transfer.h"
#include "link/core/heatshrink.h"
#include "patch/strings.h"
#include "schema/metapatch.h"
#include "sim/core/sim_diffstream.h"
#include "sim/core/sim_feedback.h"

#include <cstdio>
#include <cstring>

namespace
{
constexpr synth_metapatch_module_coords_t general_volume_module{0, 0};
constexpr uint8_t general_volume_param = 0;
bool seven_bit(const uint8_t* bytes, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        if (bytes[i] > 127)
            return false;
    return true;
}

// Worst case for a compressed diffstream of the whole screen. answer_screen() also copies the key
// stream into a buffer of this size, so it must not fall below
// heatshrink_encoded_max(sim_screen_size).
constexpr size_t screen_stream_max = heatshrink_encoded_max(sim_diffstream_bound(sim_screen_size));
} // namespace

void sim_remote::reset()
{
    // The flag starts out true, so the constructor's reset fills the whole bank. Later resets skip
    // that copy while no stored place was touched, and the cached list and marks then stay valid.
    if (stored_touched_)
    {
        sim_bank_reset(bank_);
        stored_changed();
        // Must come after stored_changed(), which sets the flag itself; in the other order every
        // reset would copy the whole bank again.
        stored_touched_ = false;
    }
    else
        sim_bank_reset_playing(bank_);
    bank_operation_ = false;
    bank_imported_ = false;
    bank_step_delay_ = 0;
    keep_alives_ = 0;
    refusals_ = 0;
    // Both ends start from blank images. With the counters at 0 the next snapshot is written whole
    // and the next screen is a key frame, since 0 is a multiple of both intervals.
    std::memset(snapshot_sent_, 0, sizeof snapshot_sent_);
    snapshots_ = 0;
    sim_screen_clear(screen_sent_);
    screens_ = 0;
}

// The refusal is counted even when the log records nothing; only the making of the text is
// skipped. The payload must hold at least its code byte, which receive() ensures by returning
// early on an empty one.
void sim_remote::refuse(const uint8_t* payload, const char* reason)
{
    ++refusals_;
    if (!link_.noting())
        return;
    char text[96];
    std::snprintf(text, sizeof text, "refused 0x%02X: %s", payload[0], reason);
    link_.note(text);
}

void sim_remote::receive(const uint8_t* payload, size_t length)
{
    if (length == 0)
    {
        ++keep_alives_;
        return;
    }
    const uint8_t code = payload[0];
    // Codes up to this one are module edits, so they leave before the request checks below.
    if (code <= synth_remote_code_module_last)
    {
        receive_edit(payload, length);
        return;
    }
    // Requests are the code alone.
    switch (code)
    {
    case synth_remote_code_bank_list:
    case synth_remote_code_patch:
    case synth_remote_code_save:
    case synth_remote_code_snapshot:
    case synth_remote_code_screen:
    case synth_remote_code_bank_begin:
    case synth_remote_code_bank_end:
        if (length != 1)
        {
            refuse(payload, "bytes after a request's code");
            return;
        }
        break;
    case synth_remote_code_bank_import:
    case synth_remote_code_bank_export:
    case synth_remote_code_bank_empty_run:
        // Import, export and empty-run steps count only between 0xE0 and 0xE1. A refused step
        // changes no place and gets no acknowledgement.
        if (!bank_operation_)
        {
            refuse(payload, "bank step outside a bank operation");
            return;
        }
        break;
    default: break;
    }
    switch (code)
    {
    case synth_remote_code_bank_list: answer_bank_list(); break;
    case synth_remote_code_patch:
    {
        uint8_t out[synth_remote_patch_size];
        link_.send(out, sim_bank_write_patch(bank_, out));
        break;
    }
    case synth_remote_code_select_patch:
        // The length test comes first so that payload[1] is read only when it exists.
        // sim_bank_select() both checks the number and makes the switch, so its false result is
        // the refusal.
        if (length != 2 || !sim_bank_select(bank_, payload[1]))
            refuse(payload, "not one patch number below 200");
        break;
    case synth_remote_code_save: answer_save(); break;
    case synth_remote_code_focus:
        if (length == 2 && payload[1] < synth_remote_module_count)
            bank_.focus = payload[1];
        else
            refuse(payload, "not one module index below 64");
        break;
    case synth_remote_code_snapshot: answer_snapshot(); break;
    case synth_remote_code_name:
        // At most 16 bytes, the last of them the terminating 0.
        if (length < 2 || length - 1 > synth_remote_name_bytes || payload[length - 1] != 0)
            refuse(payload, "name without a terminating 0 within 16 bytes");
        else
            sim_bank_rename(bank_, payload + 1, length - 1);
        break;
    case synth_remote_code_screen: answer_screen(); break;
    case synth_remote_code_whole_patch:
        if (length != synth_remote_whole_patch_size)
            refuse(payload, "whole patch of the wrong size");
        else if (!seven_bit(payload + 1, synth_remote_module_bytes + 1) || payload[1] > 1)
            refuse(payload, "whole patch with a byte above 127 or a clean flag above 1");
        else {
            sim_bank_set_modules(bank_, payload + 2, payload[1] != 0);
            // Whole patches arrive in pieces: the log says when one was complete and taken.
            if (link_.noting())
                link_.note("took 0x89: whole patch");
        }
        break;
    case synth_remote_code_bank_begin:
    {
        bank_operation_ = true;
        bank_imported_ = false;
        const uint8_t accepted = synth_remote_code_bank_begin;
        link_.send(&accepted, 1);
        break;
    }
    // Any place imported or cleared during the operation triggers the reload, not just the playing
    // one. Without a running operation this changes nothing, because only bank steps set
    // bank_imported_.
    case synth_remote_code_bank_end:
        // After an import the playing patch is the one now stored in its place.
        if (bank_imported_)
            sim_bank_select(bank_, bank_.number);
        bank_operation_ = false;
        bank_imported_ = false;
        break;
    case synth_remote_code_bank_import: bank_store(payload, length); break;
    case synth_remote_code_bank_export: bank_fetch(payload, length); break;
    case synth_remote_code_bank_empty_run: bank_clear(payload, length); break;
    default: refuse(payload, "unknown code"); break;
    }
}

// Checks run from the flag byte to the values to the module type, and the bank is touched only
// when all of them pass. A whole-module edit is measured against the type named in its own values,
// a single-parameter edit against the type the slot holds now.
void sim_remote::receive_edit(const uint8_t* payload, size_t length)
{
    synth_remote_edit_t edit;
    if (!synth_remote_edit_parse(payload, length, edit))
    {
        refuse(payload, "edit without a flag byte and a value");
        return;
    }
    const synth_metapatch_module_coords_t c = synth_metapatch.module_coords[edit.module_index];
    const synth_metapatch_section_t& section = synth_metapatch_section[c.section];
    const uint8_t* slot = synth_metapatch_slot_bytes(bank_.current.modules, c);
    // The two masks together cover bits 0 to 5. A flag byte of 0x43 leaves 0x40 after the masking
    // and is refused; 0x23 passes here but fails below, as a whole module must start at parameter
    // 0.
    if (payload[1] & ~(synth_remote_edit_whole_module | synth_remote_edit_first_mask))
        refuse(payload, "flag byte above 0x3F");
    else if (!seven_bit(edit.values, edit.count))
        refuse(payload, "value above 127");
    else if (edit.whole_module)
    {
        // A whole module names its type first: the count is the new type's.
        const synth_metapatch_module_t* type = synth_metapatch_module_of_slot(section, edit.values, c.module);
        if (edit.first != 0 || type == nullptr || edit.count != type->param_count)
            refuse(payload, "whole module without exactly its type's parameter values");
        else
            sim_bank_edit(bank_, edit.module_index, 0, edit.values, edit.count);
    }
    else
    {
        const synth_metapatch_module_t* type = synth_metapatch_module_of_slot(section, slot, c.module);
        // The null test must stay ahead of the next one, which reads param_count. For a type with
        // 8 parameters, first may be 0 to 7.
        if (type == nullptr)
            refuse(payload, "edit of a slot without a valid module type");
        else if (edit.count != 1 || edit.first >= type->param_count)
            refuse(payload, "single-parameter edit without exactly one value of an existing parameter");
        else
            sim_bank_edit(bank_, edit.module_index, edit.first, edit.values, 1);
    }
}

void sim_remote::answer_bank_list()
{
    if (!list_made_)
        sim_bank_write_list(bank_, list_);
    list_made_ = true;
    link_.send(list_, sizeof list_);
}

void sim_remote::answer_save()
{
    sim_bank_save(bank_);
    // The save overwrote the playing patch's place, so the bank list and that place's mark have to
    // be worked out anew.
    place_changed(bank_.number);
    // The initializer zeroes the rest, so a short name is padded and the answer always has the
    // same length. strnlen() stops at the field's end for a name that fills it without a 0.
    uint8_t out[1 + synth_remote_name_bytes] = {synth_remote_code_save};
    std::memcpy(out + 1, bank_.current.name, strnlen(bank_.current.name, synth_remote_name_bytes));
    link_.send(out, sizeof out);
}

void sim_remote::answer_snapshot()
{
    // The focused module's parameters (its type byte aside) are the ones reported as modulated.
    sim_feedback_param_t params[synth_patch_snapshot_param_count];
    size_t count = 0;
    sim_slot_t slot;
    if (sim_bank_slot(bank_.current, bank_.focus, slot))
        for (size_t p = slot.typed ? 1 : 0; p < slot.param_count && count < synth_patch_snapshot_param_count; ++p)
            params[count++] = {static_cast<uint16_t>(slot.offset + p), bank_.current.modules[slot.offset + p]};

    uint8_t image[sim_snapshot_image_size] = {};
    sim_feedback_write(params, count, link_.now(), image);
    uint8_t out[1 + sim_diffstream_bound(sim_snapshot_image_size)] = {synth_remote_code_snapshot};
    // Answers 0, 32, 64 and so on after a reset are written whole, the others as a difference from
    // snapshot_sent_. The payload starts at out + 1, after the code.
    const size_t n = snapshots_++ % snapshot_refresh_interval == 0
                         ? sim_diffstream_write_all(image, sim_snapshot_image_size, out + 1, sizeof out - 1)
                         : sim_diffstream_write(snapshot_sent_, image, sim_snapshot_image_size, out + 1, sizeof out - 1);
    // Must follow the encoding: copied earlier, the old image would equal the new one and the
    // difference would lose every change.
    std::memcpy(snapshot_sent_, image, sizeof image);
    link_.send(out, 1 + n);
}

void sim_remote::render_screen(sim_screen_t& screen) const
{
    // Without a valid focus the slot line stays empty and the module line stays a dash; the dash
    // also stays when the slot has no valid type. Modules count from 0 in the table and from 1 on
    // the screen.
    char slot_line[32] = "";
    const char* module_line = "-";
    if (bank_.focus < synth_remote_module_count)
    {
        const synth_metapatch_module_coords_t c = synth_metapatch.module_coords[bank_.focus];
        std::snprintf(slot_line, sizeof slot_line, "%s %u", synth_metapatch_section[c.section].name, c.module + 1u);
        if (const synth_metapatch_module_t* m = synth_metapatch_module(bank_.current.modules, c))
            module_line = m->name;
    }
    sim_screen_render(screen, bank_.current.name, slot_line, module_line, bank_.number);
}

void sim_remote::answer_screen()
{
    sim_screen_t screen;
    render_screen(screen);
    // Answers 0, 64, 128 and so on after a reset are key frames, which compress the screen itself.
    // The others compress a diffstream against screen_sent_, so the editor needs the previous
    // answer to apply them.
    const bool key = screens_++ % screen_key_interval == 0;
    uint8_t stream[screen_stream_max];
    size_t n = 0;
    if (key)
    {
        // A key frame depends on the screen alone, so the last one is sent again while the screen
        // is the same (after every reset, for instance, the factory screen's).
        if (key_stream_size_ == 0 || std::memcmp(key_screen_.bytes, screen.bytes, sim_screen_size) != 0)
        {
            key_stream_size_ = heatshrink_encode(screen.bytes, sim_screen_size, key_stream_, sizeof key_stream_);
            key_screen_ = screen;
        }
        n = key_stream_size_;
        std::memcpy(stream, key_stream_, n);
    }
    else
    {
        uint8_t diff[sim_diffstream_bound(sim_screen_size)];
        const size_t d = sim_diffstream_write(screen_sent_.bytes, screen.bytes, sim_screen_size, diff, sizeof diff);
        n = heatshrink_encode(diff, d, stream, sizeof stream);
    }
    // Updated after key frames too, since the next difference starts from whatever was sent last;
    // it must not move above the diff, which reads the old screen.
    screen_sent_ = screen;

    // An unchanged screen still gets its answer: a lone flags byte, which changes nothing.
    size_t sent = 0;
    // A stream of 600 bytes goes out as packets of 256, 256 and 88 data bytes, flagged first,
    // neither and last. With n = 0 the body still runs once and sets both flags, which a while
    // loop would skip.
    do
    {
        const size_t part = n - sent < screen_packet_data ? n - sent : screen_packet_data;
        uint8_t packet[2 + screen_packet_data] = {synth_remote_code_screen};
        packet[1] = static_cast<uint8_t>((sent == 0 ? sim_screen_flag_first : 0) |
                                         (sent + part == n ? sim_screen_flag_last : 0) |
                                         (key ? sim_screen_flag_key : 0));
        std::memcpy(packet + 2, stream + sent, part);
        link_.send(packet, 2 + part);
        sent += part;
    } while (sent < n);
}

void sim_remote::bank_store(const uint8_t* payload, size_t length)
{
    // This also guarantees that length - 2 below cannot wrap around.
    if (length < 2 || payload[1] >= synth_patch_bank_count)
    {
        refuse(payload, "no bank index below 200");
        return;
    }
    // A block the synthesizer cannot read (cut short on the way, or of a newer format) leaves the
    // place as it was and gets no acknowledgement, so the editor sends the step again.
    if (!synth_patch_read(bank_.stored[payload[1]], payload + 2, length - 2))
    {
        refuse(payload, "unreadable patch block");
        return;
    }
    // The place becomes unknown rather than used, because an imported block may itself be the
    // default patch; place_empty() decides when it is next asked.
    place_changed(payload[1]);
    bank_imported_ = true;
    const uint8_t ack[2] = {synth_remote_code_bank_import, payload[1]};
    // Only the acknowledgement waits for the step delay; the place has already changed.
    link_.send(ack, sizeof ack, bank_step_delay_);
}

// The last index is inclusive here, unlike the end index bank_fetch() sends. E4 05 clears place 5
// and is answered with E2 05; E4 05 09 clears places 5 to 9 and is answered with E2 05 09.
void sim_remote::bank_clear(const uint8_t* payload, size_t length)
{
    const uint8_t first = length >= 2 ? payload[1] : 0;
    const uint8_t last = length >= 3 ? payload[2] : first;
    if (length < 2 || length > 3 || first > last || last >= synth_patch_bank_count)
    {
        refuse(payload, "not a run of bank places below 200");
        return;
    }
    const synth_patch_t empty = synth_patch_default();
    for (size_t i = first; i <= last; ++i)
    {
        bank_.stored[i] = empty;
        place_changed(i, true);
    }
    bank_imported_ = true;
    const uint8_t ack[3] = {synth_remote_code_bank_import, first, last};
    link_.send(ack, length >= 3 ? 3 : 2, bank_step_delay_);
}

void sim_remote::stored_changed()
{
    list_made_ = false;
    for (place_kind& kind : places_)
        kind = place_kind::unknown;
    stored_touched_ = true;
}

void sim_remote::place_changed(size_t index, bool empty)
{
    list_made_ = false;
    // A place known to be empty is marked so directly, which spares place_empty() the comparison
    // with the default patch.
    places_[index] = empty ? place_kind::empty : place_kind::unknown;
    stored_touched_ = true;
}

bool sim_remote::place_empty(size_t index)
{
    // The comparison runs once per place and its result is kept until the place changes, so
    // repeated export steps over a long empty run stay cheap.
    if (places_[index] == place_kind::unknown)
        places_[index] = synth_patch_packs_as_default(bank_.stored[index]) ? place_kind::empty : place_kind::used;
    return places_[index] == place_kind::empty;
}

void sim_remote::bank_fetch(const uint8_t* payload, size_t length)
{
    if (length != 2 || payload[1] >= synth_patch_bank_count)
    {
        refuse(payload, "not one bank index below 200");
        return;
    }
    const uint8_t index = payload[1];
    // Only a slot equal to the default patch is reported empty, so no real patch gets lost.
    if (place_empty(index))
    {
        // Extends the run to the first used place or the bank's end. If places 10 to 12 are empty
        // and 13 is used, the answer is E4 0A 0D. The end is at most 200, so it fits in a byte.
        size_t end = index + 1;
        while (end < synth_patch_bank_count && place_empty(end))
            ++end;
        const uint8_t run[3] = {synth_remote_code_bank_empty_run, index, static_cast<uint8_t>(end)};
        link_.send(run, sizeof run, bank_step_delay_);
        return;
    }
    uint8_t out[sim_bank_patch_size] = {synth_remote_code_bank_export, index};
    synth_patch_write(bank_.stored[index], out + 2);
    link_.send(out, sizeof out, bank_step_delay_);
}

// The caller must pass at most 32 values, the room left after the module index and the flag byte.
void sim_remote::send_edit(uint8_t module_index, uint8_t flag_byte, const uint8_t* values, size_t count)
{
    uint8_t out[2 + 32] = {module_index, flag_byte};
    std::memcpy(out + 2, values, count);
    link_.send(out, 2 + count);
}

bool sim_remote::panel_edit(uint8_t module_index, uint8_t param, uint8_t value)
{
    return panel_edit_values(module_index, param, &value, 1, false);
}

bool sim_remote::panel_edit_values(uint8_t module_index, uint8_t first, const uint8_t* values, size_t count,
                                   bool whole_module)
{
    // A first parameter above 31 does not fit the flag byte's low five bits. The bank edit stands
    // last in the chain, so it is tried only after the other tests pass, and nothing is sent if it
    // fails.
    if (first > synth_remote_edit_first_mask || count == 0 ||
        !sim_bank_edit(bank_, module_index, first, values, count))
        return false;
    send_edit(module_index, static_cast<uint8_t>(first | (whole_module ? synth_remote_edit_whole_module : 0)),
              values, count);
    return true;
}

bool sim_remote::panel_change_type(uint8_t module_index, uint8_t type)
{
    sim_slot_t slot;
    // A slot without a type byte has no type to change.
    if (!sim_bank_slot(bank_.current, module_index, slot) || !slot.typed)
        return false;
    const synth_metapatch_module_coords_t c = synth_metapatch.module_coords[module_index];
    const synth_metapatch_section_t& section = synth_metapatch_section[c.section];
    if (type >= section.module_count)
        return false;
    const synth_metapatch_module_t& m = section.modules[type];
    uint8_t values[32] = {};
    for (size_t p = 0; p < m.param_count; ++p)
        values[p] = m.param[p].default_value;
    // Set after the defaults, because byte 0 of a typed slot is its type and the loop has just
    // written a default there.
    values[0] = type;
    // The bank gets slot.size bytes, so what lies beyond the new type's parameters is zeroed,
    // while the message carries just the parameters. With 5 parameters and a slot size of 8, the
    // bank takes 5 defaults and 3 zeros and the editor receives 5 values.
    if (!sim_bank_edit(bank_, module_index, 0, values, slot.size))
        return false;
    send_edit(module_index, synth_remote_edit_whole_module, values, m.param_count);
    return true;
}

bool sim_remote::panel_select(uint8_t number)
{
    // An invalid number fails here, before anything is sent.
    if (!sim_bank_select(bank_, number))
        return false;
    const uint8_t out[2] = {synth_remote_code_select_patch, number};
    link_.send(out, sizeof out);
    return true;
}

bool sim_remote::panel_focus(uint8_t module_index)
{
    if (module_index >= synth_remote_module_count)
        return false;
    bank_.focus = module_index;
    const uint8_t out[2] = {synth_remote_code_focus, module_index};
    link_.send(out, sizeof out);
    return true;
}

void sim_remote::panel_rename(const char* name)
{
    uint8_t out[1 + synth_remote_name_bytes] = {synth_remote_code_name};
    // One byte is held back for the terminating 0, which the zeroed buffer already supplies. Bass
    // goes out as 87 42 61 73 73 00, that is 1 + 4 + 1 bytes.
    const size_t n = strnlen(name, synth_remote_name_bytes - 1);
    std::memcpy(out + 1, name, n);
    sim_bank_rename(bank_, out + 1, n);
    link_.send(out, 1 + n + 1);
}

void sim_remote::panel_burst(size_t count)
{
    const uint8_t index = synth_metapatch.module_index[general_volume_module.section][general_volume_module.module];
    // Every step goes through panel_edit(), so the bank follows along and ends at the last value
    // sent. The modulo keeps values within seven bits: a count of 130 runs 0 to 127, then 0 and 1.
    for (size_t i = 0; i < count; ++i)
        panel_edit(index, general_volume_param, static_cast<uint8_t>(i % 128));
}
