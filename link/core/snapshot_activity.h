#pragma once
// How lit a source selector is by a feedback snapshot.

#include "link/core/snapshot.h"
#include "schema/records.h"

#include <cstdint>

// Which activity a selector shows, fixed by its value type's role.
enum synth_patch_activity_kind_t : uint8_t {
    synth_patch_activity_none = 0,
    synth_patch_activity_value = 1,    // a value source's level
    synth_patch_activity_gate = 2,     // a gate source's state
    synth_patch_activity_trigger = 4,  // a trigger source's last event, fading
};

// Milliseconds a trigger's flash takes to fade out.
inline constexpr uint32_t synth_patch_trigger_fade_ms = 500;

// The kind of activity a selector of values of `type` shows (none for a null type).
synth_patch_activity_kind_t synth_patch_activity_kind_of(const synth_metapatch_type_t* type);

// The lit amount of a selector of kind `kind` holding `value`, from a snapshot taken when the
// millisecond counter read `now`: the source level (-1..1), 1 or 0 for a gate, a trigger's
// flash fading from 1 to 0 over the fade time (0 at the very millisecond of the event, and for
// an event never seen). `previous` when the snapshot says nothing about the value (a negative
// value, or one past the kind's sources).
float synth_patch_snapshot_activity(synth_patch_activity_kind_t kind, int value, const synth_patch_snapshot_t& snapshot,
                                    uint32_t now, float previous);
