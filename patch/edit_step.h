#pragma once
// Several edits as one undo step.
//
// The editor opens an undo step with each pushed transaction unless coalescence is on, when the
// transaction joins the current step. An edit of several parameters (a new mapping, a module
// reset, a paste, a destination's module and position) pushes its first transaction with
// coalescence as the caller left it, so that it opens its own step (or joins the caller's), and
// the rest with coalescence on.

#include "patch/transaction.h"

#include <cstddef>

// Pushes `count` transactions in order through `editor` (anything with
// `pushTransaction(synth_patch_transaction_t)` and `setTransactionCoalescence(bool)`) as one undo
// step, and leaves coalescence at `after`. A single transaction is pushed alone, without touching
// coalescence; none does nothing.
template <typename Editor>
void synth_patch_push_as_one_step(Editor& editor, const synth_patch_transaction_t* transactions, size_t count,
                                  bool after = false)
{
    if (count == 0)
        return;
    editor.pushTransaction(transactions[0]);
    if (count == 1)
        return;
    editor.setTransactionCoalescence(true);
    for (size_t i = 1; i < count; ++i)
        editor.pushTransaction(transactions[i]);
    editor.setTransactionCoalescence(after);
}
