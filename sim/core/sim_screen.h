#pragma once
// The synthesizer's 128 x 64 monochrome screen, kept in the controller's memory layout: 8 pages of
// 132 columns, byte p lighting column p mod 132 and rows 8 * (p / 132) .. + 7, bit 0 on top.
// Columns 0, 1, 130 and 131 exist in memory but are not visible.
#include "sim/core/sim_protocol.h"

#include <cstddef>
#include <cstdint>

struct sim_screen_t
{
    uint8_t bytes[sim_screen_size];
};

void sim_screen_clear(sim_screen_t& screen);

// Lights (or clears) the visible pixel (x, y), x 0..127, y 0..63; others are ignored.
void sim_screen_set_pixel(sim_screen_t& screen, int x, int y, bool lit);
bool sim_screen_pixel(const sim_screen_t& screen, int x, int y);

// Draws text in a 5 x 7 font with a 6-pixel advance on one page (8 rows), starting at visible
// column x; characters outside printable ASCII show as '?'. Inverted text clears its pixels on a
// lit background. Stops at the right edge; returns the column after the last character drawn.
int sim_screen_text(sim_screen_t& screen, int x, int page, const char* text, bool inverted = false);

// The screen the simulator shows: an inverted title bar with the patch name (at most 16 bytes,
// NUL-terminated or not), then the focused module's slot and type lines and the patch number.
void sim_screen_render(sim_screen_t& screen, const char* patch_name, const char* slot_line,
                       const char* module_line, unsigned patch_number);
