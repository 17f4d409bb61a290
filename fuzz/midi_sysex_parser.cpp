// The SysEx splitter on an arbitrary byte stream: handed messages lie within its buffer and
// hold data bytes only.
#include "link/core/midi_sysex.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static midi_sysex_buffer<64> splitter;
    splitter.reset();
    splitter.process(data, size, [](const uint8_t* message, size_t length, bool) {
        if (length > 64)
            abort();
        for (size_t i = 0; i < length; ++i)
            if (midi_status_is_valid(message[i]))
                abort();
    });
    return 0;
}
