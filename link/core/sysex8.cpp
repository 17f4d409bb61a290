#include "link/core/sysex8.h"

#include <cstring>

namespace
{
constexpr uint64_t every_byte(uint8_t b) { return 0x0101010101010101u * b; }

// Bit 7 of each byte of the result is set where the byte of `w` is 0 (exact for the first such
// byte, which is all an "is there one" test needs).
constexpr uint64_t zero_bytes(uint64_t w) { return (w - every_byte(1)) & ~w & every_byte(0x80); }

// True when one of the eight bytes needs a prefix: bit 7 set, or a prefix byte itself. The three
// tests are or-ed into one word and tested once: a single branch per eight bytes.
constexpr bool needs_prefix(uint64_t w)
{
    return ((w | zero_bytes(w ^ every_byte(sysex8_quote)) | zero_bytes(w ^ every_byte(sysex8_high)))
            & every_byte(0x80))
           != 0;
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
    sysex8_parser parser;
    size_t length = 0;
    for (size_t i = 0; i < n; ++i) {
        uint8_t b;
        if (parser.process(in[i], b)) {
            if (length < capacity)
                out[length] = b;
            ++length;
        }
    }
    return length;
}
