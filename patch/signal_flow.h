#pragma once
// The audio path as the signal overview draws it: which bus each effect slot sits on and the
// levels at which the three oscillators feed the two buses.

#include "patch/slots.h"

#include <cstddef>
#include <cstdint>

// The parameter of an effect module that places it on a bus.
inline constexpr uint8_t synth_patch_effect_bus_param = 1;

// The bus of effect slot `slot`: 0 main, 1 aux, anything else both (a `both_buses` value counts
// from "main" at 1). 0 when the slot holds no module type or its bus parameter has neither role.
uint8_t synth_patch_effect_bus(const unsigned char* patch, uint8_t slot);

// The six oscillator sends: oscillators 1 to 3 into the main bus, then into the aux bus. Send
// `i` is oscillator i % 3 into bus i / 3.
inline constexpr size_t synth_patch_mixer_send_count = 6;

// The offset within the module bytes of send `send`'s level byte.
size_t synth_patch_mixer_send_offset(size_t send);
// The send whose level byte is at `offset` within the module bytes, or
// synth_patch_mixer_send_count when that byte is no send's.
size_t synth_patch_mixer_send_at(size_t offset);
