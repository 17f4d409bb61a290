#pragma once
// What the variations (patch/variation.h) leave alone: single parameters, whole modules or
// sections, the module types and the name.
//
// A lock is one bit per byte of the 960 module bytes, so a parameter, a slot and a section are
// locked alike. A slot holding a locked byte keeps its module type, whatever `types` says.

#include "patch/patch.h"
#include "schema/records.h"

struct synth_patch_locks_t {
    uint8_t bits[synth_patch_module_size / 8];
    bool types;  // no typed slot changes its module type
    bool name;   // the name comes from the first patch
};

// Nothing locked.
synth_patch_locks_t synth_patch_locks_none();
// The patch volume, tuning and colour, the module types and the name.
synth_patch_locks_t synth_patch_locks_default();

// Index of a parameter's byte in the module bytes.
size_t synth_patch_locks_byte_index(synth_metapatch_param_coords_t c);

bool synth_patch_locks_byte(const synth_patch_locks_t& locks, size_t byte);
bool synth_patch_locks_param(const synth_patch_locks_t& locks, synth_metapatch_param_coords_t c);
// True when any byte of the slot is locked.
bool synth_patch_locks_any_in_slot(const synth_patch_locks_t& locks, synth_metapatch_module_coords_t c);
// True when every byte of the slot, or of every slot of the section, is locked.
bool synth_patch_locks_all_in_slot(const synth_patch_locks_t& locks, synth_metapatch_module_coords_t c);
bool synth_patch_locks_all_in_section(const synth_patch_locks_t& locks, uint8_t section);
// True when the slot keeps its module type: `types` is set or a byte of the slot is locked.
bool synth_patch_locks_type(const synth_patch_locks_t& locks, synth_metapatch_module_coords_t c);

void synth_patch_locks_set_param(synth_patch_locks_t& locks, synth_metapatch_param_coords_t c, bool locked);
void synth_patch_locks_set_module(synth_patch_locks_t& locks, synth_metapatch_module_coords_t c, bool locked);
void synth_patch_locks_set_section(synth_patch_locks_t& locks, uint8_t section, bool locked);
