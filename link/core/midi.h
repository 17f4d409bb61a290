#pragma once
#include <cstdint>

// True when bit 7 of b is set, i.e. b is a MIDI status byte rather than data.
constexpr bool midi_status_is_valid(uint8_t b) { return (b & 0x80) != 0; }
