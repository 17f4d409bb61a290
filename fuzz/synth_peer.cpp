// The simulated synthesizer fed arbitrary MIDI bytes as SysEx messages from the editor: it never
// crashes, every message it sends is well formed, and its patches keep 7-bit parameter bytes.
#include "sim/core/synth_peer.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

// True when a byte of the range has bit 7 set. The bytes are or-ed together eight at a time
// instead of tested one by one, so the fuzzer's comparison tracing runs once for eight bytes.
static bool any_high_bit(const uint8_t* bytes, size_t n)
{
    uint64_t all = 0;
    size_t i = 0;
    for (; i + 8 <= n; i += 8)
    {
        uint64_t word;
        std::memcpy(&word, bytes + i, sizeof word);
        all |= word;
    }
    for (; i < n; ++i)
        all |= bytes[i];
    return (all & 0x8080808080808080u) != 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static synth_peer* peer = new synth_peer(
        [](void*, const uint8_t* m, size_t n) {
            if (n < 2 || m[0] != 0xF0 || m[n - 1] != 0xF7 || any_high_bit(m + 1, n - 2))
                std::abort();
        },
        nullptr);
    // One peer serves every input: a reset brings back the factory state. Nothing is logged, so
    // nothing an input made outlives it (no growth, no false leak); the log has tests of its own.
    peer->reset();
    peer->log().set_limit(0);

    // Each F7-terminated stretch of the input is one message, framed with F0 ... F7. Only the
    // first messages_max count. The peer takes bank steps for any place in any order and any
    // place can be filled with three messages (select, edit, save), so its states are a few
    // messages apart; its longest cycles are a whole snapshot every 32 snapshot answers and a
    // screen key frame every 64 screen answers. Later messages reach nothing the first ones
    // cannot, yet each costs as much (most are answered with hundreds of bytes).
    constexpr size_t messages_max = 256;
    static std::vector<uint8_t> message;
    uint32_t now = 0;
    const uint8_t* end = data + size;
    size_t messages = 0;
    for (const uint8_t* start = data; start < end && messages < messages_max; ++messages)
    {
        const uint8_t* f7 = static_cast<const uint8_t*>(std::memchr(start, 0xF7, end - start));
        if (f7 == nullptr)
            break;
        message.assign(1, 0xF0);
        message.insert(message.end(), start, f7 + 1);
        peer->receive(message.data(), message.size());
        peer->advance(now += 17);
        start = f7 + 1;
    }
    peer->advance(now + 100000);
    const sim_bank_t& bank = static_cast<const synth_peer*>(peer)->remote().bank();
    for (const synth_patch_t* p : {&bank.current, &bank.stored[0], &bank.stored[199]})
        if (any_high_bit(p->modules, sizeof p->modules))
            std::abort();
    return 0;
}
