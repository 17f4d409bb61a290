/*
 * Decides what each step of a bank transfer covers, turns it into payload bytes and checks the
 * answers that come back. An import looks up the table of empty places, cuts a step from it,
 * writes that step's message and later matches the acknowledgement against the same step. Apart
 * from the default patch, made once in both plain and packed form, nothing is kept between calls,
 * so the caller holds the step and the position.
 */
#include "link/core/bank_transfer.h"

#include "link/core/remote_protocol.h"

#include <cstring>

namespace {

struct packed_t
{
    unsigned char bytes[synth_patch_packed_size];
};

packed_t packed(const synth_patch_t& patch)
{
    packed_t p;
    unsigned char* cursor = p.bytes;
    pack_patch(cursor, patch);
    return p;
}

// The default patch packed, made once: an empty test runs for every place of a bank.
const packed_t& packed_default()
{
    static const packed_t reference = packed(synth_patch_default());
    return reference;
}

} // namespace

bool synth_patch_packs_as_default(const synth_patch_t& patch)
{
    // A place that holds the default patch byte for byte (most empty places) needs no packing.
    static const synth_patch_t reference = synth_patch_default();
    if (std::memcmp(&patch, &reference, sizeof patch) == 0)
        return true;
    // Different bytes in memory do not settle it, since two such patches can still pack alike; the
    // packed forms decide.
    return std::memcmp(packed(patch).bytes, packed_default().bytes, synth_patch_packed_size) == 0;
}

void synth_bank_find_empty(const synth_patch_t (&patches)[synth_patch_bank_count],
                           bool (&empty)[synth_patch_bank_count])
{
    for (size_t i = 0; i < synth_patch_bank_count; ++i)
        empty[i] = synth_patch_packs_as_default(patches[i]);
}

synth_bank_import_step_t synth_bank_import_step(const bool (&empty)[synth_patch_bank_count], uint8_t index)
{
    // The bound is tested before the table is read, so an index past the bank gives a non-empty
    // step of one place.
    synth_bank_import_step_t step{index, index, index < synth_patch_bank_count && empty[index]};
    if (!step.empty)
        return step;
    // With only empty places ahead, a run from 10 stops at 25 (16 places) and one from 190 stops
    // at 199, the end of the bank.
    while (step.last + 1u < synth_patch_bank_count && step.last + 1u - index < synth_bank_run_max &&
           empty[step.last + 1])
        ++step.last;
    return step;
}

size_t synth_bank_import_message(const synth_bank_import_step_t& step, const synth_patch_t& patch, uint8_t* out)
{
    if (step.empty) {
        out[0] = synth_remote_code_bank_empty_run;
        out[1] = step.first;
        if (step.last == step.first)
            return 2;
        out[2] = step.last;
        return 3;
    }
    out[0] = synth_remote_code_bank_import;
    out[1] = step.first;
    return 2 + synth_patch_write(patch, out + 2);
}

bool synth_bank_import_ack(const uint8_t* payload, size_t length, const synth_bank_import_step_t& step,
                           uint8_t& last)
{
    if (length < 2 || payload[0] != synth_remote_code_bank_import || payload[1] != step.first)
        return false;
    // Two bytes acknowledge the first place alone, even when the step sent a longer run.
    const uint8_t acknowledged = length >= 3 ? payload[2] : payload[1];
    if (acknowledged < step.first || acknowledged > step.last)
        return false;
    last = acknowledged;
    return true;
}

bool synth_bank_export_patch(const uint8_t* payload, size_t length, uint8_t index, synth_patch_t& patch,
                             bool& readable)
{
    if (length < 2 + synth_patch_block_size || payload[0] != synth_remote_code_bank_export || payload[1] != index)
        return false;
    readable = synth_patch_read(patch, payload + 2, length - 2);
    return true;
}

bool synth_bank_export_empty(const uint8_t* payload, size_t length, uint8_t index, uint8_t& end)
{
    // The end is exclusive: index 5 with end 8 means places 5, 6 and 7, and an end of 5 passes as
    // a run of none.
    if (length < 3 || payload[0] != synth_remote_code_bank_empty_run || payload[1] != index || payload[2] < index ||
        payload[2] > synth_patch_bank_count)
        return false;
    end = payload[2];
    return true;
}
