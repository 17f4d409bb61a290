// The patch SysEx reader fed arbitrary messages (the input split at 0xF7): never overruns its
// accumulation, and a patch it accepts travels unchanged through the writer and a fresh reader.
#include "link/core/patch_sysex.h"

#include <cstdlib>
#include <cstring>

static bool reads_back(const synth_patch_t& patch)
{
    // Reset between patches rather than built for each: a reset reader is a fresh one.
    static synth_patch_sysex_writer writer;
    static synth_patch_sysex_reader reader;
    writer.reset(patch);
    reader.reset();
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

// The patches that have read back, by a hash of their bytes. The writer and the reader depend on
// nothing but the patch, so a patch that read back once reads back again: most inputs the fuzzer
// makes carry a patch it has already checked (it mutates the bytes around it), and checking it
// again was most of each execution. Left out of coverage, as it is not the code under test.
namespace checked {

constexpr size_t slots = 1024;
struct slot_t
{
    bool used;
    synth_patch_t patch;
};
slot_t table[slots];

__attribute__((no_sanitize("coverage"))) size_t slot_of(const synth_patch_t& patch)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(&patch);
    uint64_t h = 0x9E3779B97F4A7C15u;
    for (size_t i = 0; i < sizeof patch; ++i)
        h = (h ^ bytes[i]) * 0x100000001B3u;
    return static_cast<size_t>(h >> 54) % slots;
}

__attribute__((no_sanitize("coverage"))) bool same(const synth_patch_t& a, const synth_patch_t& b)
{
    const auto* x = reinterpret_cast<const uint8_t*>(&a);
    const auto* y = reinterpret_cast<const uint8_t*>(&b);
    uint8_t differ = 0;
    for (size_t i = 0; i < sizeof a; ++i)
        differ |= x[i] ^ y[i];
    return differ == 0;
}

} // namespace checked

static bool reads_back_once(const synth_patch_t& patch)
{
    checked::slot_t& slot = checked::table[checked::slot_of(patch)];
    if (slot.used && checked::same(slot.patch, patch))
        return true;
    if (!reads_back(patch))
        return false;
    slot.used = true;
    slot.patch = patch;
    return true;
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
        if (reader.process(body, length, patch) && !reads_back_once(patch))
            abort();
        start = i + 1;
    }
    return 0;
}
