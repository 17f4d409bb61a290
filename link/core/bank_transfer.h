#pragma once
#include <cstddef>
#include <cstdint>

#include "patch/patch.h"

// The rules of the stepwise bank transfers between the editor and the synthesizer: which slots an
// import step covers, what it sends, which acknowledgements and exported slots are accepted, and
// the pause before the next step.

inline constexpr size_t synth_bank_run_max = 16;             // empty slots one import step covers
inline constexpr size_t synth_bank_import_message_max = 2 + synth_patch_block_size;
inline constexpr int synth_bank_step_empty_ms = 50;          // after a step of empty slots
inline constexpr int synth_bank_step_patch_ms = 200;         // after a step with a patch
inline constexpr int synth_bank_watchdog_ms = 2000;
inline constexpr uint8_t synth_bank_export_rejections_max = 3; // unreadable answers for one slot

// A slot is empty only when its packed bytes equal those of the default patch, so that no real
// patch is ever taken for an empty one.
bool synth_patch_packs_as_default(const synth_patch_t& patch);
void synth_bank_find_empty(const synth_patch_t (&patches)[synth_patch_bank_count],
                           bool (&empty)[synth_patch_bank_count]);

// One import step: the slots first..last, all empty, or the single non-empty slot `first`.
struct synth_bank_import_step_t
{
    uint8_t first;
    uint8_t last;
    bool empty;
};

// The step starting at `index` (below 200): the run of empty slots from it, at most 16 and not
// beyond slot 199, or the slot alone.
synth_bank_import_step_t synth_bank_import_step(const bool (&empty)[synth_patch_bank_count], uint8_t index);

// The payload of an import step: 0xE4 first [, last] for empty slots (last only for a run of more
// than one), else 0xE2 first and the slot's patch block. Returns its length.
size_t synth_bank_import_message(const synth_bank_import_step_t& step, const synth_patch_t& patch, uint8_t* out);

// An import acknowledgement (0xE2 index [, last]): accepted when its index is the step's first
// slot and its last slot lies from there to the last slot the step sent. `last` then gives it.
bool synth_bank_import_ack(const uint8_t* payload, size_t length, const synth_bank_import_step_t& step,
                           uint8_t& last);

// An exported slot (0xE3 index, patch block): accepted when the index is `index`. `patch` gets
// the block when readable; `readable` tells whether it was.
bool synth_bank_export_patch(const uint8_t* payload, size_t length, uint8_t index, synth_patch_t& patch,
                             bool& readable);

// A run of empty exported slots (0xE4 index, end): accepted when the index is `index` and the end
// lies from there to 200; the slots index..end-1 are empty.
bool synth_bank_export_empty(const uint8_t* payload, size_t length, uint8_t index, uint8_t& end);
