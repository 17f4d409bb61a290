// Screen packets from the synthesizer: any sequence of packets (the input cut at 0xF7 bytes, as
// SysEx messages would be) keeps the receiver within its buffers and its fill count in range.
#include "link/core/screen_receiver.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static synth_screen_receiver_t receiver;
    receiver.reset();
    size_t start = 0;
    for (size_t i = 0; i <= size; ++i) {
        if (i == size || data[i] == 0xF7) {
            receiver.process(data + start, i - start);
            if (receiver.fill >= sizeof receiver.accumulation)
                abort();
            start = i + 1;
        }
    }
    return 0;
}
