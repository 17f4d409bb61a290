/*
 * Turns a snapshot into the brightness of one selector. The type's role is first mapped to a kind,
 * and the kind then picks which array of the snapshot `value` indexes. Each index is checked
 * against its own array, and whatever cannot be answered keeps the previous brightness.
 */
#include "link/core/snapshot_activity.h"

synth_patch_activity_kind_t synth_patch_activity_kind_of(const synth_metapatch_type_t* type)
{
    if (type == nullptr)
        return synth_patch_activity_none;
    switch (type->role) {
    case synth_metapatch_role_value_source:
        return synth_patch_activity_value;
    case synth_metapatch_role_gate_source:
        return synth_patch_activity_gate;
    case synth_metapatch_role_trigger_source:
        return synth_patch_activity_trigger;
    default:
        return synth_patch_activity_none;
    }
}

float synth_patch_snapshot_activity(synth_patch_activity_kind_t kind, int value, const synth_patch_snapshot_t& snapshot,
                                    uint32_t now, float previous)
{
    if (value < 0)
        return previous;
    const size_t v = size_t(value);
    switch (kind) {
    case synth_patch_activity_value:
        return v < synth_patch_snapshot_source_count ? snapshot.source_levels[v] : previous;
    case synth_patch_activity_gate:
        return v < synth_patch_snapshot_gate_count ? (snapshot.gates[v] ? 1.0f : 0.0f) : previous;
    case synth_patch_activity_trigger: {
        if (v >= synth_patch_snapshot_trigger_count)
            return previous;
        const uint32_t elapsed = now - snapshot.trigger_times[v];
        // An elapsed time of 125 ms gives 1 - 125 / 500 = 0.75. The difference is unsigned, so a
        // trigger time just ahead of `now` wraps to a huge count and reads as faded out.
        if (elapsed == 0 || elapsed >= synth_patch_trigger_fade_ms)
            return 0.0f;
        return 1.0f - float(elapsed) / float(synth_patch_trigger_fade_ms);
    }
    default:
        return previous;
    }
}
