#pragma once
// Resetting one module slot to its defaults.

#include "patch/slots.h"
#include "patch/transaction.h"

#include <cstddef>

// The transactions that reset slot `coords` of the module bytes; returns how many went to
// `transactions`. In a typed section one set of the type parameter to its default, which resets
// the whole slot (a type byte naming no type counts as the section's first type, "none");
// elsewhere one set per parameter of the slot's module type to its default, in index order.
// None for coordinates that name no slot or a slot whose module type is unknown.
size_t synth_patch_module_reset(const unsigned char* patch, synth_metapatch_module_coords_t coords,
                                synth_patch_transaction_t (&transactions)[synth_patch_max_slot_size]);
