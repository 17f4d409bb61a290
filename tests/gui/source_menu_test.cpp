// New mappings from the menus, in the real editor on the simulated synthesizer: a status-bar
// meter's right-click menu, a knob's two "Add mapping" items and a modulator's module menu each
// write one whole mapping into the first slot free when the choice is made, as one undo step;
// stale choices write nothing.
#include "patch/operation.h"
#include "editor/editor_editing.h"
#include "editor/editor_source_menu.h"
#include "editor/editor_undo.h"
#include "editor/editor_view_hosting.h"
#include "patch/slots.h"
#include "schema/destinations.h"
#include "schema/menu_ids.h"
#include "schema/sources.h"
#include "tests/gui/editor_window_fixture.h"
#include "views/advanced_view.h"
#include "views/menu_guard.h"
#include "views/meters.h"
#include "views/module_component.h"
#include "views/param_destination_selector.h"
#include "views/param_knob.h"
#include "views/param_selector.h"

#include <gtest/gtest.h>

namespace {

[[maybe_unused]] const bool windowManagerAtoms = (ensureWindowManagerAtom(), true);

// Selects edit messages for countSent by their first byte, the message code. The test for an empty
// payload has to come first, as there is no code to read in one.
bool isEdit(const LinkFixture::Sent& s)
{
    return !s.payload.empty() && s.payload[0] < 0x40;
}

// Looks at the top level of the menu only. An entry with the right text but no submenu does not
// count, because nothing could be chosen from it.
bool hasSubMenu(const juce::PopupMenu& menu, const juce::String& name)
{
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        if (it.getItem().text == name && it.getItem().subMenu != nullptr)
            return true;
    return false;
}

class SourceMenuFixture : public EditorWindowFixture {
public:
    // A meter with this title must exist in the editor, as the search result is dereferenced
    // directly.
    MVEValueMeterComponent& meter(const juce::String& title)
    {
        return *MVETest::findChild<MVEValueMeterComponent>(*editor, [&](auto& m) { return m.getTitle() == title; });
    }
    // Points at the first byte of the slot in the editor's current patch, to be indexed with the
    // synth_patch_mapping_ offsets. These are the live bytes and not a copy, so the tests call it
    // again after an undo or redo.
    const uint8_t* mapping(uint8_t slot)
    {
        return synth_patch_param(editor->currentPatch().modules, { mappings, slot, 0 });
    }
    // Gives 0 to 31, or 32 when all slots are assigned.
    uint8_t firstFree() { return synth_metapatch_first_unassigned_mapping_slot(editor->currentPatch().modules); }
    // Mapping slot `slot` gets a source, as an edit made elsewhere while a menu is open.
    void assign(uint8_t slot)
    {
        // Setting the source alone is enough for the slot to count as assigned; its destination is
        // left as it was.
        editor->pushTransaction(synth_patch_transaction_set_param({ mappings, slot, synth_patch_mapping_source }, 1));
    }

    // The first mappable parameter of OSC1 that is a destination, and its knob.
    struct Target {
        MVEParamKnob* knob = nullptr;
        // A position of 255 means that the parameter is not a destination.
        uint8_t moduleListValue = 0, position = 255;
    };
    Target oscTarget()
    {
        const synth_metapatch_module_coords_t c { osc, 0 };
        const auto* module = synth_metapatch_module(editor->currentPatch().modules, c);
        Target t;
        // The loop tests for a knob before it moves on, so `position` still belongs to the
        // parameter whose knob was found. A control that is not an MVEParamKnob casts to null and
        // the search continues; if none fits, `knob` stays null, which the tests assert against.
        for (uint8_t i = 0; module != nullptr && i < module->param_count && t.knob == nullptr; ++i) {
            t.position = synth_metapatch_destination_position(module, i);
            if (module->param[i].type != nullptr && module->param[i].type->mappable && t.position != 255)
                t.knob = dynamic_cast<MVEParamKnob*>(editor->viewHosting().advancedView().getModule(c).controlForParam(i));
        }
        // The value that a mapping stores in its destination module byte to name this module.
        t.moduleListValue = synth_metapatch_module_list_value(c);
        return t;
    }
    MVEParamKnob* macroKnob()
    {
        return dynamic_cast<MVEParamKnob*>(
            editor->viewHosting().advancedView().getModule({ general, synth_metapatch_general_slot_macros }).controlForParam(0));
    }

    // Works through real mouse events at the centre of the meter, with `time` rising from event to
    // event. Returns null if no menu has opened by the end of the wait.
    juce::Component* rightClickMeter(const juce::String& title)
    {
        auto& m = meter(title);
        const auto p = harness.window.getLocalPoint(&m, m.getLocalBounds().getCentre()).toFloat();
        harness.move(p, time += 100);
        harness.rightPress(p, time += 10);
        harness.release(p, time += 10);
        waitFor([] { return topMenu() != nullptr; });
        return topMenu();
    }
    // Opens the highlighted entry's submenu and highlights its first entry.
    static juce::Component* enterSubMenu(juce::Component& menu)
    {
        // The old address is only compared, never followed, so it does not matter whether that
        // menu still exists. If no submenu opens, the result is the old menu or null, and callers
        // check for null.
        const auto* before = &menu;
        menu.keyPressed(juce::KeyPress(juce::KeyPress::rightKey));
        waitFor([&] { return topMenu() != before; });
        return topMenu();
    }
};

} // namespace

TEST_F(SourceMenuFixture, MeterMenuAddsAMappingAsOneStepAndGoesToIt)
{
    // Noted before the menu opens, as the new mapping is expected in exactly this slot.
    const uint8_t free = firstFree();
    ASSERT_LT(free, 32);
    // The first destination of the first slot of the first section, as the keys below reach it.
    const auto built = editor->sourceMenu().build(synth_metapatch_value_source_ctrl1);
    // Each iterator walks a submenu owned by `built`, which therefore has to stay alive until the
    // item's ID has been read.
    juce::PopupMenu::MenuItemIterator top(built);
    ASSERT_TRUE(top.next());
    ASSERT_EQ(top.getItem().text, "Add mapping to...");
    juce::PopupMenu::MenuItemIterator sections(*top.getItem().subMenu);
    ASSERT_TRUE(sections.next());
    juce::PopupMenu::MenuItemIterator slots(*sections.getItem().subMenu);
    ASSERT_TRUE(slots.next());
    juce::PopupMenu::MenuItemIterator destinations(*slots.getItem().subMenu);
    ASSERT_TRUE(destinations.next());
    // The ID carries the module list value in bits 8 to 15 and the parameter position in bits 0 to
    // 7. Module 5 with position 3 gives 0x503 in those bits, which the checks below take apart
    // again with a shift and a mask.
    const int chosen = destinations.getItem().itemID;

    auto* menu = rightClickMeter("A");
    ASSERT_NE(menu, nullptr);
    menu->keyPressed(juce::KeyPress(juce::KeyPress::downKey));
    // Three steps lead from "Add mapping to..." through the sections and the slots to the
    // destinations. Each step leaves the first entry highlighted, the same path the iterators took
    // above.
    for (int level = 0; level < 3 && menu != nullptr; ++level)
        menu = enterSubMenu(*menu);
    ASSERT_NE(menu, nullptr);
    clearSent();
    menu->keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
    ASSERT_TRUE(waitFor([&] { return mapping(free)[synth_patch_mapping_source] == synth_metapatch_value_source_ctrl1; }));
    ASSERT_TRUE(waitFor([&] { return countSent(isEdit) > 0; }));
    // Leaves time for a second edit message to show up before the count is expected to be exactly
    // one.
    pump(100);
    EXPECT_EQ(mapping(free)[synth_patch_mapping_destination_module], (chosen >> 8) & 0xFF);
    EXPECT_EQ(mapping(free)[synth_patch_mapping_destination_param], chosen & 0xFF);
    EXPECT_EQ(mapping(free)[synth_patch_mapping_amount], 127);
    EXPECT_EQ(countSent(isEdit), 1u); // the whole mapping slot in one message
    // The simulator's bytes must match the editor's, which shows that the one message carried the
    // complete change.
    const auto modules = sim.patchModules();
    EXPECT_TRUE(std::equal(modules.begin(), modules.end(), editor->currentPatch().modules));

    // "Go to..." now lists the new mapping; choosing it focuses the mapping.
    menu = rightClickMeter("A");
    ASSERT_NE(menu, nullptr);
    // The first press highlights "Add mapping to...", the second "Go to...".
    menu->keyPressed(juce::KeyPress(juce::KeyPress::downKey));
    menu->keyPressed(juce::KeyPress(juce::KeyPress::downKey));
    menu = enterSubMenu(*menu);
    ASSERT_NE(menu, nullptr);
    menu->keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
    ASSERT_TRUE(waitFor([&] { return editor->editing().focus() == synth_metapatch_module_coords_t { mappings, free }; }));

    // A single undo must clear the source again, so the bytes of the mapping were written as one
    // step.
    editor->undoHistory().undo();
    EXPECT_EQ(mapping(free)[synth_patch_mapping_source], 0);
}

TEST_F(SourceMenuFixture, MeterMenuChoiceAfterAPatchSwitchWritesNothing)
{
    const uint8_t free = firstFree();
    ASSERT_LT(free, 32);
    auto* menu = rightClickMeter("PB");
    ASSERT_NE(menu, nullptr);
    const int before = editor->currentPatchNumber();
    // Made before the switch, this guard belongs to the patch about to be left and serves below as
    // a stale one.
    const MVEMenuGuard leftBehind(*editor);
    sim.panelSelect(uint8_t(before + 1));
    ASSERT_TRUE(waitFor([&] { return editor->currentPatchNumber() == before + 1 && editor->isReady(); }));
    pump(100);
    clearSent();
    // The menu is still open after the switch and can be worked to its end; the choice itself is
    // what must have no effect.
    menu->keyPressed(juce::KeyPress(juce::KeyPress::downKey));
    for (int level = 0; level < 3 && menu != nullptr; ++level)
        menu = enterSubMenu(*menu);
    ASSERT_NE(menu, nullptr);
    menu->keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
    // There is no event to wait for when nothing should happen, so the test gives a wrong message
    // time to go out.
    pump(300);
    EXPECT_EQ(countSent(isEdit), 0u);

    // A result for the patch left behind, and one that names no destination, do nothing either.
    const auto t = oscTarget();
    const int destination = int(synth_menu_base_destination) | (t.moduleListValue << 8) | t.position;
    // The destination is valid here, so only the outdated guard can stop the write.
    editor->sourceMenu().handleResult(destination, synth_metapatch_value_source_bend, leftBehind);
    // Now the guard is fresh and the result is wrong: 129 is not the position of a destination.
    editor->sourceMenu().handleResult(int(synth_menu_base_destination) | (t.moduleListValue << 8) | 129,
                                        synth_metapatch_value_source_bend, MVEMenuGuard(*editor));
    // Mapping slots run from 0 to 31, so 40 names none.
    editor->sourceMenu().handleResult(int(synth_menu_base_mapping_of_source) | 40, synth_metapatch_value_source_bend,
                                        MVEMenuGuard(*editor));
    pump(100);
    EXPECT_EQ(countSent(isEdit), 0u);
}

// Every way to add a mapping writes the first free slot as one undo step; with all 32 slots
// assigned the item is not offered.
TEST_F(SourceMenuFixture, NewMappingGoesToTheSlotFreeAtTheChoiceAndIsOneUndoStep)
{
    const auto target = oscTarget();
    ASSERT_NE(target.knob, nullptr);
    auto* macro = macroKnob();
    ASSERT_NE(macro, nullptr);
    const int destination = int(synth_menu_base_destination) | (target.moduleListValue << 8) | target.position;
    const uint8_t macroSource = synth_metapatch_value_source_of_macro(synth_metapatch_general_slot_macros, 0);

    // `build` makes the menu and `choose` hands `result` to its handler, as a click would;
    // `source` is what the new mapping must then hold.
    struct Opener {
        const char* name;
        const char* item;
        std::function<juce::PopupMenu()> build;
        std::function<void(int)> choose;
        int result;
        uint8_t source;
    };
    // Every menu's choice acts only on the module bytes it was built from, so each is built anew
    // at the choice (stale ones are tested in value_menus_test.cpp).
    auto& modulator = editor->viewHosting().advancedView().getModule({ mod, 0 });
    ASSERT_FALSE(modulator.isEmpty());
    // For three of these the source is fixed and the result names the destination. The mappable
    // knob is the reverse: the knob is the destination and the result names the source, 3. All
    // four must therefore write the same destination bytes.
    const Opener openers[] = {
        { "meter", "Add mapping to...", [&] { return editor->sourceMenu().build(synth_metapatch_value_source_ctrl4); },
          [&](int r) { editor->sourceMenu().handleResult(r, synth_metapatch_value_source_ctrl4, MVEMenuGuard(*editor)); },
          destination, synth_metapatch_value_source_ctrl4 },
        { "macro knob", "Add mapping to...", [&] { return macro->buildMenu(); }, [&](int r) { macro->handleMenuResult(r); },
          destination, macroSource },
        { "mappable knob", "Add mapping from...", [&] { return target.knob->buildMenu(); },
          [&](int r) { target.knob->handleMenuResult(r); }, int(synth_menu_base_ordinal) | 3, 3 },
        { "module menu", "Add mapping to...", [&] { return modulator.buildModuleMenu(modulator.makeMenuContext(true)); },
          [&](int r) { modulator.handleMenuResult(r, modulator.makeMenuContext(true)); }, destination,
          synth_metapatch_value_source_of_mod_slot(0) },
    };
    for (const auto& opener : openers) {
        SCOPED_TRACE(opener.name);
        // Each round uses up two slots, one assigned here and one written by the menu, so the
        // first free slot must be below 31. With 5, 6 and 7 free, a round assigns 5, expects the
        // mapping in 6, and the next round starts at 7.
        const uint8_t taken = firstFree();
        ASSERT_LT(taken, 31);
        assign(taken);
        const uint8_t next = firstFree();
        ASSERT_NE(next, taken);
        EXPECT_TRUE(hasSubMenu(opener.build(), opener.item));
        opener.choose(opener.result);
        const auto* bytes = mapping(next);
        EXPECT_EQ(bytes[synth_patch_mapping_source], opener.source);
        EXPECT_EQ(bytes[synth_patch_mapping_destination_module], target.moduleListValue);
        EXPECT_EQ(bytes[synth_patch_mapping_destination_param], target.position);
        EXPECT_EQ(bytes[synth_patch_mapping_amount], 127);
        // Undo must take back the new mapping alone: the slot assigned just before it keeps its
        // source.
        editor->undoHistory().undo();
        EXPECT_EQ(mapping(next)[synth_patch_mapping_source], 0);
        EXPECT_NE(mapping(taken)[synth_patch_mapping_source], 0);
        // Redo also leaves the slot filled, so the next opener has to find another one.
        editor->undoHistory().redo();
        EXPECT_EQ(mapping(next)[synth_patch_mapping_source], opener.source);
    }

    for (uint8_t slot = 0; slot < 32; ++slot)
        if (mapping(slot)[synth_patch_mapping_source] == 0)
            assign(slot);
    ASSERT_EQ(firstFree(), 32);
    for (const auto& opener : openers) {
        SCOPED_TRACE(opener.name);
        EXPECT_FALSE(hasSubMenu(opener.build(), opener.item));
        const auto before = std::vector<uint8_t>(editor->currentPatch().modules,
                                                 editor->currentPatch().modules + sizeof editor->currentPatch().modules);
        // The menu has just been built, so the choice is not stale; the handler must refuse it
        // because no slot is free.
        opener.choose(opener.result);
        EXPECT_TRUE(std::equal(before.begin(), before.end(), editor->currentPatch().modules));
    }
}

// Every asynchronous menu that writes the patch acts only on the module bytes it was built from:
// a change on the synthesizer's panel while it is open (another module type, or any edit) makes
// its choice write nothing, even one that still names something that exists.
TEST_F(SourceMenuFixture, AChangeOnThePanelWhileAValueMenuIsOpenVoidsItsChoice)
{
    // A mapping in slot 0, so that the mapping module has its destination selector.
    assign(0);
    // The selector appears only once the view has caught up with the assignment; the lookup below
    // relies on it being there.
    ASSERT_TRUE(waitFor([&] { return MVETest::findChild<MVEParamDestinationSelector>(*editor) != nullptr; }));
    const auto target = oscTarget();
    ASSERT_NE(target.knob, nullptr);
    auto* macro = macroKnob();
    ASSERT_NE(macro, nullptr);
    // A selector outside OSC1, whose module the type change rebuilds.
    auto* selector = MVETest::findChild<MVEParamSelector>(*editor, [](auto& s) {
        return s.getCoords().section != osc && s.getParam().type != nullptr && s.getParam().type->ordinal_value_count > 2;
    });
    ASSERT_NE(selector, nullptr);
    auto* destinationSelector = MVETest::findChild<MVEParamDestinationSelector>(*editor);
    auto& modulator = editor->viewHosting().advancedView().getModule({ mod, 0 });
    const int destination = int(synth_menu_base_destination) | (target.moduleListValue << 8) | target.position;
    const uint8_t osc1Index = synth_metapatch.module_index[osc][0];

    // What the meter and the module menu were built from has to outlast the panel's change, so it
    // is kept here between `build` and `choose`. The other three keep it in the control itself.
    std::unique_ptr<MVEMenuGuard> meterGuard;
    std::shared_ptr<const MVEModuleComponent::MenuContext> context;
    struct Menu {
        const char* name;
        std::function<void()> build;
        std::function<void()> choose;
    };
    const Menu menus[] = {
        { "meter", [&] { meterGuard = std::make_unique<MVEMenuGuard>(*editor); },
          [&] { editor->sourceMenu().handleResult(destination, synth_metapatch_value_source_ctrl4, *meterGuard); } },
        { "macro knob", [&] { macro->buildMenu(); }, [&] { macro->handleMenuResult(destination); } },
        { "selector", [&] { selector->buildPressMenu(); },
          [&] {
              const uint8_t value = *synth_patch_param(editor->currentPatch().modules, selector->getCoords());
              // The next value, wrapping round: with 4 values, 3 becomes (3 + 1) % 4 = 0. It
              // differs from the current one, so a write that slipped through would show in the
              // bytes.
              selector->handleMenuResult(int(synth_menu_base_ordinal) | ((value + 1) % selector->getParam().type->ordinal_value_count));
          } },
        { "destination selector", [&] { destinationSelector->buildPressMenu(); },
          [&] { destinationSelector->handleMenuResult(destination); } },
        { "module menu", [&] { context = std::make_shared<const MVEModuleComponent::MenuContext>(modulator.makeMenuContext(true)); },
          [&] { modulator.handleMenuResult(destination, *context); } },
    };
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        { "another type in OSC1",
          [&] {
              // Type 1 becomes 2 and any other type becomes 1, so the module really changes each
              // time.
              const uint8_t type = *synth_patch_param(editor->currentPatch().modules, { osc, 0, 0 });
              ASSERT_TRUE(sim.panelChangeType(osc1Index, uint8_t(type == 1 ? 2 : 1)));
          } },
        { "an unrelated edit", [&] { sim.panelEdit(0, 3, { uint8_t(editor->currentPatch().modules[3] ^ 1) }); } },
    };
    // Every change is tried against every menu, 2 by 5 cases, each with a menu built anew on the
    // patch as the last case left it.
    for (const auto& change : changes) {
        for (const auto& menu : menus) {
            SCOPED_TRACE(std::string(change.what) + ", " + menu.name);
            menu.build();
            const auto before = std::vector<uint8_t>(editor->currentPatch().modules, editor->currentPatch().modules + 960);
            change.change();
            // The change has to reach the editor before the choice is made. Until then the menu
            // still matches the patch, and its choice would rightly be written.
            ASSERT_TRUE(waitFor([&] { return !std::equal(before.begin(), before.end(), editor->currentPatch().modules); }));
            pump(100);
            // The reference is taken after the change has settled, so any later difference can
            // only come from the choice.
            const auto changed = std::vector<uint8_t>(editor->currentPatch().modules, editor->currentPatch().modules + 960);
            clearSent();
            menu.choose();
            pump(100);
            EXPECT_TRUE(std::equal(changed.begin(), changed.end(), editor->currentPatch().modules));
            EXPECT_EQ(countSent(isEdit), 0u);
        }
    }
}
