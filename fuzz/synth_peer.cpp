// The simulated synthesizer fed arbitrary MIDI bytes as SysEx messages from the editor: it never
// crashes, every message it sends is well formed, and its patches keep 7-bit parameter bytes.
#include "sim/core/synth_peer.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static synth_peer* peer = new synth_peer(
        [](void*, const uint8_t* m, size_t n) {
            if (n < 2 || m[0] != 0xF0 || m[n - 1] != 0xF7)
                std::abort();
            for (size_t i = 1; i + 1 < n; ++i)
                if (m[i] & 0x80)
                    std::abort();
        },
        nullptr);
    // One peer serves every input: a reset brings back the factory state, and the log is emptied
    // after each input so that nothing an input made outlives it (no growth, no false leak).
    peer->reset();

    // Each F7-terminated stretch of the input is one message, framed with F0 ... F7.
    std::vector<uint8_t> message{0xF0};
    uint32_t now = 0;
    for (size_t i = 0; i < size; ++i)
    {
        if (data[i] != 0xF7)
        {
            message.push_back(data[i]);
            continue;
        }
        message.push_back(0xF7);
        peer->receive(message.data(), message.size());
        peer->advance(now += 17);
        message.assign(1, 0xF0);
    }
    peer->advance(now + 100000);
    const sim_bank_t& bank = peer->remote().bank();
    for (const synth_patch_t* p : {&bank.current, &bank.stored[0], &bank.stored[199]})
        for (uint8_t b : p->modules)
            if (b > 127)
                std::abort();
    peer->log().clear();
    return 0;
}
