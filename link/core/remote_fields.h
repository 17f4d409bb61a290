#pragma once
#include "link/core/remote_protocol.h"
#include "patch/patch.h"

#include <cstddef>
#include <cstdint>

// The fields of the synthesizer's answers, taken apart: the bank list (0x81), the patch (0x82),
// the focus (0x85) and the names of a confirmed save (0x84) and a rename (0x87). Each reads a
// payload that `synth_remote_classify` accepted for its code, so its size is known to be right.
//
// A name field holds 16 bytes without a terminator; the editor keeps at most 15 of them, like a
// name it stores, and reads no byte beyond the payload.

// Entry `index` (below 200) of a 0x81 bank list: its colour (see patch/color.h) and its name.
synth_patch_metadata_t synth_remote_bank_entry(const uint8_t* payload, size_t index);

// A 0x82 patch.
struct synth_remote_patch_fields_t {
    uint8_t place;             // bank place 0..199
    bool modified;             // the synthesizer's copy differs from the stored one
    bool ask_before_discard;   // the synthesizer asks before it leaves the modified patch
    char name[synth_patch_name_size];
    const uint8_t* modules;    // its 960 module bytes, inside the payload
};
synth_remote_patch_fields_t synth_remote_patch_fields(const uint8_t* payload);

// The name a 0x84 or 0x87 payload carries: false, `name` untouched, for a save confirmed without
// one.
bool synth_remote_name_field(const uint8_t* payload, size_t length, char (&name)[synth_patch_name_size]);

// The module index a 0x85 focus names (below 64).
inline uint8_t synth_remote_focus_module(const uint8_t* payload)
{
    return payload[1];
}
