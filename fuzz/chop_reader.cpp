// chop_reader fed arbitrary pieces: the input is split at 0xF7 bytes into pieces.
#include "link/core/chop.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static chop_reader_buffered<256> reader;
    reader.reset();
    size_t start = 0;
    for (size_t i = 0; i <= size; ++i) {
        if (i < size && data[i] != 0xF7)
            continue;
        reader.process(data + start, i - start);
        if (reader.size() > 256)
            abort();
        start = i + 1;
    }
    return 0;
}
