// The value menus built from the schema: every ordinal type's entries and ticks, the grouped
// value-source menu with its texts and separators, the title and the colour swatches.
#include "patch/init.h"
#include "schema/sections.h"
#include "schema/types.h"
#include "views/value_menus.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

struct Entry {
    int id;
    bool ticked;
    bool separator;
    const juce::PopupMenu* subMenu;
    MVEPopupMenuItem* item;
};

// The entries of one menu level, in order (pointing into the menu, which must outlive them).
std::vector<Entry> entries(const juce::PopupMenu& menu)
{
    std::vector<Entry> out;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();) {
        auto& i = it.getItem();
        out.push_back({ i.itemID, i.isTicked, i.isSeparator, i.subMenu.get(),
                        dynamic_cast<MVEPopupMenuItem*>(i.customComponent.get()) });
    }
    return out;
}

synth_patch_t sensiblePatch()
{
    synth_patch_t patch {};
    synth_metapatch_init_sensible(patch.modules);
    return patch;
}

bool available(const synth_metapatch_type_t& type, uint8_t order, synth_patch_t& patch)
{
    synth_metapatch_type_ordinal_value_format_data_t data {};
    data.use_defaults = data.available = true;
    if (type.ordinal_value_format != nullptr)
        type.ordinal_value_format(data, order, &type, patch.modules);
    return data.available;
}

// Over every named-value type: each available value appears once, as base | order, and nothing
// else carries an id; a valid current ticks its entry and its group, 255 ticks nothing.
TEST(ValueMenus, EveryOrdinalTypeListsEachAvailableValueOnce)
{
    auto patch = sensiblePatch();
    for (const auto* type : synth_metapatch_types) {
        if (type->ordinal_value_count == 0)
            continue;
        SCOPED_TRACE(type->id);
        uint8_t lastAvailable = 255;
        for (size_t o = 0; o < type->ordinal_value_count; ++o)
            if (available(*type, uint8_t(o), patch))
                lastAvailable = uint8_t(o);
        ASSERT_NE(lastAvailable, 255);

        for (const unsigned current : { unsigned(lastAvailable), 255u }) {
            const auto menu = MVEPopupMenuFromOrdinalType(*type, uint8_t(current), patch, 0x100, nullptr);
            std::map<int, int> seen;
            int ticks = 0, groupTicks = 0;
            for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next();) {
                const auto& item = it.getItem();
                if (item.isSeparator)
                    continue;
                ASSERT_NE(dynamic_cast<MVEPopupMenuItem*>(item.customComponent.get()), nullptr);
                EXPECT_EQ(item.text.isEmpty(), false);
                if (item.subMenu != nullptr) {
                    EXPECT_EQ(item.itemID, 0);
                    groupTicks += item.isTicked;
                    continue;
                }
                ++seen[item.itemID];
                ticks += item.isTicked;
                if (item.isTicked) {
                    EXPECT_EQ(item.itemID, int(0x100 | current));
                }
            }
            for (size_t o = 0; o < type->ordinal_value_count; ++o) {
                const int expected = available(*type, uint8_t(o), patch) ? 1 : 0;
                EXPECT_EQ(seen[int(0x100 | o)], expected) << "order " << o;
                seen.erase(int(0x100 | o));
            }
            EXPECT_TRUE(seen.empty());
            const bool grouped = current < type->ordinal_value_count
                                 && type->ordinal_values[current].group < type->ordinal_value_group_count;
            EXPECT_EQ(ticks, current == 255 ? 0 : 1);
            EXPECT_EQ(groupTicks, grouped ? 1 : 0);
        }
    }
}

TEST(ValueMenus, ValueSourceMenuGroupsSourcesAndNamesModulators)
{
    auto patch = sensiblePatch();
    synth_metapatch_init_slot(patch.modules, mod, 1, synth_metapatch_module_mod_lfo);
    for (uint8_t slot = 2; slot < 16; ++slot)
        synth_metapatch_init_slot(patch.modules, mod, slot, 0);

    const auto menu = MVEPopupMenuFromOrdinalType(synth_metapatch_type_value_source, 255, patch, 0x100, nullptr);
    const auto top = entries(menu);
    ASSERT_EQ(top.size(), 6u);
    EXPECT_EQ(top[0].item->getName(), "None");
    EXPECT_EQ(top[0].id, 0x100);
    const char* groups[] = { "Controller", "Modulators", "Matrix", "Paraphonic", "Other" };
    for (int g = 0; g < 5; ++g) {
        EXPECT_EQ(top[size_t(g + 1)].item->getName(), groups[g]);
        EXPECT_NE(top[size_t(g + 1)].subMenu, nullptr);
    }

    // The velocity envelope, then only the two modulator slots that hold a module, named after it.
    const auto modulators = entries(*top[2].subMenu);
    ASSERT_EQ(modulators.size(), 3u);
    EXPECT_EQ(modulators[2].id, 0x100 | 13);
    EXPECT_EQ(modulators[2].item->getName(), "MOD2 (Advanced LFO)");
    EXPECT_TRUE(modulators[2].item->getDetail().isNotEmpty());

    // Separators stand before "Geometry", "Resonate" and "Source 2" in the matrix; the one before
    // "Constant" opens the "Other" submenu, where the framework leaves a leading separator out.
    const auto namesAfterSeparators = [](const juce::PopupMenu& sub) {
        juce::StringArray names;
        const auto list = entries(sub);
        for (size_t i = 1; i < list.size(); ++i)
            if (list[i - 1].separator && list[i].item != nullptr)
                names.add(list[i].item->getName());
        return names;
    };
    EXPECT_EQ(namesAfterSeparators(*top[3].subMenu), juce::StringArray({ "Geometry", "Resonate", "Source 2" }));
    const auto other = entries(*top[5].subMenu);
    ASSERT_FALSE(other.empty());
    EXPECT_EQ(other[0].item->getName(), "Constant");
}

TEST(ValueMenus, TitleRenamesTheFirstEntryAndColoursGetSwatches)
{
    auto patch = sensiblePatch();
    const auto titledMenu = MVEPopupMenuFromOrdinalType(synth_metapatch_type_value_source, 255, patch, 0x100,
                                                        "Last focused modulator");
    const auto titled = entries(titledMenu);
    EXPECT_EQ(titled[0].item->getName(), "Last focused modulator");
    EXPECT_TRUE(titled[0].item->getShortName().isEmpty());
    EXPECT_TRUE(titled[0].item->getDetail().isEmpty());

    const auto colourMenu = MVEPopupMenuFromOrdinalType(synth_metapatch_type_color, 3, patch, 0x100, nullptr);
    const auto colours = entries(colourMenu);
    ASSERT_EQ(colours.size(), 9u);
    for (uint32_t c = 0; c < 9; ++c)
        EXPECT_EQ(colours[c].item->getColour(), c);
    EXPECT_TRUE(colours[3].ticked);
}

} // namespace
