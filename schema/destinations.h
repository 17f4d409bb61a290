#pragma once
// Mapping destinations and sources: what a mapping slot reaches, which mappings reach a
// parameter or use a source, and how the menus of an ordinal type group its values.

#include "schema/metapatch.h"

// --- Resolving a destination ------------------------------------------------------------------

// What a mapping's destination bytes name: a parameter or an additional destination of the
// module type in a slot.
struct synth_metapatch_destination_t {
    synth_metapatch_module_coords_t coords;  // the destination slot
    uint8_t module_list_value;               // its module list value
    uint8_t code;                            // entry of the destination list: < 32 a parameter
    const synth_metapatch_module_t* module;
    const synth_metapatch_param_t* param;                            // or null
    const synth_metapatch_additional_destination_t* additional;      // or null
};

// Resolves the destination module list value and destination list position. False (and `out`
// unchanged) when the destination is absent: a module list value of 64 or more, a slot without
// a module type, or a position or code the module type does not have (127 after a type change).
bool synth_metapatch_resolve_destination(const unsigned char* patch, uint8_t destination_module,
                                         uint8_t destination_param,
                                         synth_metapatch_destination_t& out);

// The destination of the mapping in mapping slot `slot` (0..31); false when the slot is
// unassigned (source 0) or its destination is absent.
bool synth_metapatch_mapping_destination(const unsigned char* patch, uint8_t slot,
                                         synth_metapatch_destination_t& out);

// "<slot name> > <destination name>", NUL-terminated and truncated to `size`; returns the
// length of the complete text (as snprintf does).
size_t synth_metapatch_destination_label(char* out, size_t size,
                                         const synth_metapatch_destination_t& destination);

// --- Mappings reaching a parameter, mappings using a source -------------------------------------

// Mapping slot numbers in slot order. A slot that uses a source both as source and as sidechain
// is listed twice, so a list holds up to 64 entries. `count` is
// synth_metapatch_mapping_list_no_answer when the question has no answer (a parameter that
// cannot be a destination, a source outside 1..46): no real count can take that value.
inline constexpr uint8_t synth_metapatch_mapping_list_no_answer = 255;

struct synth_metapatch_mapping_list_t {
    uint8_t count;
    uint8_t slots[2 * synth_metapatch_mappings_slot_count];

    bool answered() const { return count != synth_metapatch_mapping_list_no_answer; }
};

// The position of parameter `param` in `module`'s destination list, or 255 when it has none.
uint8_t synth_metapatch_destination_position(const synth_metapatch_module_t* module, uint8_t param);

// The assigned mappings whose destination is parameter `c.param` of slot (c.section, c.module).
synth_metapatch_mapping_list_t synth_metapatch_mappings_reaching(const unsigned char* patch,
                                                                 synth_metapatch_param_coords_t c);

// The mappings with `source` as source, then those with it as sidechain, each in slot order.
synth_metapatch_mapping_list_t synth_metapatch_mappings_using(const unsigned char* patch,
                                                              uint8_t source);

// --- Menu grouping ------------------------------------------------------------------------------

// The layout of an ordinal type's menu: the ungrouped values first, then one submenu per
// non-empty group in group order with its members in member order; a value with `separator`
// set is preceded by a separator wherever it is listed.
enum : uint8_t {
    synth_metapatch_menu_value = 0,      // `index` is the value's order
    synth_metapatch_menu_separator = 1,
    synth_metapatch_menu_group_begin = 2,  // `index` is the group; title name, detail description
    synth_metapatch_menu_group_end = 3,
};

struct synth_metapatch_menu_item_t {
    uint8_t kind;
    uint8_t index;
};

struct synth_metapatch_menu_t {
    size_t count;
    // 128 values, each with a separator, in at most 128 groups with their two markers.
    synth_metapatch_menu_item_t items[4 * 128];
};

// Fills `menu` for `type` (empty for a type without named values).
void synth_metapatch_type_menu(const synth_metapatch_type_t* type, synth_metapatch_menu_t& menu);

// The group whose submenu holds the value `order` (ticked with it), or synth_metapatch_no_group.
uint8_t synth_metapatch_type_menu_group_of(const synth_metapatch_type_t* type, uint8_t order);
