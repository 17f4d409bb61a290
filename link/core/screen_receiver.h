#pragma once
// The remote display's receiving side: screen packets (0x88) put together into frames, each frame
// decompressed and applied to the screen image, either whole (a key frame) or as a diffstream.
#include <cstddef>
#include <cstdint>

// The synthesizer's screen memory: 8 pages of 132 columns; byte p lights column p mod 132 and
// rows 8 * (p / 132) .. + 7, bit 0 on top. Only columns 2..129 are visible, as x 0..127.
inline constexpr size_t synth_screen_pages = 8;
inline constexpr size_t synth_screen_columns = 132;
inline constexpr size_t synth_screen_size = synth_screen_pages * synth_screen_columns; // 1056
inline constexpr size_t synth_screen_first_visible_column = 2;
inline constexpr size_t synth_screen_width = 128;
inline constexpr size_t synth_screen_height = 64;
// What one frame may take, compressed and decompressed.
inline constexpr size_t synth_screen_accumulation_size = 3172;

// Bits of a packet's flags byte.
inline constexpr uint8_t synth_screen_flag_first = 0x01;
inline constexpr uint8_t synth_screen_flag_last = 0x02;
inline constexpr uint8_t synth_screen_flag_key_frame = 0x04; // looked at in a first packet only

struct synth_screen_receiver_t
{
    uint8_t image[synth_screen_size];
    uint8_t accumulation[synth_screen_accumulation_size];
    uint8_t decoded[synth_screen_accumulation_size];
    size_t fill;
    bool key_frame;
    bool collecting; // a first packet came and no packet of its frame was lost since

    // Empty image, nothing accumulated.
    void reset();

    // Takes one packet (flags byte, then part of the frame's heatshrink stream). A first packet
    // starts a frame; a last one closes it and applies it. Packets outside a frame (after a lost
    // first packet, or once a packet of the frame overflowed the accumulation) are ignored until
    // the next first packet, and so is a key frame that decompresses to less than a whole screen.
    // Returns true when the image changed.
    bool process(const uint8_t* packet, size_t length);
};

// Whether the visible pixel (x 0..127, y 0..63) of a screen image is lit; false outside.
bool synth_screen_pixel(const uint8_t* image, size_t x, size_t y);
