// The handshake answer check fed arbitrary SysEx data: it never reads outside the message, never
// accepts an answer while not connecting, and accepts one only with the handshake header and at
// most 64 version bytes.
#include "link/core/handshake.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An exact-size copy, so the sanitizer catches any read past the end.
    std::unique_ptr<uint8_t[]> copy(new uint8_t[size]);
    for (size_t i = 0; i < size; ++i)
        copy[i] = data[i];

    if (synth_handshake_check_answer(false, copy.get(), size, "1.2.1") != synth_handshake_ignored)
        std::abort();
    const synth_handshake_verdict verdict = synth_handshake_check_answer(true, copy.get(), size, "1.2.1");
    if (verdict != synth_handshake_ignored
        && (!synth_handshake_has_header(copy.get(), size) || size - synth_handshake_header_size > synth_handshake_version_max))
        std::abort();
    return 0;
}
