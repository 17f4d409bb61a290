#pragma once
#include <cstddef>
#include <cstdint>

// One real-time feedback snapshot of the synthesizer, decoded.
inline constexpr size_t synth_patch_snapshot_param_count = 32;
inline constexpr size_t synth_patch_snapshot_source_count = 47;   // value sources, by order
inline constexpr size_t synth_patch_snapshot_unipolar_count = 4;
inline constexpr size_t synth_patch_snapshot_trigger_count = 26;  // trigger sources, by order
inline constexpr size_t synth_patch_snapshot_gate_count = 11;     // gate sources, by order
inline constexpr size_t synth_patch_snapshot_size = 185;          // wire form
inline constexpr uint32_t synth_patch_snapshot_age_unit = 16;     // milliseconds per age step
// The raw image the 0x86 diffstreams update; the wire form is its start.
inline constexpr size_t synth_patch_snapshot_image_size = 256;

struct synth_patch_snapshot_t
{
    // Byte offsets within the 960 module bytes of up to 32 reported parameters, and their
    // current (modulated) values. Offsets come from the synthesizer as 14-bit numbers: users
    // check them against the module bytes before use.
    uint16_t param_positions[synth_patch_snapshot_param_count];
    uint8_t param_values[synth_patch_snapshot_param_count];
    float source_levels[synth_patch_snapshot_source_count];     // -1..1
    float unipolar_levels[synth_patch_snapshot_unipolar_count]; // 0..1
    uint32_t trigger_times[synth_patch_snapshot_trigger_count]; // millisecond counter of the last event
    bool gates[synth_patch_snapshot_gate_count];
    uint8_t load; // processing load in percent
};

// The value the snapshot reports for the module byte at `offset`: true and `value` set when an
// entry reports it (the last such entry wins), else false and `value` untouched.
bool synth_patch_snapshot_param_value(const synth_patch_snapshot_t& snapshot, uint16_t offset, uint8_t& value);

// Wire form, 185 bytes:
//   0   32 triples: position bits 0..6, position bits 7..13, value
//   96  47 source levels (7-bit, -1..1)     143  4 unipolar levels (7-bit, 0..1)
//   147 26 trigger ages in 16 ms units      173  11 gates (non-zero is on)      184  load
// `now` is the current millisecond count: trigger time = now - age * 16. Both return 185.
size_t synth_patch_snapshot_read(synth_patch_snapshot_t& snapshot, const uint8_t* bytes, uint32_t now);
size_t synth_patch_snapshot_write(const synth_patch_snapshot_t& snapshot, uint8_t* bytes, uint32_t now);
