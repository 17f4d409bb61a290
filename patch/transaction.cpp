/*
 * Builds edit records and applies them to the module bytes of a patch, noting the touched slots in
 * a change set. synth_patch_transaction_process hands each record to a worker that writes straight
 * into the patch, so a later record works on the result of the earlier ones. Parameter edits go
 * through set_param, which passes type changes to change_module_type and checks mapping
 * destinations with repair_destination. Moves and swaps describe themselves as a permutation,
 * which repoint_references then follows through the bytes that refer to the moved slots.
 */
#include "patch/transaction.h"

#include "patch/slots.h"

#include <cstring>

// ---------------------------------------------------------------------------------------------
// Creators

namespace {

synth_patch_transaction_t transaction_of(synth_patch_transaction_type_t type)
{
    synth_patch_transaction_t t;
    // Clears the reserved bytes and the whole union too, so payload bytes a creator does not fill
    // are zero.
    std::memset(&t, 0, sizeof t);
    t.type = type;
    return t;
}

synth_patch_transaction_t module_transaction(synth_patch_transaction_type_t type, uint8_t section, uint8_t from, uint8_t to)
{
    synth_patch_transaction_t t = transaction_of(type);
    t.payload.module.section = section;
    t.payload.module.from = from;
    t.payload.module.to = to;
    return t;
}

} // namespace

synth_patch_transaction_t synth_patch_transaction_set_patch(const unsigned char* modules)
{
    synth_patch_transaction_t t = transaction_of(synth_patch_transaction_type_t::set_patch);
    // Only the pointer is stored, so the bytes must stay alive and unchanged until the record has
    // been processed.
    t.payload.patch = modules;
    return t;
}

synth_patch_transaction_t synth_patch_transaction_set_param(synth_metapatch_param_coords_t coords, uint8_t value)
{
    synth_patch_transaction_t t = transaction_of(synth_patch_transaction_type_t::set_param);
    t.payload.param.coords = coords;
    t.payload.param.value = value;
    return t;
}

synth_patch_transaction_t synth_patch_transaction_reset_param(synth_metapatch_param_coords_t coords)
{
    // The value stays 0 and is not read. The default is looked up during processing, from the type
    // the slot holds by then.
    synth_patch_transaction_t t = transaction_of(synth_patch_transaction_type_t::reset_param);
    t.payload.param.coords = coords;
    return t;
}

synth_patch_transaction_t synth_patch_transaction_move_module(uint8_t section, uint8_t from, uint8_t to)
{
    return module_transaction(synth_patch_transaction_type_t::move_module, section, from, to);
}

synth_patch_transaction_t synth_patch_transaction_swap_module(uint8_t section, uint8_t a, uint8_t b)
{
    return module_transaction(synth_patch_transaction_type_t::swap_module, section, a, b);
}

// ---------------------------------------------------------------------------------------------
// Change sets

void synth_patch_update_t::update_all()
{
    for (auto& entry : module)
        entry.module_updated();
}

bool synth_patch_update_t::empty() const
{
    for (const auto& entry : module)
        if (entry.has_update())
            return false;
    return true;
}

bool synth_patch_update_t::is_whole_patch() const
{
    for (const auto& entry : module)
        if (!entry.is_whole_module())
            return false;
    return true;
}

size_t synth_patch_update_t::whole_module_update_count(uint8_t* first) const
{
    size_t count = 0;
    for (size_t i = 0; i < synth_metapatch_slot_count; ++i) {
        if (!module[i].is_whole_module())
            continue;
        // `first` is written only when a whole-module entry is found; with a count of 0 the
        // caller's variable keeps its old content.
        if (count == 0 && first != nullptr)
            *first = static_cast<uint8_t>(i);
        ++count;
    }
    return count;
}

// Goes through the same growth rules as direct edits: parameter 3 merged with 3 stays 3, 3 merged
// with 5 becomes a whole-module change, and an unchanged entry in `other` leaves this one alone.
void synth_patch_update_t::merge(const synth_patch_update_t& other)
{
    for (size_t i = 0; i < synth_metapatch_slot_count; ++i) {
        const synth_patch_update_module_t entry = other.module[i];
        if (entry.is_whole_module())
            module[i].module_updated();
        else if (entry.is_param_index())
            module[i].param_updated(entry.value);
    }
}

// ---------------------------------------------------------------------------------------------
// Workers

namespace {

// Position byte given to a mapping whose old destination has no counterpart in the new module
// type.
constexpr uint8_t no_destination_param = 127;

// Change-set entries are numbered by module_index, while a mapping's destination byte holds a
// module_list_value. These are separate tables, so a destination byte must not be used as an index
// here.
synth_patch_update_module_t& entry_of(synth_patch_update_t& update, uint8_t section, uint8_t slot)
{
    return update[synth_metapatch.module_index[section][slot]];
}

// A value limited to 127 and then to the range of the parameter's value type.
uint8_t clamp_to_type(uint8_t value, const synth_metapatch_type_t* type)
{
    // The cap comes first so that it also holds for parameters without a value type and for kinds
    // that have no range of their own.
    if (value > 127)
        value = 127;
    if (type == nullptr)
        return value;
    switch (type->kind) {
    case synth_metapatch_kind_integer:
        if (value < type->min)
            return type->min;
        if (value > type->max)
            return type->max;
        return value;
    case synth_metapatch_kind_ordinal:
        // With 5 ordinal values, 9 becomes 4. A count of 0 sets no limit beyond 127, and testing
        // for it keeps the subtraction from wrapping to 255.
        if (type->ordinal_value_count > 0 && value >= type->ordinal_value_count)
            return static_cast<uint8_t>(type->ordinal_value_count - 1);
        return value;
    default:
        return value;
    }
}

// Position of `code` in the module type's destination list, or no_destination_param.
uint8_t destination_position(const synth_metapatch_module_t& module, uint8_t code)
{
    for (size_t i = 0; i < module.mapping_destination_count; ++i)
        if (module.mapping_destination[i] == code)
            return static_cast<uint8_t>(i);
    return no_destination_param;
}

// The destination position a mapping into a slot keeps when the slot's type changes from
// `old_type` to `new_type`.
uint8_t retarget_destination(uint8_t position, const synth_metapatch_module_t& old_type,
                             const synth_metapatch_module_t& new_type)
{
    // A position past the old list names no destination that could be looked up, so it is kept if
    // the new list is long enough.
    if (position >= old_type.mapping_destination_count)
        return position < new_type.mapping_destination_count ? position : no_destination_param;

    const uint8_t code = old_type.mapping_destination[position];
    // Additional destinations are followed by code, because the same code can sit at another
    // position in the new type's list. The code base + 2 needs a new type with at least three
    // additional destinations.
    if (code >= synth_metapatch_additional_base) {
        if (size_t(code - synth_metapatch_additional_base) >= new_type.additional_destination_count)
            return no_destination_param;
        return destination_position(new_type, code);
    }
    // Other destinations are followed by position, not by code: position 4 stays 4 if the new list
    // reaches that far and its entry there is a code below the new type's param_count.
    if (position >= new_type.mapping_destination_count)
        return no_destination_param;
    if (new_type.mapping_destination[position] >= new_type.param_count)
        return no_destination_param;
    return position;
}

// After a slot's type changed from `old_type` to `new_type`: the slot's other parameters keep
// their bytes where the value type is the same, else take the new default; every assigned
// mapping into the slot is re-targeted.
void change_module_type(unsigned char* patch, uint8_t section, uint8_t slot, const synth_metapatch_module_t& old_type,
                        const synth_metapatch_module_t& new_type, synth_patch_update_t& update)
{
    unsigned char* bytes = synth_patch_slot(patch, section, slot);
    // Starts at 1 because byte 0 is the type itself, already written by set_param. Parameters are
    // matched by index and their value types by pointer. Going from 4 parameters to 6, bytes 4 and
    // 5 take defaults; going from 6 to 4, the last two bytes are left as they were.
    for (size_t j = 1; j < new_type.param_count; ++j) {
        const bool same_type = j < old_type.param_count && old_type.param[j].type == new_type.param[j].type;
        if (!same_type)
            bytes[j] = new_type.param[j].default_value;
    }
    entry_of(update, section, slot).module_updated();

    const uint8_t target = synth_metapatch.module_list_value[section][slot];
    for (uint8_t m = 0; m < synth_patch_mapping_count; ++m) {
        unsigned char* mapping = synth_patch_slot(patch, mappings, m);
        if (mapping[synth_patch_mapping_source] == synth_patch_source_none
            || mapping[synth_patch_mapping_destination_module] != target)
            continue;
        // Marked even when the position comes out the same, since that position now refers to a
        // different module type.
        entry_of(update, mappings, m).module_updated();
        unsigned char& position = mapping[synth_patch_mapping_destination_param];
        position = retarget_destination(position, old_type, new_type);
    }
}

// Keeps a mapping's destination pair valid after one of its bytes was set.
void repair_destination(unsigned char* patch, uint8_t slot)
{
    unsigned char* mapping = synth_patch_slot(patch, mappings, slot);
    unsigned char& target = mapping[synth_patch_mapping_destination_module];
    unsigned char& position = mapping[synth_patch_mapping_destination_param];
    // The range check has to come before the lookup, because `target` is a raw patch byte used as
    // a table index. The result depends on the type the target slot holds now, not on the one it
    // had when the mapping was made.
    const synth_metapatch_module_t* type =
        target < synth_metapatch_slot_count ? synth_patch_slot_module(patch, synth_metapatch.module_list_value_to_coords[target])
                                            : nullptr;
    if (type == nullptr) {
        target = 0;
        position = 0;
        return;
    }
    const size_t count = type->mapping_destination_count;
    // The empty list is handled apart, as count - 1 would wrap. With 8 destinations, position 127
    // becomes 7.
    if (count == 0)
        position = 0;
    else if (position >= count)
        position = static_cast<uint8_t>(count - 1);
}

// The module type a parameter edit works with: the slot's own, or for a type change of a
// slot whose byte names no type, the section's `none`. Null when the edit is to be ignored.
const synth_metapatch_module_t* edited_module(const unsigned char* patch, synth_metapatch_param_coords_t c)
{
    // Must come first: the calls below index tables and patch bytes with these coordinates.
    if (!synth_patch_slot_exists(c.section, c.module))
        return nullptr;
    const synth_metapatch_module_t* type = synth_patch_slot_module(patch, c.module_coords());
    // Without this substitute a slot with an unknown type byte could not be given a valid type
    // through set_param, as the edit would be dropped for lack of a type. Other parameters of such
    // a slot stay uneditable.
    if (type == nullptr && c.param == 0 && synth_patch_section(c.section).typed)
        type = &synth_patch_section(c.section).modules[0];
    if (type == nullptr || c.param >= type->param_count)
        return nullptr;
    return type;
}

void set_param(unsigned char* patch, synth_metapatch_param_coords_t c, uint8_t value, synth_patch_update_t& update)
{
    const synth_metapatch_module_t* type = edited_module(patch, c);
    if (type == nullptr)
        return;
    unsigned char* bytes = synth_patch_slot(patch, c.section, c.module);
    // Read before the write, because both the old module type and the question whether a mapping
    // was unassigned are decided from it below.
    const uint8_t old = bytes[c.param];
    // Compares the value before clamping. Setting 9 on a 5-value ordinal that already holds 4
    // passes this test, writes 4 again and still marks the change set.
    if (value == old)
        return;
    value = clamp_to_type(value, type->param[c.param].type);
    // Has to be stored before the type-change branch, which finds the new module type by reading
    // this byte back from the patch.
    bytes[c.param] = value;

    const synth_metapatch_section_t& section = synth_patch_section(c.section);
    if (c.param == 0 && section.typed) {
        const synth_metapatch_module_t* new_type = synth_patch_slot_module(patch, c.module_coords());
        if (new_type == nullptr) // only when the value type offers more values than the section has types
            new_type = &section.modules[0];
        // An old type byte outside the section's list counts as `none`, matching what
        // edited_module substitutes.
        const synth_metapatch_module_t& old_type = old < section.module_count ? section.modules[old] : section.modules[0];
        change_module_type(patch, c.section, c.module, old_type, *new_type, update);
        return;
    }
    // Marked as a whole module because repair_destination may rewrite the destination bytes
    // besides the edited one, which a single parameter index could not express.
    if (c.section == mappings && c.param <= synth_patch_mapping_destination_param) {
        entry_of(update, c.section, c.module).module_updated();
        // A mapping that gets a source is checked too: its destination module may have changed
        // type while it was unassigned, and nothing re-targeted it then.
        if (c.param != synth_patch_mapping_source || old == synth_patch_source_none)
            repair_destination(patch, c.module);
        return;
    }
    entry_of(update, c.section, c.module).param_updated(c.param);
}

void reset_param(unsigned char* patch, synth_metapatch_param_coords_t c, synth_patch_update_t& update)
{
    // Sending the default through set_param means that resetting parameter 0 of a typed slot is a
    // full type change, with its defaults and re-targeting.
    if (const synth_metapatch_module_t* type = edited_module(patch, c))
        set_param(patch, c, type->param[c.param].default_value, update);
}

// A rearrangement of a section's slots by a move or a swap: old_position[i] is where the module
// now at position i sat before; positions the rearrangement did not touch map to themselves.
struct slot_permutation_t {
    // Moving slot 1 to 3 gives 0, 2, 3, 1, 4 and so on: position 1 now holds what was at 2, and
    // position 3 what was at 1.
    uint8_t old_position[synth_metapatch_max_slots];

    void init_identity()
    {
        for (uint8_t i = 0; i < synth_metapatch_max_slots; ++i)
            old_position[i] = i;
    }
};

bool can_rearrange(uint8_t section, uint8_t a, uint8_t b)
{
    // The slot checks come before `movable` so that the section table is not indexed with a
    // section out of range.
    return a != b && synth_patch_slot_exists(section, a) && synth_patch_slot_exists(section, b)
        && synth_patch_section(section).movable;
}

// Re-points every reference to the section's slots after its modules were permuted: mapping
// destinations, and for modulators the value sources of modulators and mappings. A reference
// to the old identity of the module now at position i becomes a reference to position i.
void repoint_references(unsigned char* patch, uint8_t section, const slot_permutation_t& perm, synth_patch_update_t& update)
{
    const synth_metapatch_section_t& s = synth_patch_section(section);

    // The first position whose module came from elsewhere and was known as `value` before.
    auto find_new = [&](uint8_t value, const uint8_t* identity, size_t count, uint8_t& result) {
        // With slot 1 moved to 3 and modulator sources starting at 12, source 13 is found at
        // position 3 and becomes 15, while 14 becomes 13. `value` is a copy, so `result` may refer
        // to the very byte being looked up. Positions whose identity did not change are passed
        // over.
        for (size_t i = 0; i < count; ++i) {
            const uint8_t was = identity[perm.old_position[i]];
            if (identity[i] != was && value == was) {
                result = identity[i];
                return true;
            }
        }
        return false;
    };

    // Entries past slot_count stay 0. They cannot match a destination of 0, because the
    // permutation maps those positions to themselves and find_new skips them.
    uint8_t list_value[synth_metapatch_max_slots] = {};
    for (uint8_t i = 0; i < s.slot_count; ++i)
        list_value[i] = synth_metapatch.module_list_value[section][i];

    // Each byte is translated once, against the old identities, so a swap does not undo itself.
    // Unassigned mappings are followed too, unlike in change_module_type.
    for (uint8_t m = 0; m < synth_patch_mapping_count; ++m) {
        unsigned char& target = synth_patch_slot(patch, mappings, m)[synth_patch_mapping_destination_module];
        if (find_new(target, list_value, synth_metapatch_max_slots, target))
            entry_of(update, mappings, m).module_updated();
    }

    // Only modulator slots are also numbered as value sources; for other sections the mapping
    // destinations were all there was to update.
    if (section != mod)
        return;

    uint8_t source_of[synth_metapatch_max_slots] = {};
    for (uint8_t i = 0; i < synth_patch_modulator_count; ++i)
        source_of[i] = static_cast<uint8_t>(synth_patch_source_mod1 + i);

    // Visits all modulators, not just the moved ones, as any of them may use a moved modulator as
    // a source. The bytes are already in their new places, so type and parameters are read from
    // the new slot. Only parameters with the value-source role are touched, since an equal number
    // elsewhere is an ordinary value.
    for (uint8_t k = 0; k < synth_patch_modulator_count; ++k) {
        const synth_metapatch_module_t* type = synth_patch_slot_module(patch, {mod, k});
        if (type == nullptr)
            continue;
        unsigned char* bytes = synth_patch_slot(patch, mod, k);
        for (uint8_t p = 0; p < type->param_count; ++p) {
            const synth_metapatch_type_t* value_type = type->param[p].type;
            // Left unset on purpose: it is read only after find_new has returned true and filled
            // it.
            uint8_t source;
            if (value_type == nullptr || value_type->role != synth_metapatch_role_value_source
                || !find_new(bytes[p], source_of, synth_patch_modulator_count, source))
                continue;
            bytes[p] = source;
            entry_of(update, mod, k).param_updated(p);
        }
    }
    for (uint8_t m = 0; m < synth_patch_mapping_count; ++m) {
        unsigned char* mapping = synth_patch_slot(patch, mappings, m);
        // Both are judged on the values they held before either changed.
        const bool source = find_new(mapping[synth_patch_mapping_source], source_of, synth_patch_modulator_count,
                                     mapping[synth_patch_mapping_source]);
        const bool sidechain = find_new(mapping[synth_patch_mapping_sidechain], source_of, synth_patch_modulator_count,
                                        mapping[synth_patch_mapping_sidechain]);
        // The two lookups run as separate statements because joining them with || would skip the
        // sidechain whenever the source matched.
        if (source || sidechain)
            entry_of(update, mappings, m).module_updated();
    }
}

void move_module(unsigned char* patch, uint8_t section, uint8_t from, uint8_t to, synth_patch_update_t& update)
{
    if (!can_rearrange(section, from, to))
        return;
    const size_t size = synth_patch_section(section).slot_size;
    // The static_assert in patch/slots.h keeps the general, osc, fx and mod slot sizes within this
    // buffer.
    unsigned char saved[synth_patch_max_slot_size];
    std::memcpy(saved, synth_patch_slot(patch, section, from), size);

    slot_permutation_t perm;
    perm.init_identity();
    const int dir = from < to ? 1 : -1;
    // Closes the gap by pulling each neighbour one step towards `from`. Moving 3 to 1 copies 2
    // into 3 and 1 into 2, then the saved module goes into 1. The first copy overwrites `from`,
    // which is why it was saved beforehand.
    for (int i = from; i != to; i += dir) {
        std::memcpy(synth_patch_slot(patch, section, uint8_t(i)), synth_patch_slot(patch, section, uint8_t(i + dir)), size);
        entry_of(update, section, uint8_t(i)).module_updated();
        perm.old_position[i] = uint8_t(i + dir);
    }
    std::memcpy(synth_patch_slot(patch, section, to), saved, size);
    entry_of(update, section, to).module_updated();
    perm.old_position[to] = from;

    // Runs after the bytes have moved, because it reads each modulator's type from its new slot.
    repoint_references(patch, section, perm, update);
}

void swap_module(unsigned char* patch, uint8_t section, uint8_t a, uint8_t b, synth_patch_update_t& update)
{
    if (!can_rearrange(section, a, b))
        return;
    const size_t size = synth_patch_section(section).slot_size;
    unsigned char saved[synth_patch_max_slot_size];
    std::memcpy(saved, synth_patch_slot(patch, section, a), size);
    std::memcpy(synth_patch_slot(patch, section, a), synth_patch_slot(patch, section, b), size);
    std::memcpy(synth_patch_slot(patch, section, b), saved, size);
    entry_of(update, section, a).module_updated();
    entry_of(update, section, b).module_updated();

    // Only two positions differ from the identity. After swapping modulators 0 and 2, references
    // to sources 12 and 14 trade places and the rest stay.
    slot_permutation_t perm;
    perm.init_identity();
    perm.old_position[a] = b;
    perm.old_position[b] = a;
    repoint_references(patch, section, perm, update);
}

} // namespace

void synth_patch_transaction_process(unsigned char* patch, const synth_patch_transaction_t* transactions, size_t count,
                                     synth_patch_update_t& update)
{
    for (size_t i = 0; i < count; ++i) {
        const synth_patch_transaction_t& t = transactions[i];
        switch (t.type) {
        case synth_patch_transaction_type_t::set_patch:
            // Copied as it is, with no clamping or destination repair. The source must hold
            // synth_metapatch_module_bytes bytes and must not overlap `patch`, as memcpy requires.
            std::memcpy(patch, t.payload.patch, synth_metapatch_module_bytes);
            update.update_all();
            break;
        case synth_patch_transaction_type_t::set_param:
            set_param(patch, t.payload.param.coords, t.payload.param.value, update);
            break;
        case synth_patch_transaction_type_t::reset_param:
            reset_param(patch, t.payload.param.coords, update);
            break;
        case synth_patch_transaction_type_t::move_module:
            move_module(patch, t.payload.module.section, t.payload.module.from, t.payload.module.to, update);
            break;
        case synth_patch_transaction_type_t::swap_module:
            swap_module(patch, t.payload.module.section, t.payload.module.from, t.payload.module.to, update);
            break;
        // `none` and unknown kinds change neither the patch nor the change set.
        default:
            break;
        }
    }
}

bool synth_patch_transaction_would_change(const unsigned char* patch, const synth_patch_transaction_t& transaction)
{
    // Compares bytes instead of asking the change set, which can carry marks for edits that left
    // the bytes equal, such as a value clamped back to the one already stored. The trial copy
    // takes a whole set of module bytes on the stack.
    unsigned char trial[synth_metapatch_module_bytes];
    std::memcpy(trial, patch, sizeof trial);
    synth_patch_update_t ignored;
    synth_patch_transaction_process(trial, &transaction, 1, ignored);
    return std::memcmp(trial, patch, sizeof trial) != 0;
}
