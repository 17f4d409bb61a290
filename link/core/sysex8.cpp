/*
 * Whole-buffer forms of the byte-wise encoder and decoder; each call uses a fresh object, so no
 * pending prefix carries over from one message to the next.
 */
#include "link/core/sysex8.h"

size_t sysex8_assemble(const uint8_t* in, size_t n, uint8_t* out)
{
    sysex8_assembler assembler(out);
    assembler.process(in, n);
    return assembler.size();
}

size_t sysex8_parse(const uint8_t* in, size_t n, uint8_t* out, size_t capacity)
{
    sysex8_parser parser;
    size_t length = 0;
    for (size_t i = 0; i < n; ++i) {
        uint8_t b;
        if (parser.process(in[i], b)) {
            // Writing stops at the capacity but counting goes on.
            if (length < capacity)
                out[length] = b;
            ++length;
        }
    }
    return length;
}
