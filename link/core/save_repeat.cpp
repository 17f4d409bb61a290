/*
 * Decides from the clock and the repeat count whether an unconfirmed save waits, repeats or fails.
 */
#include "link/core/save_repeat.h"

synth_save_due synth_save_due_at(uint32_t now_ms, uint32_t sent_ms, uint8_t repeats)
{
    // Keeps the index into the waits in range.
    if (repeats > synth_save_repeats_max)
        return synth_save_due::give_up;
    if (static_cast<uint32_t>(now_ms - sent_ms) < synth_save_waits_ms[repeats])
        return synth_save_due::nothing;
    return repeats < synth_save_repeats_max ? synth_save_due::repeat : synth_save_due::give_up;
}
