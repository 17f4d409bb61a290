// The patch SysEx reader fed arbitrary messages (the input split at 0xF7): never overruns its
// accumulation, and a patch it accepts travels unchanged through the writer and a fresh reader.
#include "link/core/patch_sysex.h"

#include <cstdlib>
#include <cstring>

static bool reads_back(const synth_patch_t& patch)
{
    synth_patch_sysex_writer writer;
    writer.reset(patch);
    synth_patch_sysex_reader reader;
    synth_patch_t read{};
    uint8_t message[synth_patch_sysex_message_max];
    bool accepted = false;
    while (size_t n = writer.process(message, sizeof message)) {
        const uint8_t* body = nullptr;
        size_t length = 0;
        if (!synth_patch_sysex_body(message + 1, n - 2, body, length))
            return false;
        accepted = reader.process(body, length, read);
    }
    return accepted && std::memcmp(&read, &patch, sizeof patch) == 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static synth_patch_sysex_reader reader;
    reader.reset();
    synth_patch_t patch{};
    size_t start = 0;
    for (size_t i = 0; i <= size; ++i) {
        if (i < size && data[i] != 0xF7)
            continue;
        const uint8_t* body = data + start;
        size_t length = i - start;
        // Whole messages (manufacturer identifier first) and bare bodies both reach the reader.
        synth_patch_sysex_body(data + start, i - start, body, length);
        if (reader.process(body, length, patch) && !reads_back(patch))
            abort();
        start = i + 1;
    }
    return 0;
}
