// The named-value selector on a recording editor: its texts, its context menu, value menu choices
// and the activity it shows from snapshots.
#include "link/core/snapshot.h"
#include "schema/metapatch.h"
#include "schema/sections.h"
#include "tests/gui/control_harness.h"
#include "tests/gui/fake_editor.h"
#include "tests/gui/gui_test_support.h"
#include "views/param_selector.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr synth_metapatch_param_coords_t mappingSource { mappings, 0, 0 };
constexpr synth_metapatch_param_coords_t xformInput { mod, 0, 1 };

struct SelectorFixture : ::testing::Test {
    // Gives the module its type before any test looks up xformInput, since that lookup depends on
    // the type byte in the patch.
    SelectorFixture() { synth_metapatch_slot_bytes(editor.patch.modules, xformInput.module_coords())[0] = synth_metapatch_module_mod_xform; }
    // Writes the patch byte first so that patch and control start from the same value. The caller
    // owns the result; as a local of the test it dies before the fixture's editor and harness.
    std::unique_ptr<MVEParamSelector> make(synth_metapatch_param_coords_t c, unsigned char start)
    {
        *synth_patch_param(editor.patch.modules, c) = start;
        auto control = std::make_unique<MVEParamSelector>(editor, c, *synth_metapatch_param(editor.patch.modules, c));
        control->update(start, c.param);
        harness.add(*control, { 10, 10, 120, 24 });
        return control;
    }
    int pushes() const { return editor.count(RecordingEditor::Call::push); }

    RecordingEditor editor;
    ControlHarness harness;
};

TEST_F(SelectorFixture, ValueSourcesShowFullNamesOnlyInMappings)
{
    struct Case {
        synth_metapatch_param_coords_t coords;
        unsigned char value;
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        { mappingSource, 1, "Expression/VelEnv", true },
        { xformInput, 1, "Exp/VE", true },
        { xformInput, 6, "Pitch", true },    // no short name of its own
        { mappingSource, 47, "None", false }, // out of range: the old text stays, faint
    };
    for (const auto& c : cases) {
        // Starting from 0 gives the last case its expected text: 0 reads "None", and the refused
        // 47 leaves that in place while marking the value invalid.
        auto selector = make(c.coords, 0);
        ASSERT_EQ(selector->getParam().type->role, synth_metapatch_role_value_source);
        selector->update(c.value, c.coords.param);
        EXPECT_EQ(selector->getText(), c.text) << int(c.value);
        EXPECT_EQ(selector->isValueValid(), c.valid) << int(c.value);
    }
}

TEST_F(SelectorFixture, ContextMenuGoesToTheModulatorOrMatrixOfItsSource)
{
    struct Case {
        unsigned char value;
        const char* goTo; // null: "Reset" alone
        synth_metapatch_module_coords_t target;
    };
    const Case cases[] = {
        { 14, "Go to MOD3", { mod, 2 } },
        { 28, "Go to MTX", { general, 6 } },
        { 6, nullptr, {} }, // Pitch
    };
    for (const auto& c : cases) {
        auto selector = make(mappingSource, c.value);
        const auto menu = selector->buildMenu();
        juce::StringArray texts;
        // The iterator starts before the first item, so next() has to run before getItem() is
        // used.
        for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
            texts.add(it.getItem().text);
        EXPECT_EQ(texts[0], "Reset");
        EXPECT_EQ(texts.size(), c.goTo != nullptr ? 2 : 1);
        if (c.goTo == nullptr)
            continue;
        EXPECT_EQ(texts[1], c.goTo);
        // Drops the calls recorded so far, so that the single focus call counted below comes from
        // this menu choice.
        editor.calls.clear();
        selector->handleMenuResult(MVEParamSelector::goToItemId);
        ASSERT_EQ(editor.count(RecordingEditor::Call::focus), 1);
        EXPECT_EQ(editor.calls.back().module, c.target);
    }
}

TEST_F(SelectorFixture, ValueMenuChoicePushesOnlyANewValueForTheSamePatch)
{
    auto selector = make(mappingSource, 2);
    selector->buildPressMenu();
    // A value menu's result is 0x100 with the value in the low bits, so value 2 arrives as 0x102.
    selector->handleMenuResult(0x100 | 2); // the current value
    selector->handleMenuResult(0x100 | 47); // no such value
    EXPECT_EQ(pushes(), 0);
    selector->handleMenuResult(0x100 | 3);
    EXPECT_EQ(pushes(), 1);
    EXPECT_EQ(*synth_patch_param(editor.patch.modules, mappingSource), 3);
    EXPECT_EQ(selector->getText(), "Control B");

    // A choice counts only for the patch its menu was built for. Value 4 is in range and differs
    // from the current 3, so the changed patch number alone is what stops the push.
    selector->buildPressMenu();
    editor.patchNumber += 1; // another patch came meanwhile
    selector->handleMenuResult(0x100 | 4);
    EXPECT_EQ(pushes(), 1);
}

// The outline shows amounts between 0 and 1: changes beyond them are kept but repaint nothing.
TEST_F(SelectorFixture, ActivityRepaintsOnlyWhatTheOutlineShows)
{
    const uint8_t source = 14;
    auto selector = make(mappingSource, source);
    // Waits for the pending repaint to be done; otherwise a leftover one would be mistaken for the
    // effect of the next step.
    const auto settle = [&] { EXPECT_TRUE(MVETest::pumpUntil([&] { return !selector->isRepaintPending(); })); };
    settle();
    ASSERT_FALSE(selector->isRepaintPending());
    struct Step {
        float level;
        bool repaint;
    };
    // Clamped to 0 to 1, the levels read 0, 0, 0, 0.3, 1, 1. The first step repaints because the
    // selector goes from no activity to lit; after that only the moves to 0.3 and to 1 change what
    // is drawn.
    const Step steps[] = { { -0.5f, true }, { -0.8f, false }, { 0.0f, false }, { 0.3f, true }, { 1.0f, true }, { 1.0f, false } };
    for (const auto& step : steps) {
        synth_patch_snapshot_t s {};
        s.source_levels[source] = step.level;
        selector->updateFeedbackWithSnapshot(s);
        EXPECT_TRUE(selector->isLit());
        // The amount is kept as received, not clamped: -0.8 is reported as -0.8 although it draws
        // like 0.
        EXPECT_FLOAT_EQ(selector->getFeedbackAmount(), step.level);
        EXPECT_EQ(selector->isRepaintPending(), step.repaint) << step.level;
        settle();
    }
    selector->clearFeedback();
    EXPECT_TRUE(selector->isRepaintPending());
}

} // namespace
