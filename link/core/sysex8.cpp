#include "link/core/sysex8.h"

#include <cstring>

namespace
{
constexpr uint64_t every_byte(uint8_t b) { return 0x0101010101010101u * b; }

// Bit 7 of each byte of the result is set where the byte of `w` is 0 (exact for the first such
// byte, which is all an "is there one" test needs).
constexpr uint64_t zero_bytes(uint64_t w) { return (w - every_byte(1)) & ~w & every_byte(0x80); }

// Bit 7 set in each byte that needs a prefix (bit 7 set, or a prefix byte itself); the three
// tests are or-ed into one word. Exact in telling whether any byte needs one.
constexpr uint64_t prefix_bits(uint64_t w)
{
    return (w | zero_bytes(w ^ every_byte(sysex8_quote)) | zero_bytes(w ^ every_byte(sysex8_high)))
           & every_byte(0x80);
}

// Encodes `words` times eight bytes: each eight copied as they are when none needs a prefix,
// else encoded one by one. Returns the encoded length.
size_t assemble_words(const uint8_t* in, size_t words, uint8_t* out)
{
    size_t length = 0;
    for (size_t k = 0; k < words; ++k, in += 8) {
        uint64_t w;
        std::memcpy(&w, in, sizeof w);
        if (prefix_bits(w) == 0) {
            std::memcpy(out + length, &w, sizeof w);
            length += 8;
            continue;
        }
        sysex8_assembler assembler(out + length);
        assembler.process(in, 8);
        length += assembler.size();
    }
    return length;
}
} // namespace

size_t sysex8_assemble(const uint8_t* in, size_t n, uint8_t* out)
{
    // Most bytes of a message stand for themselves: 32 at a time are looked at together (one
    // branch) and copied as they are when none needs a prefix, else eight by eight.
    size_t i = 0, length = 0;
    for (; i + 32 <= n; i += 32) {
        uint64_t w[4];
        std::memcpy(w, in + i, sizeof w);
        if ((prefix_bits(w[0]) | prefix_bits(w[1]) | prefix_bits(w[2]) | prefix_bits(w[3])) == 0) {
            std::memcpy(out + length, w, sizeof w);
            length += sizeof w;
        } else {
            length += assemble_words(in + i, 4, out + length);
        }
    }
    length += assemble_words(in + i, (n - i) / 8, out + length);
    i += (n - i) / 8 * 8;
    sysex8_assembler assembler(out + length);
    assembler.process(in + i, n - i);
    return length + assembler.size();
}

size_t sysex8_parse(const uint8_t* in, size_t n, uint8_t* out, size_t capacity)
{
    // Most bytes of a message stand for themselves: eight at a time without a prefix among them
    // are copied as they are (past the capacity only counted); the others are decoded one by one
    // to the end of their eight.
    size_t i = 0, length = 0;
    while (i < n) {
        if (n - i >= 8) {
            uint64_t w;
            std::memcpy(&w, in + i, sizeof w);
            if ((zero_bytes(w ^ every_byte(sysex8_quote)) | zero_bytes(w ^ every_byte(sysex8_high))) == 0) {
                if (length <= capacity && capacity - length >= 8)
                    std::memcpy(out + length, &w, sizeof w);
                else
                    for (size_t k = length; k < capacity; ++k)
                        out[k] = in[i + k - length];
                i += 8;
                length += 8;
                continue;
            }
        }
        for (const size_t end = n - i >= 8 ? i + 8 : n; i < end;) {
            uint8_t b = in[i++];
            if (b == sysex8_quote || b == sysex8_high) {
                if (i == n)
                    return length; // a prefix pending at the end is dropped
                b = b == sysex8_quote ? in[i] : static_cast<uint8_t>(in[i] | 0x80);
                ++i;
            }
            if (length < capacity)
                out[length] = b;
            ++length;
        }
    }
    return length;
}
