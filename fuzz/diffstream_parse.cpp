// diffstream_parse on arbitrary streams never writes outside its image.
#include "link/core/diffstream.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static uint8_t memory[256 + 16];
    for (size_t i = 256; i < sizeof memory; ++i)
        memory[i] = 0xA5;
    diffstream_parse(data, size, memory, 256);
    for (size_t i = 256; i < sizeof memory; ++i)
        if (memory[i] != 0xA5)
            abort();
    return 0;
}
