#include "schema/menu_ids.h"

#include <gtest/gtest.h>

namespace {

struct id_case {
    int result;
    synth_menu_item_kind_t kind;
    uint8_t a;
    uint8_t b;
};

// Ids of every builder at their ends, and the ids that share bit 0x100 or 0x10000 with another range.
const id_case cases[] = {
    {0, synth_menu_item_none, 0, 0},
    {-1, synth_menu_item_none, 0, 0},
    {1, synth_menu_item_none, 0, 0},        // the controls' own "Reset" item
    {0xFF, synth_menu_item_none, 0, 0},
    {0x100, synth_menu_item_ordinal, 0, 0},
    {0x12E, synth_menu_item_ordinal, 46, 0},
    {0x1FF, synth_menu_item_ordinal, 255, 0},
    {0x200, synth_menu_item_none, 0, 0},
    {0x10000, synth_menu_item_destination, 0, 0},
    {0x10000 | (1 << 8) | 3, synth_menu_item_destination, 1, 3},  // odd module: bit 0x100 set
    {0x10000 | (63 << 8) | 7, synth_menu_item_destination, 63, 7},
    {0x20000 | 31, synth_menu_item_mapping_to_param, 31, 0},
    {0x40000, synth_menu_item_mapping_of_source, 0, 0},
    {0x40000 | 5, synth_menu_item_mapping_of_source, 5, 0},
    {0x30000, synth_menu_item_none, 0, 0},
    {0x80000, synth_menu_item_none, 0, 0},
};

TEST(MenuIds, DecodeByRange)
{
    for (const auto& c : cases) {
        const auto item = synth_menu_item_decode(c.result);
        EXPECT_EQ(item.kind, c.kind) << std::hex << c.result;
        EXPECT_EQ(item.a, c.a) << std::hex << c.result;
        EXPECT_EQ(item.b, c.b) << std::hex << c.result;
    }
}

} // namespace
