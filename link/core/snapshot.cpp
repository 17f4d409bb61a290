/*
 * Converts a feedback snapshot between its packed wire bytes and the decoded struct. Reading and
 * writing walk the same chain of section offsets, so the two stay mirror images and must be
 * changed together. Neither gets a buffer length: `bytes` has to hold all 185 bytes.
 */
#include "link/core/snapshot.h"

#include "schema/convert.h"
#include "schema/sources.h"

static_assert(synth_patch_snapshot_source_count == synth_metapatch_value_source_count);

namespace {

// Each section starts where the one before it ends, so changing one count moves every later
// section. The assertion below stops the build when the total no longer matches the declared wire
// size.
constexpr size_t levels_offset = 3 * synth_patch_snapshot_param_count;
constexpr size_t unipolar_offset = levels_offset + synth_patch_snapshot_source_count;
constexpr size_t ages_offset = unipolar_offset + synth_patch_snapshot_unipolar_count;
constexpr size_t gates_offset = ages_offset + synth_patch_snapshot_trigger_count;
constexpr size_t load_offset = gates_offset + synth_patch_snapshot_gate_count;
static_assert(load_offset + 1 == synth_patch_snapshot_size);

// The largest 7-bit number, so an event older than 127 * 16 = 2032 ms is written as 2032 ms old.
constexpr int32_t age_max = 127;

} // namespace

bool synth_patch_snapshot_param_value(const synth_patch_snapshot_t& snapshot, uint16_t offset, uint8_t& value)
{
    bool found = false;
    // The loop runs on after a match, which is how a later entry for the same offset overrides an
    // earlier one.
    for (size_t i = 0; i < synth_patch_snapshot_param_count; ++i)
        if (snapshot.param_positions[i] == offset) {
            found = true;
            value = snapshot.param_values[i];
        }
    return found;
}

size_t synth_patch_snapshot_read(synth_patch_snapshot_t& snapshot, const uint8_t* bytes, uint32_t now)
{
    for (size_t i = 0; i < synth_patch_snapshot_param_count; ++i) {
        const uint8_t* triple = bytes + 3 * i;
        // The low seven bits come first: bytes 5 and 3 give 5 + 3 * 128 = 389.
        snapshot.param_positions[i] = static_cast<uint16_t>((triple[0] & 0x7F) | (triple[1] & 0x7F) << 7);
        snapshot.param_values[i] = triple[2];
    }
    for (size_t i = 0; i < synth_patch_snapshot_source_count; ++i)
        snapshot.source_levels[i] = u7tof11(bytes[levels_offset + i]);
    for (size_t i = 0; i < synth_patch_snapshot_unipolar_count; ++i)
        snapshot.unipolar_levels[i] = u7tof01e(bytes[unipolar_offset + i]);
    // Unsigned arithmetic may wrap here without harm: with `now` 100 and age 10 the time lies 60
    // below zero, and a later `now - time` still gives 160.
    for (size_t i = 0; i < synth_patch_snapshot_trigger_count; ++i)
        snapshot.trigger_times[i] = now - bytes[ages_offset + i] * synth_patch_snapshot_age_unit;
    for (size_t i = 0; i < synth_patch_snapshot_gate_count; ++i)
        snapshot.gates[i] = bytes[gates_offset + i] != 0;
    snapshot.load = bytes[load_offset];
    return synth_patch_snapshot_size;
}

size_t synth_patch_snapshot_write(const synth_patch_snapshot_t& snapshot, uint8_t* bytes, uint32_t now)
{
    for (size_t i = 0; i < synth_patch_snapshot_param_count; ++i) {
        uint8_t* triple = bytes + 3 * i;
        // Only 14 bits of the position travel; higher bits would be lost.
        triple[0] = snapshot.param_positions[i] & 0x7F;
        triple[1] = (snapshot.param_positions[i] >> 7) & 0x7F;
        triple[2] = snapshot.param_values[i];
    }
    for (size_t i = 0; i < synth_patch_snapshot_source_count; ++i)
        bytes[levels_offset + i] = u7fromf11(snapshot.source_levels[i]);
    for (size_t i = 0; i < synth_patch_snapshot_unipolar_count; ++i)
        bytes[unipolar_offset + i] = u7fromf01e(snapshot.unipolar_levels[i]);
    for (size_t i = 0; i < synth_patch_snapshot_trigger_count; ++i) {
        // Wrapping difference of the millisecond counter, as a signed count.
        const int32_t age = static_cast<int32_t>(now - snapshot.trigger_times[i]) / static_cast<int32_t>(synth_patch_snapshot_age_unit);
        // The division drops the remainder, so 1000 ms becomes age 62 and reads back as 992 ms. A
        // trigger time slightly ahead of `now` gives a zero or negative age and is sent as 0.
        bytes[ages_offset + i] = static_cast<uint8_t>(age < 0 ? 0 : age > age_max ? age_max : age);
    }
    for (size_t i = 0; i < synth_patch_snapshot_gate_count; ++i)
        bytes[gates_offset + i] = snapshot.gates[i] ? 1 : 0;
    bytes[load_offset] = snapshot.load;
    return synth_patch_snapshot_size;
}
