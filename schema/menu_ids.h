#pragma once
// Item ids of the value menus. One menu may mix entries of several builders, each ORing its base
// with the entry's data, so a result is told apart by range, never by a single bit: an odd module
// list value shifted into bits 8..15 of a destination id sets bit 0x100 as well.

#include <cstdint>

inline constexpr uint32_t synth_menu_base_ordinal = 0x100;
inline constexpr uint32_t synth_menu_base_destination = 0x10000;
inline constexpr uint32_t synth_menu_base_mapping_to_param = 0x20000;
inline constexpr uint32_t synth_menu_base_mapping_of_source = 0x40000;

enum synth_menu_item_kind_t : uint8_t {
    synth_menu_item_none = 0,
    synth_menu_item_ordinal,           // a = order
    synth_menu_item_destination,       // a = module list value, b = position in its destination list
    synth_menu_item_mapping_to_param,  // a = mapping slot
    synth_menu_item_mapping_of_source, // a = mapping slot
};

struct synth_menu_item_t {
    synth_menu_item_kind_t kind;
    uint8_t a;
    uint8_t b;
};

// What a menu result names. Ranges only; whether the order, slot or destination exists is for the
// caller to check against the type and the patch.
constexpr synth_menu_item_t synth_menu_item_decode(int result) {
    if (result <= 0)
        return {synth_menu_item_none, 0, 0};
    const uint32_t r = uint32_t(result);
    switch (r >> 16) {
    case 1:
        return {synth_menu_item_destination, uint8_t(r >> 8), uint8_t(r)};
    case 2:
        return {synth_menu_item_mapping_to_param, uint8_t(r), 0};
    case 4:
        return {synth_menu_item_mapping_of_source, uint8_t(r), 0};
    case 0:
        if (r >= 0x100 && r <= 0x1FF)
            return {synth_menu_item_ordinal, uint8_t(r), 0};
        return {synth_menu_item_none, 0, 0};
    default:
        return {synth_menu_item_none, 0, 0};
    }
}
