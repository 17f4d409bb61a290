/*
 * Keeps a bank of stored patches in memory together with one playing copy, `current`. Selecting
 * copies a stored place into `current`; edits, renames and module loads touch only that copy, and
 * saving writes it back to place `number`. `modified` follows this path: changes set it, while
 * select and save clear it. The write functions turn the same state into remote protocol messages
 * in a caller's buffer, which must have room for the whole message because no size is passed.
 */
#include "sim/core/sim_bank.h"

#include "link/core/remote_protocol.h"
#include "patch/color.h"
#include "patch/strings.h"
#include "schema/metapatch.h"

#include <cstring>

namespace
{
struct factory_patch
{
    const char* name;
    uint8_t color;
};

// The first places of a new bank; the rest stay "(empty)".
constexpr factory_patch factory[] = {
    {"Sim Bells", 1}, {"Sim Pad", 2}, {"Sim Bass", 3}, {"Sim Lead", 4},
    {"Sim Strings", 5}, {"Sim Pluck", 6}, {"Sim Drone", 7}, {"Sim Keys", 8},
};

constexpr synth_metapatch_param_coords_t color_coords{synth_patch_color_module.section,
                                                      synth_patch_color_module.module, synth_patch_color_param};

// Fills a fixed-width field padded with zeros. A name that takes up the whole width has no
// terminator, so a reader must stop at the width.
void write_name_field(const char* name, uint8_t* out)
{
    std::memset(out, 0, synth_remote_name_bytes);
    std::memcpy(out, name, strnlen(name, synth_remote_name_bytes));
}

sim_bank_t factory_bank()
{
    sim_bank_t bank;
    // Every place starts as the default patch, so those past the factory table are still valid
    // patches.
    const synth_patch_t empty = synth_patch_default();
    for (synth_patch_t& p : bank.stored)
        p = empty;
    for (size_t i = 0; i < sizeof factory / sizeof factory[0]; ++i)
    {
        synth_patch_t& p = bank.stored[i];
        str_copy(factory[i].name, p.name, synth_patch_name_capacity);
        if (unsigned char* color = synth_patch_param(p.modules, color_coords))
            *color = factory[i].color;
    }
    bank.number = 0;
    bank.current = bank.stored[0];
    bank.modified = false;
    bank.ask_before_discard = false;
    bank.focus = 8;
    return bank;
}

// Built once and copied: a reset is one copy, however often tests and fuzzing reset.
const sim_bank_t& factory_built()
{
    static const sim_bank_t built = factory_bank();
    return built;
}
} // namespace

void sim_bank_reset(sim_bank_t& bank)
{
    bank = factory_built();
}

// Leaves `stored` alone, so saved patches survive. The playing patch comes from the factory bank,
// not from this bank's own place 0.
void sim_bank_reset_playing(sim_bank_t& bank)
{
    const sim_bank_t& built = factory_built();
    bank.current = built.current;
    bank.number = built.number;
    bank.modified = built.modified;
    bank.ask_before_discard = built.ask_before_discard;
    bank.focus = built.focus;
}

size_t sim_bank_write_list(const sim_bank_t& bank, uint8_t* out)
{
    size_t n = 0;
    out[n++] = synth_remote_code_bank_list;
    for (const synth_patch_t& p : bank.stored)
    {
        const synth_patch_metadata_t entry = synth_patch_metadata(p);
        out[n++] = entry.color;
        write_name_field(entry.name, out + n);
        n += synth_remote_name_bytes;
    }
    return n;
}

size_t sim_bank_write_patch(const sim_bank_t& bank, uint8_t* out)
{
    out[0] = synth_remote_code_patch;
    out[1] = bank.number;
    out[2] = static_cast<uint8_t>((bank.modified ? synth_remote_patch_flag_modified : 0) |
                                  (bank.ask_before_discard ? synth_remote_patch_flag_ask_before_discard : 0));
    write_name_field(bank.current.name, out + synth_remote_patch_name_offset);
    std::memcpy(out + synth_remote_patch_modules_offset, bank.current.modules, synth_remote_module_bytes);
    return synth_remote_patch_size;
}

// Replaces `current` even when it has unsaved changes; asking first is up to the caller. A number
// out of range changes nothing.
bool sim_bank_select(sim_bank_t& bank, uint8_t number)
{
    if (number >= synth_patch_bank_count)
        return false;
    bank.number = number;
    bank.current = bank.stored[number];
    bank.modified = false;
    return true;
}

void sim_bank_save(sim_bank_t& bank)
{
    bank.stored[bank.number] = bank.current;
    bank.modified = false;
}

// The zeroed field is copied whole, so no tail of a longer old name remains. Input needs no
// terminator, and excess bytes are cut.
void sim_bank_rename(sim_bank_t& bank, const uint8_t* name, size_t size)
{
    char field[synth_patch_name_size] = {};
    std::memcpy(field, name, size < synth_patch_name_capacity ? size : synth_patch_name_capacity);
    std::memcpy(bank.current.name, field, sizeof field); // keeps a full 16-byte name whole
    bank.modified = true;
}

bool sim_bank_slot(const synth_patch_t& patch, uint8_t module_index, sim_slot_t& slot)
{
    if (module_index >= synth_remote_module_count)
        return false;
    const synth_metapatch_module_coords_t coords = synth_metapatch.module_coords[module_index];
    const synth_metapatch_section_t& section = synth_metapatch_section[coords.section];
    // With a section starting at 100 and slots of 16 bytes, module 2 lies at 100 + 2 * 16 = 132.
    slot.offset = synth_metapatch_access_section_index[coords.section] + size_t{coords.module} * section.slot_size;
    slot.size = section.slot_size;
    slot.typed = section.typed;
    const synth_metapatch_module_t* type = synth_metapatch_module(patch.modules, coords);
    slot.param_count = type != nullptr ? type->param_count : 0;
    return true;
}

bool sim_bank_edit(sim_bank_t& bank, uint8_t module_index, uint8_t first, const uint8_t* values, size_t count)
{
    sim_slot_t slot;
    // Testing `first` before subtracting keeps the remainder from going negative. In a slot of 16
    // with `first` 10, a count of 6 fits and 7 is refused.
    if (!sim_bank_slot(bank.current, module_index, slot) || first > slot.size || count > slot.size - first)
        return false;
    // All values are checked before the copy, so a refused edit leaves the patch and `modified`
    // untouched.
    for (size_t i = 0; i < count; ++i)
        if (values[i] > 127)
            return false;
    std::memcpy(bank.current.modules + slot.offset + first, values, count);
    bank.modified = true;
    return true;
}

// Swaps the module bytes only; the name and number of the playing patch stay.
void sim_bank_set_modules(sim_bank_t& bank, const uint8_t* modules, bool clean)
{
    std::memcpy(bank.current.modules, modules, synth_remote_module_bytes);
    bank.modified = !clean;
}
