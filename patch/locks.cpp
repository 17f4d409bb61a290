/*
 * Keeps the variation locks as a bit set over the module bytes and answers questions about
 * parameters, slots and sections from it. Coordinates become a byte index through slot_start();
 * bits are changed in set_bit() and tested in synth_patch_locks_byte(). The section functions loop
 * over the slot functions, so a wide lock is no more than its single bits and can be undone
 * parameter by parameter.
 */
#include "patch/locks.h"

#include "patch/slots.h"

namespace {

// The section must be a valid one, as it indexes the table unchecked.
size_t slot_start(synth_metapatch_module_coords_t c)
{
    return size_t(synth_metapatch_access_section_index[c.section]) + size_t(c.module) * synth_patch_section(c.section).slot_size;
}

// Byte 10, for example, is bit 2 of bits[1], so its mask is 4.
void set_bit(synth_patch_locks_t& locks, size_t byte, bool locked)
{
    const uint8_t mask = uint8_t(1u << (byte % 8));
    if (locked)
        locks.bits[byte / 8] |= mask;
    else
        locks.bits[byte / 8] &= uint8_t(~mask);
}

} // namespace

synth_patch_locks_t synth_patch_locks_none()
{
    return synth_patch_locks_t{};
}

synth_patch_locks_t synth_patch_locks_default()
{
    synth_patch_locks_t locks{};
    using general_view = synth_metapatch_access_general_general_t;
    for (uint8_t param : {general_view::volume_index, general_view::tuning_index, general_view::color_index})
        synth_patch_locks_set_param(locks, {general, synth_metapatch_module_general_general, param}, true);
    locks.types = true;
    locks.name = true;
    return locks;
}

size_t synth_patch_locks_byte_index(synth_metapatch_param_coords_t c)
{
    return slot_start(c.module_coords()) + c.param;
}

bool synth_patch_locks_byte(const synth_patch_locks_t& locks, size_t byte)
{
    // An index past the module bytes reads as unlocked; the range test runs first so that bits is
    // not read beyond its end.
    return byte < synth_patch_module_size && (locks.bits[byte / 8] >> (byte % 8) & 1u) != 0;
}

bool synth_patch_locks_param(const synth_patch_locks_t& locks, synth_metapatch_param_coords_t c)
{
    return synth_patch_locks_byte(locks, synth_patch_locks_byte_index(c));
}

bool synth_patch_locks_any_in_slot(const synth_patch_locks_t& locks, synth_metapatch_module_coords_t c)
{
    const size_t start = slot_start(c);
    for (size_t i = 0; i < synth_patch_section(c.section).slot_size; ++i)
        if (synth_patch_locks_byte(locks, start + i))
            return true;
    return false;
}

bool synth_patch_locks_all_in_slot(const synth_patch_locks_t& locks, synth_metapatch_module_coords_t c)
{
    // Without this, a module number past the section's last slot would test bytes belonging to
    // whatever follows.
    if (!synth_patch_slot_exists(c.section, c.module))
        return false;
    const size_t start = slot_start(c);
    for (size_t i = 0; i < synth_patch_section(c.section).slot_size; ++i)
        if (!synth_patch_locks_byte(locks, start + i))
            return false;
    return true;
}

bool synth_patch_locks_all_in_section(const synth_patch_locks_t& locks, uint8_t section)
{
    if (section >= synth_metapatch_section_count)
        return false;
    for (uint8_t m = 0; m < synth_patch_section(section).slot_count; ++m)
        if (!synth_patch_locks_all_in_slot(locks, {section, m}))
            return false;
    return true;
}

bool synth_patch_locks_type(const synth_patch_locks_t& locks, synth_metapatch_module_coords_t c)
{
    return locks.types || synth_patch_locks_any_in_slot(locks, c);
}

void synth_patch_locks_set_param(synth_patch_locks_t& locks, synth_metapatch_param_coords_t c, bool locked)
{
    // A param of slot_size or more would land beyond its own slot, so such a call changes nothing.
    if (synth_patch_slot_exists(c.section, c.module) && c.param < synth_patch_section(c.section).slot_size)
        set_bit(locks, synth_patch_locks_byte_index(c), locked);
}

// Covers the slot's full width whatever module it holds, so a typed slot's type byte is included.
// Unlocking leaves `types` alone, so synth_patch_locks_type() may still be true afterwards.
void synth_patch_locks_set_module(synth_patch_locks_t& locks, synth_metapatch_module_coords_t c, bool locked)
{
    if (!synth_patch_slot_exists(c.section, c.module))
        return;
    const size_t start = slot_start(c);
    for (size_t i = 0; i < synth_patch_section(c.section).slot_size; ++i)
        set_bit(locks, start + i, locked);
}

void synth_patch_locks_set_section(synth_patch_locks_t& locks, uint8_t section, bool locked)
{
    if (section >= synth_metapatch_section_count)
        return;
    for (uint8_t m = 0; m < synth_patch_section(section).slot_count; ++m)
        synth_patch_locks_set_module(locks, {section, m}, locked);
}
