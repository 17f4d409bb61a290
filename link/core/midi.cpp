/*
 * Checks the status-bit test at compile time, on F0 and 7F.
 */
#include "link/core/midi.h"

static_assert(midi_status_is_valid(0xF0) && !midi_status_is_valid(0x7F));
