// Mapping destinations and sources, and menu grouping.

#include "schema/destinations.h"

#include <cstdio>

#include "schema/access.h"

// Follows the bytes in steps: list value to slot coordinates, coordinates to the module type now
// in that slot, position to a code in that type's destination list, and code to a parameter or an
// additional destination.
bool synth_metapatch_resolve_destination(const unsigned char* patch, uint8_t destination_module,
                                         uint8_t destination_param,
                                         synth_metapatch_destination_t& out) {
    // Patch bytes come from files and the synthesizer: any byte may stand here.
    if (destination_module >= synth_metapatch_slot_count) return false;
    // The range check above must come first, since the list value indexes this table directly.
    const synth_metapatch_module_coords_t coords =
        synth_metapatch_module_list_value_to_coords[destination_module];
    const synth_metapatch_module_t* module = synth_metapatch_module(patch, coords);
    // The position is checked against the type currently in the slot, so a mapping made for
    // another type can stop resolving.
    if (!module || destination_param >= module->mapping_destination_count) return false;
    const uint8_t code = module->mapping_destination[destination_param];
    synth_metapatch_destination_t d{coords, destination_module, code, module, nullptr, nullptr};
    // One code byte covers two tables: codes below the base index the parameters, the rest index
    // the additional destinations after subtracting it. With a base of 32, code 33 is additional
    // destination 1.
    if (code < synth_metapatch_additional_base) {
        if (code >= module->param_count) return false;
        d.param = &module->param[code];
    } else {
        const unsigned k = code - synth_metapatch_additional_base;
        if (k >= module->additional_destination_count) return false;
        d.additional = &module->additional_destination[k];
    }
    // The result is built in a local and copied only here, so each failing return above leaves the
    // caller's struct untouched.
    out = d;
    return true;
}

namespace {

// Does no range check, so the caller must pass a slot number below the mapping slot count.
const unsigned char* mapping_slot(const unsigned char* patch, uint8_t slot) {
    return patch + synth_metapatch_access_section_index[mappings] +
           size_t(slot) * synth_metapatch_mappings_slot_size;
}

using mapping_view = synth_metapatch_access_mappings_mapping_t;

}  // namespace

bool synth_metapatch_mapping_destination(const unsigned char* patch, uint8_t slot,
                                         synth_metapatch_destination_t& out) {
    const unsigned char* m = mapping_slot(patch, slot);
    // Checked before resolving, because the destination bytes of an unassigned slot may still name
    // something that exists.
    if (m[mapping_view::source_index] == synth_metapatch_value_source_none) return false;
    return synth_metapatch_resolve_destination(patch, m[mapping_view::destination_module_index],
                                               m[mapping_view::destination_param_index], out);
}

size_t synth_metapatch_destination_label(char* out, size_t size,
                                         const synth_metapatch_destination_t& destination) {
    const char* slot = synth_metapatch.module_list_values[destination.module_list_value].name;
    // Relies on a resolved destination, where exactly one of the two pointers is set; with both
    // null the second branch would dereference null.
    const char* name = destination.param ? destination.param->name : destination.additional->name;
    const int n = std::snprintf(out, size, "%s > %s", slot, name);
    // A negative result means an encoding error and is reported as length 0. A result of `size` or
    // more tells the caller that the text was cut.
    return n < 0 ? 0 : size_t(n);
}

uint8_t synth_metapatch_destination_position(const synth_metapatch_module_t* module, uint8_t param) {
    if (!module || param >= module->param_count) return 255;
    // Returns the place in the list, not the code: in a list of 5, 0, 33, parameter 0 has position
    // 1. The first match wins if a code is repeated.
    for (size_t k = 0; k < module->mapping_destination_count; ++k)
        if (module->mapping_destination[k] == param) return uint8_t(k);
    return 255;
}

synth_metapatch_mapping_list_t synth_metapatch_mappings_reaching(const unsigned char* patch,
                                                                 synth_metapatch_param_coords_t c) {
    // Starts as "no answer". The count becomes 0 only after the parameter proves mappable and
    // listed, so an empty answer stays distinct from none.
    synth_metapatch_mapping_list_t list{synth_metapatch_mapping_list_no_answer, {}};
    const synth_metapatch_param_t* param = synth_metapatch_param(patch, c);
    if (!param || !param->type || !param->type->mappable) return list;
    // Mapping slots store a position in the destination list, so the parameter number is
    // translated once here and compared with each slot below.
    const uint8_t position =
        synth_metapatch_destination_position(synth_metapatch_module(patch, c.module_coords()), c.param);
    if (position == 255) return list;
    list.count = 0;
    for (uint8_t slot = 0; slot < synth_metapatch_mappings_slot_count; ++slot) {
        const unsigned char* m = mapping_slot(patch, slot);
        const uint8_t value = m[mapping_view::destination_module_index];
        // The order of the tests matters: the range check on `value` must run before it indexes
        // the coordinates table.
        if (m[mapping_view::source_index] == synth_metapatch_value_source_none ||
            value >= synth_metapatch_slot_count ||
            !(synth_metapatch_module_list_value_to_coords[value] == c.module_coords()) ||
            m[mapping_view::destination_param_index] != position)
            continue;
        list.slots[list.count++] = slot;
    }
    return list;
}

synth_metapatch_mapping_list_t synth_metapatch_mappings_using(const unsigned char* patch,
                                                              uint8_t source) {
    synth_metapatch_mapping_list_t list{synth_metapatch_mapping_list_no_answer, {}};
    if (source == synth_metapatch_value_source_none || source >= synth_metapatch_value_source_count)
        return list;
    list.count = 0;
    // The byte is the outer loop, so all source uses precede all sidechain uses. If slot 3 uses
    // the source in both roles, 3 is added once in each pass.
    for (const uint8_t byte : {mapping_view::source_index, mapping_view::sidechain_index})
        for (uint8_t slot = 0; slot < synth_metapatch_mappings_slot_count; ++slot)
            if (mapping_slot(patch, slot)[byte] == source) list.slots[list.count++] = slot;
    return list;
}

namespace {

// Appends one or two items without checking for room; the menu's array is sized for the worst
// case.
void add_value(synth_metapatch_menu_t& menu, const synth_metapatch_type_t* type, uint8_t order) {
    if (type->ordinal_values[order].separator)
        menu.items[menu.count++] = {synth_metapatch_menu_separator, 0};
    menu.items[menu.count++] = {synth_metapatch_menu_value, order};
}

}  // namespace

void synth_metapatch_type_menu(const synth_metapatch_type_t* type, synth_metapatch_menu_t& menu) {
    menu.count = 0;
    if (!type || !type->ordinal_values) return;
    // First pass: a group number outside the type's groups marks a value as ungrouped. This pass
    // reads each value's `group`, while the next reads the groups' member lists, so the two must
    // agree or a value is listed twice or not at all.
    for (size_t order = 0; order < type->ordinal_value_count; ++order)
        if (type->ordinal_values[order].group >= type->ordinal_value_group_count)
            add_value(menu, type, uint8_t(order));
    for (size_t g = 0; g < type->ordinal_value_group_count; ++g) {
        const synth_metapatch_type_ordinal_value_group_t& group = type->ordinal_value_groups[g];
        // Empty groups are skipped with both markers, so a begin marker is always followed by at
        // least one value before its end.
        if (group.member_count == 0) continue;
        menu.items[menu.count++] = {synth_metapatch_menu_group_begin, uint8_t(g)};
        for (size_t i = 0; i < group.member_count; ++i) add_value(menu, type, group.members[i]);
        menu.items[menu.count++] = {synth_metapatch_menu_group_end, uint8_t(g)};
    }
}

uint8_t synth_metapatch_type_menu_group_of(const synth_metapatch_type_t* type, uint8_t order) {
    if (!type || order >= type->ordinal_value_count) return synth_metapatch_no_group;
    const uint8_t g = type->ordinal_values[order].group;
    // Uses the same range test as the menu's first pass, so a value listed outside the submenus
    // reports no group.
    return g < type->ordinal_value_group_count ? g : synth_metapatch_no_group;
}
