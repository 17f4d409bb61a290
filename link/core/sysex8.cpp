#include "link/core/sysex8.h"

#include <cstring>

namespace
{
constexpr uint64_t every_byte(uint8_t b) { return 0x0101010101010101u * b; }

// True when one of the eight bytes is 0.
constexpr bool has_zero_byte(uint64_t w) { return ((w - every_byte(1)) & ~w & every_byte(0x80)) != 0; }

// True when one of the eight bytes needs a prefix: bit 7 set, or a prefix byte itself.
constexpr bool needs_prefix(uint64_t w)
{
    return (w & every_byte(0x80)) != 0 || has_zero_byte(w ^ every_byte(sysex8_quote))
           || has_zero_byte(w ^ every_byte(sysex8_high));
}
} // namespace

size_t sysex8_assemble(const uint8_t* in, size_t n, uint8_t* out)
{
    // Most bytes of a message stand for themselves: eight at a time are looked at together and
    // copied as they are when none needs a prefix, else encoded one by one.
    size_t i = 0, length = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, in + i, sizeof w);
        if (!needs_prefix(w)) {
            std::memcpy(out + length, &w, sizeof w);
            length += 8;
            continue;
        }
        sysex8_assembler assembler(out + length);
        assembler.process(in + i, 8);
        length += assembler.size();
    }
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
            if (!has_zero_byte(w ^ every_byte(sysex8_quote)) && !has_zero_byte(w ^ every_byte(sysex8_high))) {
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
