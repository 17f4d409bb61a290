#pragma once
#include <cstddef>
#include <cstdint>

// sysex8: carries arbitrary 8-bit data in 7-bit SysEx data bytes.
// 0x61 quotes the next byte literally and 0x62 sets bit 7 of the next byte:
//   0x61 -> 61 61,  0x62 -> 61 62,  0x80..0xFF -> 62 (b & 0x7F),  anything else -> b.
// The encoded form never contains a byte with bit 7 set and is at most twice as long.

inline constexpr uint8_t sysex8_quote = 0x61;
inline constexpr uint8_t sysex8_high = 0x62;

// The encoded form of each byte value: one or two bytes.
struct sysex8_code
{
    uint8_t bytes[2];
    uint8_t length;
};
inline constexpr struct sysex8_code_table
{
    sysex8_code codes[256];
    constexpr sysex8_code_table() : codes()
    {
        for (int b = 0; b < 256; ++b) {
            const auto byte = static_cast<uint8_t>(b);
            if (byte == sysex8_quote || byte == sysex8_high)
                codes[b] = {{sysex8_quote, byte}, 2};
            else if (byte & 0x80)
                codes[b] = {{sysex8_high, static_cast<uint8_t>(byte & 0x7F)}, 2};
            else
                codes[b] = {{byte, 0}, 1};
        }
    }
} sysex8_codes;

// Encoder writing into a caller buffer with room for twice the input length.
class sysex8_assembler
{
public:
    explicit sysex8_assembler(uint8_t* out) : begin_(out), cursor_(out) {}

    // Appends the encoded form of one byte (one or two bytes). Both bytes of the code are stored
    // and the cursor moves by its length, with no test of the byte: encoding is on the path of
    // every message sent. The second byte of a one-byte code lands where the next code goes,
    // within the room for twice the input.
    void encode(uint8_t b)
    {
        const sysex8_code& code = sysex8_codes.codes[b];
        cursor_[0] = code.bytes[0];
        cursor_[1] = code.bytes[1];
        cursor_ += code.length;
    }
    void process(uint8_t b) { encode(b); }
    void process(const uint8_t* in, size_t n)
    {
        for (size_t i = 0; i < n; ++i)
            encode(in[i]);
    }
    // Bytes written so far.
    size_t size() const { return static_cast<size_t>(cursor_ - begin_); }

private:
    uint8_t* begin_;
    uint8_t* cursor_;
};

// Decoder: one byte of state, the pending prefix (0 when none).
class sysex8_parser
{
public:
    void reset() { prefix_ = 0; }
    // Feeds one encoded byte; true when it completes a decoded byte, stored in `out`.
    bool process(uint8_t b, uint8_t& out)
    {
        if (prefix_ == sysex8_quote) {
            out = b;
        } else if (prefix_ == sysex8_high) {
            out = b | 0x80;
        } else if (b == sysex8_quote || b == sysex8_high) {
            prefix_ = b;
            return false;
        } else {
            out = b;
            return true;
        }
        prefix_ = 0;
        return true;
    }

private:
    uint8_t prefix_ = 0;
};

// Encodes n bytes into `out` (room for 2n bytes); returns the encoded length, n..2n.
size_t sysex8_assemble(const uint8_t* in, size_t n, uint8_t* out);

// Decodes n bytes, writing at most `capacity` bytes to `out`. Returns the length of the
// whole decoded input, which exceeds `capacity` when the output was cut short: callers
// drop such a message. A prefix left pending at the end of the input is dropped.
size_t sysex8_parse(const uint8_t* in, size_t n, uint8_t* out, size_t capacity);
