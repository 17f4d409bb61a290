/*
 * Picks fields out of payloads at fixed offsets. Only synth_remote_name_field checks a length, so
 * the others need a payload of the full size. `modules` points into the payload, which must
 * outlive the returned fields.
 */
#include "link/core/remote_fields.h"

#include "patch/color.h"
#include "patch/strings.h"

#include <cstring>

synth_patch_metadata_t synth_remote_bank_entry(const uint8_t* payload, size_t index)
{
    // Entry 199 starts at 1 + 199 * 17 = 3384 and ends at byte 3400, the last of the list.
    const uint8_t* entry = payload + 1 + index * synth_remote_bank_entry_bytes;
    synth_patch_metadata_t metadata;
    std::memset(&metadata, 0, sizeof metadata);
    metadata.color = synth_patch_color_from_byte(entry[0]);
    str_copy(entry + 1, metadata.name, synth_remote_name_bytes);
    return metadata;
}

synth_remote_patch_fields_t synth_remote_patch_fields(const uint8_t* payload)
{
    synth_remote_patch_fields_t fields;
    fields.place = payload[1];
    fields.modified = (payload[2] & synth_remote_patch_flag_modified) != 0;
    fields.ask_before_discard = (payload[2] & synth_remote_patch_flag_ask_before_discard) != 0;
    str_copy(payload + synth_remote_patch_name_offset, fields.name, synth_remote_name_bytes);
    fields.modules = payload + synth_remote_patch_modules_offset;
    return fields;
}

bool synth_remote_name_field(const uint8_t* payload, size_t length, char (&name)[synth_patch_name_size])
{
    const size_t available = length - 1;
    if (length < 2)
        return false;
    // A short field lowers the limit: 3 name bytes give 4, which counts the terminator.
    str_copy(payload + 1, name, available < synth_remote_name_bytes ? available + 1 : synth_remote_name_bytes);
    return true;
}
