#pragma once
// The name of an undo step, as the Undo and Redo commands show it: "OSC1 Pitch" for an edit of
// one parameter (the slot's name and the parameter's), "Move OSC2" for a moved slot, "Swap FX1
// and FX3" for two exchanged slots, "Patch" for a whole patch set at once.

#include "patch/transaction.h"

#include <cstddef>

// Writes the name of the step that `transaction` opens on `modules` (the patch before it) to
// `out`, cut to `size` − 1 bytes and always terminated. An unknown slot or parameter is named
// by what is known of it.
void synth_patch_step_label(const unsigned char* modules, const synth_patch_transaction_t& transaction, char* out,
                            size_t size);

// The name of the step that `first` opened once `next` joins it, in `out`: other parameters of
// the same slot name the slot alone ("Mapping 4" for a new mapping, "SFX1" for a module reset).
// False, `out` untouched, when the name stays (the same parameter again, as in a drag, or
// another slot).
bool synth_patch_step_label_joined(const synth_patch_transaction_t& first, const synth_patch_transaction_t& next,
                                   char* out, size_t size);

// The text of the Undo or Redo command: "Undo OSC1 Pitch", or "Undo" alone for a step without a
// name. `out` gets at most `size` − 1 bytes, terminated.
void synth_undo_command_text(bool redo, const char* label, char* out, size_t size);
