// A knob's mapping items on a recording editor: "Add mapping from..." writes one whole mapping as
// one undo step into the first free slot and focuses it; "None" writes nothing.
#include "patch/init.h"
#include "patch/operation.h"
#include "patch/slots.h"
#include "schema/destinations.h"
#include "tests/gui/control_harness.h"
#include "tests/gui/fake_editor.h"
#include "views/param_knob.h"

#include <gtest/gtest.h>

namespace {

TEST(KnobMapping, AddMappingFromWritesOneMappingAsOneStep)
{
    RecordingEditor editor;
    ControlHarness harness;
    synth_metapatch_init_sensible(editor.patch.modules);
    const auto* module = synth_metapatch_module(editor.patch.modules, { osc, 0 });
    ASSERT_NE(module, nullptr);
    uint8_t index = 0;
    // Skips to the first parameter that is mappable and has a place in the destination list, where
    // 255 means it has none. The null test must come before the type is read. If nothing
    // qualifies, index ends at param_count and the assertion below stops the test.
    while (index < module->param_count
           && (module->param[index].type == nullptr || !module->param[index].type->mappable
               || synth_metapatch_destination_position(module, index) == 255))
        ++index;
    ASSERT_LT(index, module->param_count);
    const synth_metapatch_param_coords_t c { osc, 0, index };
    MVEParamKnob knob(editor, c, module->param[index]);
    harness.add(knob, { 10, 10, 40, 40 });

    // Read before the menu acts, because the new mapping occupies this slot and a later query
    // would name another one.
    const uint8_t free = synth_metapatch_first_unassigned_mapping_slot(editor.patch.modules);
    ASSERT_LT(free, 32);
    const auto menu = knob.buildMenu();
    juce::StringArray texts;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        texts.add(it.getItem().text);
    EXPECT_TRUE(texts.contains("Add mapping from..."));

    // The low bits carry the source: 0x100 holds source 0, while 0x102 below holds source 2, the
    // value later expected in the source byte.
    knob.handleMenuResult(0x100); // "None"
    EXPECT_EQ(editor.count(RecordingEditor::Call::push), 0);

    knob.handleMenuResult(0x100 | 2);
    // "None" pushed nothing, so all 11 pushes belong to this one mapping.
    EXPECT_EQ(editor.count(RecordingEditor::Call::push), 11);
    ASSERT_EQ(editor.count(RecordingEditor::Call::coalesce), 2);
    // The order matters for undo: the first push comes ahead of the coalescing flag and opens a
    // new step, which the following pushes can then join.
    EXPECT_EQ(editor.calls[0].kind, RecordingEditor::Call::push);
    EXPECT_TRUE(editor.calls[1].flag);
    const auto* bytes = synth_patch_param(editor.patch.modules, { mappings, free, 0 });
    EXPECT_EQ(bytes[synth_patch_mapping_source], 2);
    EXPECT_EQ(bytes[synth_patch_mapping_amount], 127);
    EXPECT_EQ(bytes[synth_patch_mapping_destination_module], synth_metapatch_module_list_value({ osc, 0 }));
    EXPECT_EQ(editor.calls.back().kind, RecordingEditor::Call::focus);
    EXPECT_EQ(editor.calls.back().module, (synth_metapatch_module_coords_t { mappings, free }));

    // Now mapped: "Go to..." lists the new mapping.
    const auto again = knob.buildMenu();
    // The iterator is told to enter submenus here. The slot is below 32, so it never overlaps the
    // 0x20000 bit: slot 3 would be item 0x20003.
    bool listed = false;
    for (juce::PopupMenu::MenuItemIterator it(again, true); it.next();)
        listed |= it.getItem().itemID == int(0x20000 | free);
    EXPECT_TRUE(listed);
}

} // namespace
