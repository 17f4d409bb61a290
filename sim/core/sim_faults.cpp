#include "sim/core/sim_faults.h"

bool sim_faults::add(sim_fault kind, uint16_t code, uint32_t times, int32_t amount)
{
    if (times == 0)
        return true; // a rule that never applies
    if (count_ == capacity)
        return false;
    rules_[count_++] = {kind, code, times, amount};
    return true;
}

sim_fault_effects_t sim_faults::take(uint16_t code)
{
    sim_fault_effects_t effects;
    size_t kept = 0;
    for (size_t i = 0; i < count_; ++i)
    {
        rule r = rules_[i];
        // The handshake answer is not a remote message: only rules naming it apply.
        const bool applies = r.code == code || (r.code == sim_fault_any_code && code != sim_fault_handshake);
        if (applies)
        {
            switch (r.kind)
            {
            case sim_fault::drop: effects.drop = true; break;
            case sim_fault::delay: effects.delay_ms += r.amount > 0 ? static_cast<uint32_t>(r.amount) : 0; break;
            case sim_fault::duplicate: effects.duplicate = true; break;
            case sim_fault::wrong_size: effects.size_delta += r.amount; break;
            case sim_fault::wrong_index: effects.index_delta += r.amount; break;
            case sim_fault::oversize_chunks: effects.oversize_chunks = true; break;
            case sim_fault::nested_chunks: effects.nested_chunks = true; break;
            case sim_fault::overwrite:
                effects.overwrite = true;
                effects.overwrite_offset = static_cast<uint32_t>(r.amount) >> 8;
                effects.overwrite_value = static_cast<uint8_t>(r.amount & 0xFF);
                break;
            }
            if (r.remaining != sim_fault_always)
                --r.remaining;
        }
        if (r.remaining != 0)
            rules_[kept++] = r;
    }
    count_ = kept;
    return effects;
}
