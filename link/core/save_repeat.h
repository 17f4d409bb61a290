#pragma once
#include <cstdint>

// The repeats of a save (0x84) that the synthesizer has not confirmed. A slow synthesizer stores
// the patch once per 0x84 it hears, so an unanswered save is repeated at most twice: 1 s after
// the save and 3 s after that repeat. When 3 s after the last repeat there is still no answer,
// the save has failed: the editor says so and is enabled again with the patch still modified.
enum class synth_save_due : uint8_t { nothing, repeat, give_up };

constexpr uint8_t synth_save_repeats_max = 2;
// Wait before each repeat, measured from the message sent before it, and after the last repeat
// before giving up.
constexpr uint32_t synth_save_waits_ms[synth_save_repeats_max + 1] = { 1000, 3000, 3000 };

// What is due at `now_ms` for a save whose last message (the save or its latest repeat) left at
// `sent_ms`, after `repeats` repeats (milliseconds, unsigned 32-bit difference).
synth_save_due synth_save_due_at(uint32_t now_ms, uint32_t sent_ms, uint8_t repeats);
