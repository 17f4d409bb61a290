#pragma once
// Every remote message the synthesizer exchanges with the editor, seen from the synthesizer.
//
// After the handshake each message is F0 0x71 <sysex8-encoded payload> F7; the payload's first
// byte is its code. Sizes below count the payload bytes after the code; the editor checks whole
// payloads, code included (0x81: 3401, 0x82: 979, 0xE3: at least 1026, 0xE4: at least 3).
// "in" = editor -> synthesizer, "out" = synthesizer -> editor.
//
//  code       dir  payload after the code                               answer / meaning
//  (empty)    in   nothing (F0 71 F7)                                   keep-alive, no answer
//  0x00-0x3F  in   0x20 + every parameter byte of the module, or        module edit, no answer
//                  parameter index (0..31) + one value
//  0x00-0x3F  out  byte: bits 0-4 first parameter, bit 5 whole module;  panel edit, unasked
//                  then the values (order form)
//  0x80       both flags (bit 0 first, bit 1 last) + up to 127 bytes    one piece of a chunked payload
//  0x81       in   -                                                    -> 0x81
//  0x81       out  200 x (colour, 16 name bytes) = 3400                 bank list (always chunked)
//  0x82       in   -                                                    -> 0x82
//  0x82       out  number, flags (bit 0 modified, bit 1 ask before      current patch (978)
//                  discard), 16 name bytes, 960 module bytes
//  0x83       in   patch number (0..199)                                switch, no answer
//  0x83       out  patch number                                         panel switch, unasked
//  0x84       in   -                                                    save -> 0x84
//  0x84       out  16 name bytes (optional for the editor)              save confirmed
//  0x85       both module index                                         focus (in: no answer; out: unasked)
//  0x86       in   -                                                    -> 0x86
//  0x86       out  diffstream against the snapshot image last sent      feedback snapshot
//  0x87       both name bytes, terminating 0 (at most 16 bytes)         rename (in: no answer; out: unasked)
//  0x88       in   -                                                    -> 0x88 packets
//  0x88       out  flags (bit 0 first, 1 last, 2 key frame) + part of   screen contents
//                  a heatshrink stream of the screen or of a diffstream
//  0x89       in   clean flag, 960 module bytes (chunked)               whole patch, no answer
//  0xE0       in   -                                                    bank operation start -> 0xE0
//  0xE0       out  -                                                    accepted
//  0xE1       in   -                                                    bank operation end, no answer
//  0xE2       in   bank index, patch block (1024, chunked)              import one slot -> 0xE2
//  0xE4       in   bank index [, last index]                            import empty run -> 0xE2
//  0xE2       out  bank index [, last index]                            import step done
//  0xE3       in   bank index                                           export one slot -> 0xE3 or 0xE4
//  0xE3       out  bank index, patch block (1024)                       exported slot
//  0xE4       out  bank index, end index (exclusive)                    exported run of empty slots
#include "link/core/remote_protocol.h"
#include "link/core/screen_receiver.h"
#include "link/core/snapshot.h"
#include "patch/patch.h"

#include <cstddef>
#include <cstdint>

// Codes and payload sizes shared with the editor are in link/core/remote_protocol.h
// (`synth_remote_code_*`, `synth_remote_*_size`); what follows is only the synthesizer's side.

// 0xE2 in, 0xE3 out: the code, a bank index and a patch block.
constexpr size_t sim_bank_patch_size = 2 + synth_patch_block_size; // 1026

// 0x86 and 0x88: the images and screen geometry are the editor's (link/core), one definition
// for both ends of the link.
constexpr size_t sim_snapshot_image_size = synth_patch_snapshot_image_size;
constexpr uint8_t sim_screen_flag_first = synth_screen_flag_first;
constexpr uint8_t sim_screen_flag_last = synth_screen_flag_last;
constexpr uint8_t sim_screen_flag_key = synth_screen_flag_key_frame;
constexpr size_t sim_screen_pages = synth_screen_pages;
constexpr size_t sim_screen_columns = synth_screen_columns;
constexpr size_t sim_screen_size = synth_screen_size;
constexpr size_t sim_screen_first_column = synth_screen_first_visible_column;
constexpr size_t sim_screen_width = synth_screen_width;
constexpr size_t sim_screen_height = synth_screen_height;
constexpr size_t sim_screen_accumulation = synth_screen_accumulation_size;
