// The destination menu and the destination selector on a recording editor: what the menu offers
// and ticks, the transactions of a choice and a destination that names no slot.
#include "patch/init.h"
#include "patch/slots.h"
#include "schema/destinations.h"
#include "schema/sections.h"
#include "tests/gui/control_harness.h"
#include "tests/gui/fake_editor.h"
#include "views/param_destination_selector.h"
#include "views/value_menus.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr synth_metapatch_param_coords_t destination { mappings, 0, synth_patch_mapping_destination_module };

struct DestinationFixture : ::testing::Test {
    DestinationFixture()
    {
        synth_metapatch_init_sensible(editor.patch.modules);
        osc1 = synth_metapatch_module_list_value({ osc, 0 });
    }
    std::unique_ptr<MVEParamDestinationSelector> make(unsigned char module, unsigned char position)
    {
        auto* bytes = synth_patch_param(editor.patch.modules, destination);
        bytes[0] = module;
        bytes[1] = position;
        auto control = std::make_unique<MVEParamDestinationSelector>(
            editor, destination, *synth_metapatch_param(editor.patch.modules, destination));
        control->update(module, destination.param);
        control->update(position, destination.param + 1);
        harness.add(*control, { 10, 10, 156, 24 });
        return control;
    }
    // Every leaf of the destination menu: id, ticked.
    std::map<int, bool> leaves(unsigned char module, unsigned char position)
    {
        std::map<int, bool> out;
        const auto menu = MVEPopupMenuForDestinationParam(module, position, editor.patch, 0x10000);
        for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next();)
            if (it.getItem().subMenu == nullptr)
                out[it.getItem().itemID] = it.getItem().isTicked;
        return out;
    }

    RecordingEditor editor;
    ControlHarness harness;
    uint8_t osc1 = 0;
};

TEST_F(DestinationFixture, MenuOffersTypedSlotsAndAssignedMappingsOnly)
{
    auto all = leaves(255, 255);
    ASSERT_FALSE(all.empty());
    for (const auto& [id, ticked] : all) {
        EXPECT_FALSE(ticked);
        synth_metapatch_destination_t d {};
        EXPECT_TRUE(synth_metapatch_resolve_destination(editor.patch.modules, uint8_t(id >> 8), uint8_t(id), d))
            << std::hex << id;
    }
    const auto offers = [&](synth_metapatch_module_coords_t c) {
        const int v = synth_metapatch_module_list_value(c);
        for (const auto& [id, ticked] : leaves(255, 255))
            if (((id >> 8) & 0xFF) == v)
                return true;
        return false;
    };
    EXPECT_TRUE(offers({ osc, 0 }));
    EXPECT_TRUE(offers({ mappings, 0 }));
    EXPECT_FALSE(offers({ mappings, 31 })); // unassigned
    synth_metapatch_init_slot(editor.patch.modules, osc, 0, synth_metapatch_module_osc_noise);
    EXPECT_FALSE(offers({ osc, 0 }));

    // A current destination ticks its one entry.
    const int current = 0x10000 | synth_metapatch_module_list_value({ mappings, 0 }) << 8;
    all = leaves(uint8_t(current >> 8), 0);
    int ticks = 0;
    for (const auto& [id, ticked] : all)
        ticks += ticked;
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(all[current]);
}

TEST_F(DestinationFixture, ChoicePushesChangedBytesAsOneUndoStep)
{
    auto selector = make(osc1, 0);
    ASSERT_TRUE(selector->isValueValid());
    EXPECT_TRUE(selector->getText().startsWith("OSC1 > "));

    // The position alone: one transaction, no coalescence.
    selector->buildPressMenu();
    editor.calls.clear();
    selector->handleMenuResult(0x10000 | osc1 << 8 | 1);
    EXPECT_EQ(editor.count(RecordingEditor::Call::push), 1);
    EXPECT_EQ(editor.count(RecordingEditor::Call::coalesce), 0);

    // Module and position: two transactions between coalescence on and off. A choice counts only
    // on the bytes its menu was built from, so the menu opens anew.
    const uint8_t mapping1 = synth_metapatch_module_list_value({ mappings, 0 });
    selector->buildPressMenu();
    editor.calls.clear();
    selector->handleMenuResult(0x10000 | mapping1 << 8 | 0);
    ASSERT_EQ(editor.calls.size(), 4u);
    EXPECT_EQ(editor.calls[0].kind, RecordingEditor::Call::push);
    EXPECT_EQ(editor.calls[1].kind, RecordingEditor::Call::coalesce);
    EXPECT_TRUE(editor.calls[1].flag);
    EXPECT_EQ(editor.calls[2].kind, RecordingEditor::Call::push);
    EXPECT_FALSE(editor.calls[3].flag);
    EXPECT_EQ(synth_patch_param(editor.patch.modules, destination)[0], mapping1);

    // A position the slot does not have, or a module byte of 64 or more, pushes nothing.
    selector->buildPressMenu();
    editor.calls.clear();
    selector->handleMenuResult(0x10000 | osc1 << 8 | 0x81);
    selector->handleMenuResult(0x10000 | 70 << 8 | 0);
    EXPECT_EQ(editor.count(RecordingEditor::Call::push), 0);
}

TEST_F(DestinationFixture, ModuleByteOutsideTheListIsFaintWithoutGoTo)
{
    auto selector = make(osc1, 0);
    const auto text = selector->getText();
    selector->update(70, destination.param);
    EXPECT_FALSE(selector->isValueValid());
    EXPECT_EQ(selector->getText(), text);
    EXPECT_EQ(selector->buildMenu().getNumItems(), 0);
    juce::Image image(juce::Image::ARGB, 156, 24, true);
    juce::Graphics g(image);
    selector->paint(g);
}

} // namespace
