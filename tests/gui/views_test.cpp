// The advanced view, its columns and module components on a recording editor: layout, change
// handling, focus, scrolling, dropping and the module menu.
#include "editor/editor_component.h"
#include "editor/editor_view_hosting.h"
#include "patch/operation.h"
#include "patch/slots.h"
#include "schema/menu_ids.h"
#include "schema/metapatch.h"
#include "schema/sources.h"
#include "tests/gui/control_harness.h"
#include "tests/gui/fake_editor.h"
#include "views/advanced_view.h"
#include "views/param_knob.h"
#include "views/param_selector.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

constexpr synth_metapatch_module_coords_t osc1 { osc, 0 }, osc2 { osc, 1 }, mod1 { mod, 0 }, patchModule { general, 0 };

// A recording editor that, like the editor, tells its view about pushed edits (when flushed) and
// focus changes, and allows copy and paste by section.
class ViewEditor : public RecordingEditor {
public:
    void pushTransaction(synth_patch_transaction_t t) override
    {
        synth_patch_t scratch = patch;
        synth_patch_transaction_process(scratch.modules, &t, 1, pending);
        RecordingEditor::pushTransaction(t);
    }
    void focusOnModule(synth_metapatch_module_coords_t c) override
    {
        RecordingEditor::focusOnModule(c);
        if (view != nullptr)
            view->moduleDidFocus(c);
    }
    bool canCopyModule(synth_metapatch_module_coords_t c) override { return synth_patch_section(c.section).movable; }
    bool canPasteToModule(synth_metapatch_module_coords_t c) override { return canCopyModule(c) && clipboard; }

    // Delivers the edits pushed since the last flush.
    void flush()
    {
        if (view != nullptr)
            view->patchDidUpdate(pending);
        pending = {};
    }
    // Writes the first byte of a slot and tells the view as the given entry.
    void setFirstByte(synth_metapatch_module_coords_t c, uint8_t value, synth_patch_update_module_t entry)
    {
        synth_metapatch_slot_bytes(patch.modules, c)[0] = value;
        synth_patch_update_t u;
        u[synth_metapatch_module_index(c)] = entry;
        view->patchDidUpdate(u);
    }
    void wholePatch()
    {
        synth_patch_update_t u;
        u.update_all();
        view->patchDidUpdate(u);
    }

    MVEEditorView* view = nullptr;
    synth_patch_update_t pending;
    bool clipboard = false;
};

synth_patch_update_module_t whole()
{
    synth_patch_update_module_t e;
    e.module_updated();
    return e;
}

synth_patch_update_module_t param(uint8_t index)
{
    synth_patch_update_module_t e;
    e.param_updated(index);
    return e;
}

// The top-level entries of a menu, disabled ones marked.
juce::String topItems(const juce::PopupMenu& menu)
{
    juce::StringArray texts;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        texts.add(it.getItem().text + (it.getItem().isEnabled ? "" : " (off)"));
    return texts.joinIntoString(", ");
}

// The ids of the entries of the submenu `name`.
juce::Array<int> subMenuIds(const juce::PopupMenu& menu, const juce::String& name)
{
    juce::Array<int> ids;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        if (it.getItem().text == name && it.getItem().subMenu != nullptr)
            for (juce::PopupMenu::MenuItemIterator entry(*it.getItem().subMenu); entry.next();)
                ids.add(entry.getItem().itemID);
    return ids;
}

// The id of the first entry reached through the submenu `name`, first entries all the way down;
// 0 when there is none.
int firstLeaf(const juce::PopupMenu& menu, const juce::String& name)
{
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();) {
        if (it.getItem().text != name || it.getItem().subMenu == nullptr)
            continue;
        const auto* sub = it.getItem().subMenu.get();
        while (sub != nullptr) {
            juce::PopupMenu::MenuItemIterator first(*sub);
            if (!first.next())
                return 0;
            if (first.getItem().subMenu == nullptr)
                return first.getItem().itemID;
            sub = first.getItem().subMenu.get();
        }
    }
    return 0;
}

struct ViewFixture : ::testing::Test {
    ViewFixture()
    {
        editor.view = &view;
        harness.window.setBounds(0, 0, 1100, 700);
        harness.add(view, { 0, 0, 1056, 666 });
    }
    MVEModuleComponent& module(synth_metapatch_module_coords_t c) { return view.getModule(c); }
    juce::Rectangle<int> inWindow(juce::Component& c) { return harness.window.getLocalArea(&c, c.getLocalBounds()); }

    ViewEditor editor;
    ControlHarness harness;
    MVEAdvancedViewComponent view { editor };
};

} // namespace

TEST(EditorLayout, ChildrenTakeTheirRectanglesOfTheWindow)
{
    const auto plain = MVEEditorViewHosting::layoutFor({ 0, 0, 1250, 690 }, false);
    EXPECT_EQ(plain.viewContainer, juce::Rectangle<int>(194, 0, 1056, 666));
    EXPECT_EQ(plain.statusBar, juce::Rectangle<int>(0, 666, 1250, 24));
    // The Bank and Library tabs sit under the list, above the remote display when it is shown.
    EXPECT_EQ(plain.bankList, juce::Rectangle<int>(0, 0, 194, 640));
    EXPECT_EQ(plain.leftTabs, juce::Rectangle<int>(0, 640, 194, 26));
    EXPECT_EQ(plain.progress, juce::Rectangle<int>(547, 268, 350, 130));
    const auto withDisplay = MVEEditorViewHosting::layoutFor({ 0, 0, 1250, 690 }, true);
    EXPECT_EQ(withDisplay.remoteDisplay, juce::Rectangle<int>(0, 566, 194, 100));
    EXPECT_EQ(withDisplay.leftTabs, juce::Rectangle<int>(0, 540, 194, 26));
    EXPECT_EQ(withDisplay.bankList, juce::Rectangle<int>(0, 0, 194, 540));
    EXPECT_EQ(withDisplay.viewContainer, plain.viewContainer);
}

TEST_F(ViewFixture, ViewPlacesMappingRowTopStripAndColumns)
{
    EXPECT_EQ(view.getColumn(mappings).getBounds(), juce::Rectangle<int>(0, 520, 1056, 146));
    EXPECT_EQ(view.getViewport().getBounds(), juce::Rectangle<int>(0, 80, 1056, 440));
    EXPECT_EQ(view.getScope(0).getBounds(), juce::Rectangle<int>(856, 0, 200, 40));
    EXPECT_EQ(view.getScope(1).getBounds(), juce::Rectangle<int>(856, 40, 200, 40));
    EXPECT_EQ(view.getSignal().getBounds(), juce::Rectangle<int>(0, 0, 856, 80));
    for (uint8_t s = general; s <= mod; ++s)
        EXPECT_EQ(view.getColumn(s).getBounds(), juce::Rectangle<int>(264 * s, 0, 264, 440));
}

TEST_F(ViewFixture, ShortcutStripsAreSlicedWithRoundedEdges)
{
    // The buttons' edges worked out by hand: a column's 263 px (264 less the separator) shared by
    // 8, 3, 5 and 16 buttons, each edge rounded to the nearest pixel (131.5 to 132), under the
    // column's 24 px title.
    struct Strip {
        uint8_t section;
        std::vector<int> edges;
    };
    const Strip strips[] = {
        { general, { 0, 33, 66, 99, 132, 164, 197, 230, 263 } },
        { osc, { 0, 88, 175, 263 } },
        { fx, { 0, 53, 105, 158, 210, 263 } },
        { mod, { 0, 16, 33, 49, 66, 82, 99, 115, 132, 148, 164, 181, 197, 214, 230, 247, 263 } },
    };
    for (const auto& strip : strips) {
        const auto& buttons = view.getColumn(strip.section).getButtons();
        ASSERT_EQ(buttons.size() + 1, strip.edges.size()) << "section " << int(strip.section);
        for (size_t i = 0; i < buttons.size(); ++i)
            EXPECT_EQ(buttons[i]->getBounds(),
                      juce::Rectangle<int>(strip.edges[i], 24, strip.edges[i + 1] - strip.edges[i], 20))
                << "section " << int(strip.section) << " button " << i;
    }
    // The mapping row has no title: 32 buttons of 33 px along its top.
    const auto& mappingButtons = view.getColumn(mappings).getButtons();
    ASSERT_EQ(mappingButtons.size(), 32u);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(mappingButtons[static_cast<size_t>(i)]->getBounds(), juce::Rectangle<int>(33 * i, 0, 33, 20)) << i;
    EXPECT_EQ(view.getColumn(general).getButtons()[7]->getText(), "MTXalt");
    EXPECT_EQ(view.getColumn(mod).getButtons()[15]->getText(), "16");
}

TEST(ModuleLayout, GenericCellsEmptySlotsAndMappings)
{
    ViewEditor editor;
    auto build = [&](synth_metapatch_module_coords_t c, int width) {
        auto m = std::make_unique<MVEModuleComponent>(editor, c);
        m->setSize(width, 20);
        m->moduleDidUpdate(whole(), nullptr);
        return m;
    };
    synth_metapatch_slot_bytes(editor.patch.modules, osc1)[0] = synth_metapatch_module_osc_bow;
    auto bow = build(osc1, 263);
    EXPECT_EQ(bow->getHeight(), 70);
    EXPECT_EQ(bow->getTitlebar().getTitleText(), "Bow");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(bow->getControls()[static_cast<size_t>(i)]->getBounds(), juce::Rectangle<int>(63 * i, 20, 63, 34));

    synth_metapatch_slot_bytes(editor.patch.modules, osc2)[0] = 0;
    auto empty = build(osc2, 263);
    EXPECT_TRUE(empty->isEmpty());
    EXPECT_TRUE(empty->isDimmed());
    EXPECT_FALSE(empty->getTitlebar().isEnabled());
    EXPECT_EQ(empty->getControls().size(), 1u);
    EXPECT_EQ(empty->getTitlebar().getTitleText(), "");
    EXPECT_EQ(empty->getTitlebar().getSubtitle(), "OSC2");
    EXPECT_EQ(empty->getHeight(), 70);

    constexpr synth_metapatch_module_coords_t mapping { mappings, 20 };
    synth_metapatch_slot_bytes(editor.patch.modules, mapping)[0] = 0;
    auto unassigned = build(mapping, 10);
    EXPECT_EQ(unassigned->getWidth(), 230);
    EXPECT_EQ(unassigned->getControls().size(), 1u);
    EXPECT_TRUE(unassigned->isDimmed());

    synth_metapatch_slot_bytes(editor.patch.modules, mapping)[0] = synth_patch_source_expression;
    auto assigned = build(mapping, 10);
    EXPECT_FALSE(assigned->isDimmed());
    EXPECT_EQ(assigned->getControls().size(), 10u);
    EXPECT_EQ(assigned->controlForParam(1), assigned->controlForParam(2));
    EXPECT_EQ(assigned->controlForParam(synth_patch_mapping_sidechain)->getBounds(),
              juce::Rectangle<int>(8 + 24 + 36 + 32, 92, 98, 24));
    EXPECT_EQ(assigned->controlForParam(10)->getBottom(), 116);
}

TEST_F(ViewFixture, TypeChangesRebuildAndValueChangesOnlyRefresh)
{
    synth_metapatch_slot_bytes(editor.patch.modules, osc1)[0] = synth_metapatch_module_osc_bow;
    editor.wholePatch();
    auto& m = module(osc1);
    auto* firstControl = m.controlForParam(1);
    const int below = module(osc2).getY();
    EXPECT_EQ(below, m.getBottom());

    // A value edit keeps every control.
    *synth_patch_param(editor.patch.modules, { osc, 0, 1 }) = 99;
    synth_patch_update_t u;
    u[synth_metapatch_module_index(osc1)] = param(1);
    view.patchDidUpdate(u);
    EXPECT_EQ(m.controlForParam(1), firstControl);

    // A one-value edit of the type byte rebuilds, and the module below moves with the new height.
    const auto* before = m.module();
    editor.setFirstByte(osc1, synth_metapatch_module_osc_bow == 1 ? 2 : 1, param(0));
    EXPECT_NE(m.module(), before);
    EXPECT_EQ(m.getTitlebar().getTitleText(), MVESchemaText(m.module()->name));
    EXPECT_EQ(static_cast<int>(m.getPassiveComponents().size()), static_cast<int>(m.module()->param_count));
    EXPECT_EQ(module(osc2).getY(), m.getBottom());

    // A type byte naming no type shows an empty slot; a known one brings controls back.
    editor.setFirstByte(osc1, 250, whole());
    EXPECT_TRUE(m.isEmpty());
    EXPECT_EQ(m.getControls().size(), 1u);
    EXPECT_TRUE(view.getColumn(osc).getButtons()[0]->isUnlit());
    editor.setFirstByte(osc1, synth_metapatch_module_osc_bow, whole());
    EXPECT_FALSE(m.isEmpty());
    EXPECT_GT(m.getControls().size(), 1u);
}

// Answers reach a knob while they report its byte and once more after, so it goes dark; source
// selectors hear every answer; a rebuild under reported knobs forgets them safely.
TEST_F(ViewFixture, FeedbackReachesReportedKnobsAndSourceSelectors)
{
    constexpr synth_metapatch_module_coords_t mapping { mappings, 3 };
    synth_metapatch_slot_bytes(editor.patch.modules, osc1)[0] = synth_metapatch_module_osc_bow;
    synth_metapatch_slot_bytes(editor.patch.modules, mapping)[0] = synth_patch_source_expression;
    editor.wholePatch();
    auto knob = [&](int index) { return dynamic_cast<MVEParamKnob*>(module(osc1).controlForParam(index)); };
    auto offset = [&](synth_metapatch_param_coords_t c) {
        return static_cast<uint16_t>(synth_patch_param(editor.patch.modules, c) - editor.patch.modules);
    };
    ASSERT_NE(knob(1), nullptr);
    ASSERT_NE(knob(2), nullptr);
    auto* selector = dynamic_cast<MVEParamSelector*>(module(mapping).controlForParam(synth_patch_mapping_source));
    ASSERT_NE(selector, nullptr);

    auto answer = [](std::initializer_list<std::pair<uint16_t, uint8_t>> entries) {
        synth_patch_snapshot_t s {};
        for (auto& position : s.param_positions)
            position = 0x3FFF;
        size_t i = 0;
        for (const auto& [position, value] : entries) {
            s.param_positions[i] = position;
            s.param_values[i++] = value;
        }
        s.source_levels[synth_patch_source_expression] = 0.5f;
        return s;
    };
    const uint16_t p1 = offset({ osc, 0, 1 }), p2 = offset({ osc, 0, 2 }), other = offset({ osc, 1, 1 });
    view.updateFeedbackWithSnapshot(answer({ { p1, 40 }, { other, 5 }, { p1, 90 } }));
    EXPECT_TRUE(knob(1)->isFeedbackActive());
    EXPECT_EQ(knob(1)->getFeedbackValue(), 90);
    EXPECT_FALSE(knob(2)->isFeedbackActive());
    EXPECT_TRUE(selector->isLit());
    EXPECT_FLOAT_EQ(selector->getFeedbackAmount(), 0.5f);

    view.updateFeedbackWithSnapshot(answer({ { p2, 7 } }));
    EXPECT_FALSE(knob(1)->isFeedbackActive());
    EXPECT_TRUE(knob(2)->isFeedbackActive());
    EXPECT_EQ(knob(2)->getFeedbackValue(), 7);

    // Rebuilt under an active knob: the next answers reach the new controls only.
    editor.setFirstByte(osc1, synth_metapatch_module_osc_bow == 1 ? 2 : 1, whole());
    view.updateFeedbackWithSnapshot(answer({}));
    view.updateFeedbackWithSnapshot(answer({ { p1, 3 } }));
    ASSERT_NE(knob(1), nullptr);
    EXPECT_TRUE(knob(1)->isFeedbackActive());

    view.clearFeedback();
    EXPECT_FALSE(selector->isLit());
    view.updateFeedbackWithSnapshot(answer({}));
    EXPECT_FALSE(knob(1)->isFeedbackActive());
}

TEST_F(ViewFixture, RebuildUnderAHeldControlEndsItsUndoStep)
{
    editor.wholePatch();
    auto* knob = module(osc1).controlForParam(2);
    ASSERT_NE(knob, nullptr);
    const auto centre = inWindow(*knob).getCentre().toFloat();
    harness.move(centre, 0);
    harness.press(centre, 10);
    harness.drag(centre.translated(0, -10), 20);
    harness.drag(centre.translated(0, -20), 30);
    ASSERT_GE(editor.count(RecordingEditor::Call::coalesce), 1);
    editor.setFirstByte(osc1, synth_metapatch_module_osc_bow, whole());
    harness.release(centre.translated(0, -20), 40);
    bool last = true;
    for (const auto& c : editor.calls)
        if (c.kind == RecordingEditor::Call::coalesce)
            last = c.flag;
    EXPECT_FALSE(last);
}

TEST_F(ViewFixture, FocusScrollsTheColumnByTheLeastShiftOnlyWhenNeeded)
{
    editor.wholePatch();
    auto& column = view.getColumn(general);
    auto& viewport = column.getViewport();
    // The first module below the view that fits in it.
    uint8_t below = 0;
    while (module({ general, below }).getBottom() <= viewport.getViewHeight()
           || module({ general, below }).getHeight() > viewport.getViewHeight())
        ++below;
    const synth_metapatch_module_coords_t target { general, below };
    editor.focusOnModule(target);
    EXPECT_EQ(viewport.getViewArea().getBottom(), module(target).getBottom());
    EXPECT_TRUE(column.getButtons()[below]->isActive());
    EXPECT_TRUE(module(target).isFocused());

    // One already in view: no scrolling.
    const int position = viewport.getViewPositionY();
    const synth_metapatch_module_coords_t above { general, static_cast<uint8_t>(below - 1) };
    ASSERT_TRUE(viewport.getViewArea().contains(module(above).getBounds()));
    editor.focusOnModule(above);
    EXPECT_EQ(viewport.getViewPositionY(), position);
    EXPECT_FALSE(column.getButtons()[below]->isActive());
    editor.focusOnModule(patchModule);
    EXPECT_EQ(viewport.getViewPositionY(), 0);
}

TEST_F(ViewFixture, MostlyHorizontalWheelOverAColumnScrollsTheView)
{
    editor.wholePatch();
    view.setSize(600, 666);  // narrower than the four columns
    auto& columnViewport = view.getColumn(mod).getViewport();
    auto wheel = [&](float dx, float dy) {
        juce::MouseWheelDetails w { dx, dy, false, false, false };
        const auto p = harness.window.getLocalPoint(&columnViewport, juce::Point<int>(50, 100)).toFloat();
        harness.window.getPeer()->handleMouseWheel(juce::MouseInputSource::InputSourceType::mouse, p,
                                                   juce::Time::currentTimeMillis(), w);
    };
    view.getViewport().setViewPosition(300, 0);
    harness.move(harness.window.getLocalPoint(&columnViewport, juce::Point<int>(50, 100)).toFloat(), 0);
    wheel(0.0f, -0.5f);
    EXPECT_EQ(view.getViewport().getViewPositionX(), 300);
    EXPECT_GT(columnViewport.getViewPositionY(), 0);
    wheel(-0.5f, 0.1f);
    EXPECT_GT(view.getViewport().getViewPositionX(), 300);
}

TEST(ModuleDrop, DestinationOfADrop)
{
    struct Case {
        int from, target;
        bool before;
        int to;
    } cases[] = {
        { 2, 6, true, 5 }, { 2, 6, false, 6 }, { 6, 2, true, 2 }, { 6, 2, false, 3 },
        { 3, 2, false, 3 },  // onto the lower half of the module above: no move
        { 3, 4, true, 3 },   // onto the upper half of the module below: no move
    };
    for (const auto& c : cases)
        EXPECT_EQ(MVEModuleComponent::dropDestination(c.from, c.target, c.before), c.to)
            << c.from << " onto " << c.target << (c.before ? " upper" : " lower");
}

TEST_F(ViewFixture, DropMovesTheModuleWithinTheSectionOnly)
{
    // Modulators 2..6 hold the types 1..5, so that every slot can be told apart.
    for (uint8_t slot = 2; slot <= 6; ++slot)
        synth_metapatch_slot_bytes(editor.patch.modules, { mod, slot })[0] = static_cast<uint8_t>(slot - 1);
    editor.wholePatch();
    auto& source = module({ mod, 2 });
    auto& target = module({ mod, 6 });
    const auto* draggedType = source.module();
    juce::DragAndDropTarget::SourceDetails upper("(unused)", &source, { 10, 2 });
    EXPECT_TRUE(target.isInterestedInDragSource(upper));
    target.itemDragEnter(upper);
    EXPECT_TRUE(target.isDropIndicatorShown());
    EXPECT_TRUE(target.isDropBefore());
    target.itemDropped(upper);
    EXPECT_FALSE(target.isDropIndicatorShown());
    ASSERT_EQ(editor.count(RecordingEditor::Call::push), 1);
    EXPECT_EQ(editor.calls.back().transaction.type, synth_patch_transaction_type_t::move_module);

    // Dropped on the upper half of modulator 7 (slot 6): it lands in slot 5, the three below it
    // move up one, slot 6 keeps its module; the view follows.
    editor.flush();
    std::vector<int> types;
    for (uint8_t slot = 2; slot <= 6; ++slot)
        types.push_back(synth_metapatch_slot_bytes(editor.patch.modules, { mod, slot })[0]);
    EXPECT_EQ(types, std::vector<int>({ 2, 3, 4, 1, 5 }));
    EXPECT_EQ(module({ mod, 5 }).module(), draggedType);

    juce::DragAndDropTarget::SourceDetails other("(unused)", &module(osc1), { 10, 2 });
    EXPECT_FALSE(target.isInterestedInDragSource(other));
    target.itemDropped(other);
    juce::DragAndDropTarget::SourceDetails itself("(unused)", &target, { 10, 2 });
    EXPECT_FALSE(target.isInterestedInDragSource(itself));
    EXPECT_EQ(editor.count(RecordingEditor::Call::push), 1);
}

TEST_F(ViewFixture, ModuleMenuResults)
{
    editor.wholePatch();
    auto& patchM = module(patchModule);
    const auto* patchType = patchM.module();

    // Reset of the general section's first module: every default, one undo step.
    auto context = patchM.makeMenuContext(true);
    patchM.handleMenuResult(MVEModuleComponent::resetItem, context);
    EXPECT_EQ(editor.count(RecordingEditor::Call::push), static_cast<int>(patchType->param_count));
    EXPECT_EQ(editor.edits().fromFirstOccurrenceOf(", ", false, false).upToFirstOccurrenceOf(",", false, false), "on");
    EXPECT_TRUE(editor.edits().endsWith(", off"));

    // A new mapping from the first modulator to a destination of its "Add mapping to..." menu:
    // written into the first free slot, amount 127, one undo step.
    editor.calls.clear();
    auto& modulator = module(mod1);
    ASSERT_FALSE(modulator.isEmpty());
    const uint8_t free = synth_metapatch_first_unassigned_mapping_slot(editor.patch.modules);
    context = modulator.makeMenuContext(true);
    const auto built = modulator.buildModuleMenu(context);
    ASSERT_TRUE(topItems(built).startsWith("Copy, Paste (off), Reset, Add mapping to..."));
    EXPECT_FALSE(subMenuIds(built, "Go to...").contains(int(synth_menu_base_mapping_of_source | free)));
    const int destinationId = firstLeaf(built, "Add mapping to...");
    const auto destination = synth_menu_item_decode(destinationId);
    ASSERT_EQ(destination.kind, synth_menu_item_destination);
    modulator.handleMenuResult(destinationId, context);
    EXPECT_EQ(editor.count(RecordingEditor::Call::push), synth_patch_mapping_param_count);
    EXPECT_EQ(editor.count(RecordingEditor::Call::coalesce), 2);
    const auto* slot = synth_metapatch_slot_bytes(editor.patch.modules, { mappings, free });
    EXPECT_EQ(slot[synth_patch_mapping_source], synth_metapatch_value_source_of_mod_slot(0));
    EXPECT_EQ(slot[synth_patch_mapping_destination_module], destination.a);
    EXPECT_EQ(slot[synth_patch_mapping_destination_param], destination.b);
    EXPECT_EQ(slot[synth_patch_mapping_amount], 127);

    // The menu was built before that edit: a later choice from it does nothing.
    editor.calls.clear();
    modulator.handleMenuResult(MVEModuleComponent::resetItem, context);
    modulator.handleMenuResult(destinationId, context);
    EXPECT_TRUE(editor.calls.empty());

    // The new mapping uses the modulator: "Go to..." lists it and focuses it; slots beyond the
    // last do nothing, nor does a destination that is not in the patch.
    context = modulator.makeMenuContext(true);
    const auto withMapping = modulator.buildModuleMenu(context);
    EXPECT_EQ(topItems(withMapping), "Copy, Paste (off), Reset, Add mapping to..., Go to...");
    EXPECT_TRUE(subMenuIds(withMapping, "Go to...").contains(int(synth_menu_base_mapping_of_source | free)));
    modulator.handleMenuResult(int(synth_menu_base_mapping_of_source | free), context);
    ASSERT_EQ(editor.count(RecordingEditor::Call::focus), 1);
    EXPECT_EQ(editor.calls.back().module, (synth_metapatch_module_coords_t { mappings, free }));
    modulator.handleMenuResult(int(synth_menu_base_mapping_of_source | 40), context);
    modulator.handleMenuResult(int(synth_menu_base_destination) | (destination.a << 8) | 0x81, context);
    modulator.handleMenuResult(int(synth_menu_base_destination) | (200 << 8), context);
    EXPECT_EQ(editor.calls.size(), 1u);

    // Another patch edited since the menu opened.
    editor.patchNumber = 5;
    modulator.handleMenuResult(MVEModuleComponent::resetItem, context);
    EXPECT_EQ(editor.calls.size(), 1u);
    editor.patchNumber = 0;

    // Reset of a typed slot: one push setting the type to its default.
    modulator.handleMenuResult(MVEModuleComponent::resetItem, context);
    EXPECT_EQ(editor.count(RecordingEditor::Call::push), 1);
    EXPECT_EQ(editor.calls.back().transaction.payload.param.value, modulator.module()->param[0].default_value);
}

TEST_F(ViewFixture, ModuleMenuItemsFollowTheSlot)
{
    editor.wholePatch();
    const auto items = topItems;
    auto& empty = module(osc2);
    ASSERT_TRUE(empty.isEmpty());
    EXPECT_EQ(items(empty.buildModuleMenu(empty.makeMenuContext(empty.getTitlebar().isEnabled()))),
              "Copy (off), Paste (off)");
    editor.clipboard = true;
    EXPECT_EQ(items(module(osc1).buildModuleMenu(module(osc1).makeMenuContext(true))), "Copy, Paste, Reset");
    EXPECT_EQ(items(module(patchModule).buildModuleMenu(module(patchModule).makeMenuContext(true))), "Reset");

    // The velocity envelope is a value source; while disabled no mapping items are offered.
    auto& velocity = module({ general, 1 });
    EXPECT_TRUE(items(velocity.buildModuleMenu(velocity.makeMenuContext(true))).startsWith("Reset, Add mapping to..."));
    EXPECT_EQ(items(module(mod1).buildModuleMenu(module(mod1).makeMenuContext(false))), "Copy (off), Paste");

    // With every mapping slot in use there is no slot for a new mapping; "Go to..." lists them.
    for (uint8_t s = 0; s < synth_patch_mapping_count; ++s)
        synth_metapatch_slot_bytes(editor.patch.modules, { mappings, s })[0] = synth_patch_source_expression;
    EXPECT_EQ(items(velocity.buildModuleMenu(velocity.makeMenuContext(true))), "Reset, Go to...");
    EXPECT_EQ(items(module(mod1).buildModuleMenu(module(mod1).makeMenuContext(true))), "Copy, Paste, Reset, Go to...");
}

// A view wider than the four columns need shares the width out among them, and their modules
// spread their cells over it; the mapping row shows whole mappings at any width, and its scroll
// bar lies under the mappings' last row of controls.
TEST_F(ViewFixture, ExtraWidthGoesToTheColumnsAndTheMappingRowShowsWholeMappings)
{
    editor.wholePatch();
    for (int width : { 1056, 1300, 1700, 2100 }) {
        harness.window.setBounds(0, 0, width + 40, 700);
        view.setBounds(0, 0, width, 666);
        const int columnWidth = std::max(264, width / 4);
        for (uint8_t s = general; s <= mod; ++s)
            EXPECT_EQ(view.getColumn(s).getBounds(), juce::Rectangle<int>(columnWidth * s, 0, columnWidth, 440)) << width;
        EXPECT_GE(view.getColumn(mod).getRight(), width - 3) << "no dead space right of the last column";

        // Every control of the patch module sits in its cell of the module's present width.
        auto& patch = module(patchModule);
        const int cell = (patch.getWidth() - 8) / 4;
        ASSERT_FALSE(patch.getControls().empty());
        for (const auto& control : patch.getControls()) {
            const auto k = control->getParam().cell;
            EXPECT_EQ(control->getBounds(), juce::Rectangle<int>(cell * (k % 4), 58 * (k / 4) + 20, cell, 34)) << width;
        }

        auto& row = view.getColumn(mappings);
        const auto& mappingModules = row.getModules();
        const int visible = row.getViewportWidth();
        const int perPage = std::max(1, visible / 230);
        int pageWidth = 0;
        for (int i = 0; i < perPage; ++i) {
            EXPECT_GE(mappingModules[static_cast<size_t>(i)]->getWidth(), 230) << width;
            pageWidth += mappingModules[static_cast<size_t>(i)]->getWidth();
        }
        EXPECT_EQ(pageWidth, visible) << width << ": the last mapping shown is cut";
        // A wider mapping widens its source selector, keeping its right margin.
        const auto* source = mappingModules[0]->controlForParam(synth_patch_mapping_source);
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->getRight(), mappingModules[0]->getWidth() - 10) << width;
        auto& bar = row.getViewport().getHorizontalScrollBar();
        ASSERT_TRUE(bar.isVisible());
        const auto barTop = row.getLocalArea(&bar, bar.getLocalBounds()).getY();
        const auto firstMapping = row.getLocalArea(mappingModules[0].get(), mappingModules[0]->getLocalBounds());
        EXPECT_GE(barTop, firstMapping.getY() + 116) << width << ": the scroll bar covers the SCALE row";
    }
}
