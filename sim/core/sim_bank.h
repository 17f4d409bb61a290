#pragma once
// What the simulated synthesizer stores: its 200 bank places and the patch it plays, all in the
// in-memory order form, with the flags it reports about the current patch.
#include "patch/patch.h"

#include <cstddef>
#include <cstdint>

struct sim_bank_t
{
    synth_patch_t stored[synth_patch_bank_count];
    synth_patch_t current;      // the playing patch, possibly edited since it was loaded
    uint8_t number;             // the bank place the current patch came from
    bool modified;              // the current patch differs from its stored place
    bool ask_before_discard;    // reported with the patch; the editor asks before switching away
    uint8_t focus;              // module index of the focused module
};

// Factory content: a handful of named, coloured patches at the start of the bank, every other
// place the default "(empty)" patch; the current patch is place 0, unmodified, focus on module 8
// (the first oscillator).
void sim_bank_reset(sim_bank_t& bank);
// The same for all but the stored places, which are left as they are: for a caller that knows
// them to be the factory's still.
void sim_bank_reset_playing(sim_bank_t& bank);

// The bank list payload, code included: 0x81, then per place its colour and 16 name bytes
// (zero-padded). Returns synth_remote_bank_list_size.
size_t sim_bank_write_list(const sim_bank_t& bank, uint8_t* out);

// The current patch payload, code included: 0x82, number, flags, 16 name bytes, 960 module
// bytes. Returns synth_remote_patch_size.
size_t sim_bank_write_patch(const sim_bank_t& bank, uint8_t* out);

// Loads place `number` (false when it is 200 or more): the stored patch becomes current, unmodified.
bool sim_bank_select(sim_bank_t& bank, uint8_t number);

// Stores the current patch in its place; it is no longer modified.
void sim_bank_save(sim_bank_t& bank);

// Renames the current patch from up to `size` bytes (stopping at a 0, at most 16 kept).
void sim_bank_rename(sim_bank_t& bank, const uint8_t* name, size_t size);

// Writes `count` values into module `module_index` from parameter `first` on. False, nothing
// written, when the module index is 64 or more, the values run past the slot or one is above 127.
bool sim_bank_edit(sim_bank_t& bank, uint8_t module_index, uint8_t first, const uint8_t* values, size_t count);

// Replaces all module bytes; a clean patch (loaded, not edited) is not marked modified.
void sim_bank_set_modules(sim_bank_t& bank, const uint8_t* modules, bool clean);

// Where a module slot lives in the module bytes.
struct sim_slot_t
{
    size_t offset;
    size_t size;
    size_t param_count; // of the module type it holds; 0 when it holds no valid type
    bool typed;         // byte 0 is the module type
};
bool sim_bank_slot(const synth_patch_t& patch, uint8_t module_index, sim_slot_t& slot);
