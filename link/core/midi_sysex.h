#pragma once
#include <cstddef>
#include <cstdint>

#include "link/core/midi.h"

// Finds SysEx messages in a raw MIDI byte stream (a file, a port's bytes).
// The handler is called as handler(const uint8_t* data, size_t length, bool aborted)
// with the bytes strictly between F0 and the end of the message:
// - F7 ends a message normally (aborted = false);
// - FF (system reset) ends it as aborted;
// - a data byte that finds the buffer full ends it as aborted and is itself dropped,
//   so the tail of an oversized message reaches the handler again at its F7.
// Other status bytes are ignored. Data bytes outside any message are collected too:
// the next F0 discards them, a stray F7 hands them over (the handler rejects them by
// their header).
class midi_sysex_parser
{
public:
    midi_sysex_parser(uint8_t* buffer, size_t capacity) : buffer_(buffer), capacity_(capacity) {}

    void reset() { size_ = 0; }

    template <typename Handler>
    void process(uint8_t byte, Handler&& handler)
    {
        switch (byte) {
        case 0xF0:
            size_ = 0;
            return;
        case 0xF7:
            finish(handler, false);
            return;
        case 0xFF:
            finish(handler, true);
            return;
        default:
            break;
        }
        if (midi_status_is_valid(byte))
            return;
        if (size_ < capacity_)
            buffer_[size_++] = byte;
        else
            finish(handler, true);
    }

    template <typename Handler>
    void process(const uint8_t* bytes, size_t n, Handler&& handler)
    {
        for (size_t i = 0; i < n; ++i)
            process(bytes[i], handler);
    }

private:
    template <typename Handler>
    void finish(Handler& handler, bool aborted)
    {
        const size_t size = size_;
        size_ = 0;
        handler(static_cast<const uint8_t*>(buffer_), size, aborted);
    }

    uint8_t* buffer_;
    size_t capacity_;
    size_t size_ = 0;
};

// A splitter with its own N-byte buffer, zeroed on construction.
template <size_t N>
class midi_sysex_buffer : public midi_sysex_parser
{
public:
    midi_sysex_buffer() : midi_sysex_parser(storage_, N) {}
    midi_sysex_buffer(const midi_sysex_buffer&) = delete;
    midi_sysex_buffer& operator=(const midi_sysex_buffer&) = delete;

private:
    uint8_t storage_[N] = {};
};
