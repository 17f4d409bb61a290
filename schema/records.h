#pragma once
// Record types of the metapatch: the constant description of a patch's 960 module bytes.
//
// Every record here is plain constant data: statically initialised, never changed, never
// allocated. Records point only at other constant records and at string literals.

#include <cstddef>
#include <cstdint>

// Sections of a patch, in byte order.
enum synth_metapatch_section_id_t : uint8_t {
    general = 0,
    osc = 1,
    fx = 2,
    mod = 3,
    mappings = 4,
};

inline constexpr uint8_t synth_metapatch_section_count = 5;
inline constexpr uint8_t synth_metapatch_slot_count = 64;   // 8 + 3 + 5 + 16 + 32
inline constexpr uint8_t synth_metapatch_max_slots = 32;    // most slots in one section
inline constexpr uint8_t synth_metapatch_cell_count = 32;   // layout cells of a module view
inline constexpr uint8_t synth_metapatch_no_cell = 32;      // display_order entry of an empty cell
inline constexpr uint8_t synth_metapatch_additional_base = 32;  // destination code of additional destination 0
inline constexpr uint8_t synth_metapatch_no_uid = 255;      // uid of general and mapping module types
inline constexpr uint8_t synth_metapatch_no_group = 255;    // group of an ungrouped named value
inline constexpr uint8_t synth_metapatch_no_order = 128;    // uid2order entry of an unused uid
inline constexpr size_t synth_metapatch_module_bytes = 960; // module area of a patch

// Value kinds.
enum : uint8_t {
    synth_metapatch_kind_continuous = 0,
    synth_metapatch_kind_integer = 1,
    synth_metapatch_kind_ordinal = 2,
};

// Value roles: types whose values other parts of the system treat specially.
enum : uint8_t {
    synth_metapatch_role_none = 0,
    synth_metapatch_role_module_type = 1,
    synth_metapatch_role_toggle = 2,
    synth_metapatch_role_bus = 3,
    synth_metapatch_role_color = 4,
    synth_metapatch_role_both_buses = 5,
    synth_metapatch_role_trigger_source = 10,
    synth_metapatch_role_value_source = 11,
    synth_metapatch_role_pitch_source = 12,
    synth_metapatch_role_gate_source = 13,
    synth_metapatch_role_dry_wet = 19,
    synth_metapatch_role_macro = 20,
};

// Producer kinds of a value source.
enum : uint8_t {
    synth_metapatch_producer_none = 0,
    synth_metapatch_producer_param = 0x01,
    synth_metapatch_producer_module = 0x10,
};

// ---------------------------------------------------------------------------------------------
// Coordinates

struct synth_metapatch_module_coords_t {
    uint8_t section;  // a synth_metapatch_section_id_t
    uint8_t module;   // slot number within the section

    constexpr bool operator==(const synth_metapatch_module_coords_t&) const = default;
    // Packed form: section in the low byte, slot in the next.
    constexpr uint32_t packed() const { return uint32_t(section) | uint32_t(module) << 8; }
};

struct synth_metapatch_param_coords_t {
    uint8_t section;
    uint8_t module;  // slot
    uint8_t param;   // parameter index = byte index in the slot

    constexpr bool operator==(const synth_metapatch_param_coords_t&) const = default;
    constexpr uint32_t packed() const {
        return uint32_t(section) | uint32_t(module) << 8 | uint32_t(param) << 16;
    }
    constexpr synth_metapatch_module_coords_t module_coords() const { return {section, module}; }
};

// ---------------------------------------------------------------------------------------------
// Value types

struct synth_metapatch_type_t;
struct synth_metapatch_module_t;

// Text of a continuous value: writes a NUL-terminated text truncated to `size` and returns the
// length of the complete text (as snprintf does).
using synth_metapatch_format_fn = int (*)(char* out, size_t size, unsigned char value,
                                          const synth_metapatch_param_coords_t& coords,
                                          unsigned char* patch);

// Output of a per-value menu text function. The caller sets both flags before the call; the
// function may clear `available` to hide the value, or clear `use_defaults` and fill the texts.
struct synth_metapatch_type_ordinal_value_format_data_t {
    char text[64];
    char detail[64];
    bool use_defaults;
    bool available;
};

using synth_metapatch_ordinal_value_format_fn =
    void (*)(synth_metapatch_type_ordinal_value_format_data_t& out, unsigned char order,
             const synth_metapatch_type_t* type, unsigned char* patch);

struct synth_metapatch_type_ordinal_value_t {
    const char* id;
    const char* name;
    const char* short_name;
    const char* description;  // or null
    uint8_t group;            // group index, synth_metapatch_no_group for none
    bool is_none;             // the "none" entry of a module type list
    bool separator;           // a menu separator precedes this value
    uint8_t order;            // its own position in the list
    uint8_t producer_section;
    uint8_t producer_module;
    uint8_t producer_param;
    uint8_t producer_kind;    // synth_metapatch_producer_*
    uint64_t uid;             // stable identifier in packed patches
};

struct synth_metapatch_type_ordinal_value_group_t {
    const char* id;
    const char* name;
    const char* short_name;   // always null
    const char* description;  // or null
    uint8_t members[128];     // orders of the member values, in menu order
    size_t member_count;
};

struct synth_metapatch_type_t {
    const char* id;
    synth_metapatch_format_fn format;  // continuous types only
    const synth_metapatch_type_ordinal_value_group_t* ordinal_value_groups;
    size_t ordinal_value_group_count;
    synth_metapatch_ordinal_value_format_fn ordinal_value_format;
    bool mappable;
    bool bipolar;
    uint8_t min;
    uint8_t max;
    uint8_t role;
    uint8_t kind;
    const synth_metapatch_type_ordinal_value_t* ordinal_values;
    size_t ordinal_value_count;
    const uint8_t* uid2order;  // 128 entries, or null when every uid equals its order
    uint8_t default_value;
};

// ---------------------------------------------------------------------------------------------
// Module types

struct synth_metapatch_param_t {
    const char* id;
    const char* name;
    const char* short_name;
    const char* description;  // or null
    bool featured;            // candidate for automatic matrix filling and randomisation
    uint8_t cell;             // layout cell: column cell % 4, row cell / 4
    uint8_t module;           // module type number of the owner
    uint8_t index;            // own parameter index = byte index in the slot
    const synth_metapatch_type_t* type;  // or null for a bare control
    uint8_t default_value;
};

struct synth_metapatch_additional_destination_t {
    const char* id;
    const char* name;
    const char* short_name;
    const char* description;  // or null
    const synth_metapatch_type_t* type;
};

struct synth_metapatch_adornments_header_t {
    const char* text;
    uint8_t first;
    uint8_t count;
};

// Processing load of one module computed from its slot bytes.
using synth_metapatch_load_fn = float (*)(const unsigned char* slot,
                                          const synth_metapatch_module_t* module);

struct synth_metapatch_module_t {
    const char* id;
    const char* name;
    const char* short_name;
    const char* description;  // or null
    const synth_metapatch_adornments_header_t* adornments_header;  // or null
    size_t adornments_header_count;
    bool lfo_or_envelope;
    float load;
    synth_metapatch_load_fn load_function;  // or null: use `load`
    const uint8_t* display_order;           // 32 cells -> parameter index, 32 for empty
    uint8_t section;
    uint8_t index;  // module type number
    bool collapsed;
    uint8_t uid;
    const synth_metapatch_param_t* param;
    size_t param_count;
    const uint8_t* mapping_destination;  // codes: < 32 parameter, 32 + k additional k
    size_t mapping_destination_count;
    const synth_metapatch_additional_destination_t* additional_destination;  // or null
    size_t additional_destination_count;
};

struct synth_metapatch_section_t {
    const char* id;
    const char* name;
    const synth_metapatch_module_t* modules;
    uint8_t module_count;
    uint8_t slot_count;
    uint8_t slot_size;
    bool typed;    // byte 0 of each slot selects the module type
    bool movable;  // slots may be moved, swapped and compacted
};

struct synth_metapatch_presentation_section_t {
    const char* name;
    synth_metapatch_module_coords_t coords[8];
    uint8_t count;
};

struct synth_metapatch_presentation_coords_t {
    uint8_t section;   // presentation section
    uint8_t position;  // position in it
};

struct synth_metapatch_t {
    uint8_t version;
    const synth_metapatch_section_t* sections;
    synth_metapatch_module_coords_t module_coords[synth_metapatch_slot_count];
    uint8_t module_index[synth_metapatch_section_count][synth_metapatch_max_slots];
    const synth_metapatch_presentation_section_t* presentation_sections;
    synth_metapatch_presentation_coords_t presentation_coords[synth_metapatch_section_count]
                                                             [synth_metapatch_max_slots];
    const synth_metapatch_type_ordinal_value_t* module_list_values;
    const synth_metapatch_module_coords_t* module_list_value_to_coords;
    uint8_t module_list_value[synth_metapatch_section_count][synth_metapatch_max_slots];
};
