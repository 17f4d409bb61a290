// The Variations window against the simulated synthesizer: a pad auditions its candidate as the
// edited patch without an undo step, Keep makes exactly one, Next, Back and Start over move
// through the generations, the morph slider's auditions are throttled, and the locks are kept in
// the settings, shown by the controls and honoured by the candidates.
#include "tests/gui/livelink_fixture.h"
#include "editor/editor_commands.h"
#include "editor/editor_library_host.h"
#include "editor/editor_undo.h"
#include "editor/editor_utilities.h"
#include "editor/editor_variations.h"
#include "editor/editor_view_hosting.h"

#include "editor/command_ids.h"
#include "editor/editor_library.h"
#include "library/identity.h"
#include "look/lookandfeel.h"
#include "link/core/remote_protocol.h"
#include "patch/locks_text.h"
#include "patch/variation.h"
#include "patch/slots.h"
#include "tests/support/seeded_patch.h"
#include "views/advanced_view.h"
#include "views/library_panel.h"
#include "views/library_results.h"
#include "views/lock_mark.h"
#include "views/module_component.h"
#include "views/param_component.h"
#include "views/variations_component.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace {

[[maybe_unused]] const bool windowManagerAtoms = (ensureWindowManagerAtom(), true);

using Section = synth_metapatch_section_id_t;

bool sameModules(const unsigned char* a, const unsigned char* b)
{
    return std::memcmp(a, b, synth_patch_module_size) == 0;
}

juce::Component* findById(juce::Component& parent, const juce::String& id)
{
    for (auto* child : parent.getChildren()) {
        if (child->getComponentID() == id)
            return child;
        if (auto* found = findById(*child, id))
            return found;
    }
    return nullptr;
}

template <typename Wanted>
Wanted* findChild(juce::Component& parent)
{
    for (auto* child : parent.getChildren()) {
        if (auto* wanted = dynamic_cast<Wanted*>(child))
            return wanted;
        if (auto* found = findChild<Wanted>(*child))
            return found;
    }
    return nullptr;
}

} // namespace

class VariationsFixture : public LinkFixture {
protected:
    // The Variations window is a window of its own: like every window of the program it draws with
    // the default look, which the program makes its own.
    void SetUp() override
    {
        juce::LookAndFeel::setDefaultLookAndFeel(look.get());
        LinkFixture::SetUp();
    }

    void TearDown() override
    {
        if (editor != nullptr)
            editor->variations().close();
        LinkFixture::TearDown();
        juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
    }

    std::unique_ptr<juce::LookAndFeel> look = MakeMVELookAndFeel({ MVEColourSchemeModeLight, MVEColourSchemeColorBlue });

    MVEVariationsComponent& openWindow()
    {
        editor->variations().show();
        auto* view = editor->variations().view();
        EXPECT_NE(view, nullptr);
        return *view;
    }

    std::vector<std::vector<uint8_t>> wholePatchesSent() { return sim.wholePatches(); }

    // The module bytes of the last whole patch, once one has gone out completely.
    bool lastWholePatchIs(const unsigned char* modules)
    {
        return waitFor([&] {
            const auto last = sim.lastWholePatch();
            return last.size() == synth_remote_whole_patch_size && sameModules(last.data() + 2, modules);
        });
    }

    bool simulatorHolds(const unsigned char* modules)
    {
        return waitFor([&] {
            const auto held = sim.patchModules();
            return sameModules(held.data(), modules);
        });
    }

    // Undo steps, counted by undoing them all.
    int undoSteps()
    {
        int steps = 0;
        while (editor->undoHistory().canUndo() && steps < 1000) {
            editor->undoHistory().undo();
            ++steps;
        }
        return steps;
    }
};

TEST_F(VariationsFixture, APadAuditionsItsCandidateWithoutAnUndoStepAndClosingBringsTheEditedPatchBack)
{
    startReady();
    const auto edited = editor->currentPatch();
    auto& view = openWindow();
    EXPECT_EQ(editor->variations().window()->getName(), "Variations");
    clearSent();

    view.clickPad(3);
    const auto candidate = view.climb().candidate(3).patch;
    ASSERT_FALSE(sameModules(candidate.modules, edited.modules));
    ASSERT_TRUE(lastWholePatchIs(candidate.modules));
    ASSERT_TRUE(simulatorHolds(candidate.modules));
    pump(300);
    // One whole patch, no read-back check that would send the edited patch over it, no save.
    EXPECT_EQ(wholePatchesSent().size(), 1u);
    EXPECT_EQ(countSent(synth_remote_code_patch), 0u);
    EXPECT_EQ(countSent(synth_remote_code_save), 0u);
    EXPECT_TRUE(sameModules(editor->currentPatch().modules, edited.modules));
    EXPECT_FALSE(editor->undoHistory().canUndo());
    EXPECT_FALSE(editor->isModified());
    EXPECT_TRUE(editor->variations().isAuditioning());
    EXPECT_EQ(view.climb().rank_of(3), 1);

    clearSent();
    editor->variations().close();
    EXPECT_EQ(editor->variations().window(), nullptr);
    ASSERT_TRUE(lastWholePatchIs(edited.modules));
    ASSERT_TRUE(simulatorHolds(edited.modules));
    EXPECT_FALSE(editor->undoHistory().canUndo());
}

TEST_F(VariationsFixture, KeepLoadsTheCandidateAsExactlyOneUndoStep)
{
    startReady();
    const auto edited = editor->currentPatch();
    auto& view = openWindow();
    view.clickPad(5);
    view.clickPad(7);
    const auto kept = view.climb().candidate(7).patch;
    ASSERT_TRUE(view.hasSomethingToKeep());
    view.keep();
    EXPECT_TRUE(sameModules(editor->currentPatch().modules, kept.modules));
    EXPECT_TRUE(editor->isModified());
    EXPECT_FALSE(editor->variations().isAuditioning());
    ASSERT_TRUE(simulatorHolds(kept.modules));

    // Closing leaves the kept patch playing.
    clearSent();
    editor->variations().close();
    pump(200);
    EXPECT_TRUE(wholePatchesSent().empty());

    EXPECT_EQ(undoSteps(), 1);
    EXPECT_TRUE(sameModules(editor->currentPatch().modules, edited.modules));
}

TEST_F(VariationsFixture, AnEditWhileAuditioningGoesToTheEditedPatch)
{
    startReady();
    auto& view = openWindow();
    view.clickPad(0);
    ASSERT_TRUE(lastWholePatchIs(view.climb().candidate(0).patch.modules));
    const uint8_t volume = static_cast<uint8_t>((editor->currentPatch().modules[3] + 7) % 100);
    editor->pushTransaction(synth_patch_transaction_set_param({ Section::general, 0, 3 }, volume));
    EXPECT_FALSE(editor->variations().isAuditioning());
    ASSERT_TRUE(simulatorHolds(editor->currentPatch().modules));
    EXPECT_EQ(editor->currentPatch().modules[3], volume);
}

TEST_F(VariationsFixture, NextBackAndStartOverMoveThroughTheGenerations)
{
    startReady();
    auto& view = openWindow();
    const auto first = view.climb().current().candidates[0].patch;
    ASSERT_EQ(view.climb().depth(), 1u);
    view.next(); // no pick: nothing bred
    EXPECT_EQ(view.climb().depth(), 1u);

    view.clickPad(2);
    view.clickPad(9);
    // Key 1 on the focused pad makes it the best pick.
    auto* pad10 = findById(view, "pad10");
    ASSERT_NE(pad10, nullptr);
    EXPECT_TRUE(pad10->keyPressed(juce::KeyPress('1', 0, '1')));
    EXPECT_EQ(view.climb().rank_of(9), 1);
    EXPECT_EQ(view.climb().rank_of(2), 2);
    const auto best = view.climb().candidate(9).patch, second = view.climb().candidate(2).patch;
    view.next();
    ASSERT_EQ(view.climb().depth(), 2u);
    ASSERT_EQ(view.climb().current().parent_count, 2);
    EXPECT_TRUE(sameModules(view.climb().current().parents[0].modules, best.modules));
    EXPECT_TRUE(sameModules(view.climb().current().parents[1].modules, second.modules));

    view.back();
    EXPECT_EQ(view.climb().depth(), 1u);
    EXPECT_TRUE(sameModules(view.climb().current().candidates[0].patch.modules, first.modules));

    // Start over breeds from the edited patch as it is now: the kept one.
    view.clickPad(4);
    view.keep();
    view.startOver();
    EXPECT_EQ(view.climb().depth(), 1u);
    EXPECT_TRUE(sameModules(view.climb().current().parents[0].modules, editor->currentPatch().modules));
}

TEST_F(VariationsFixture, TheMorphSliderAuditionsAtMostTenTimesASecondAndEndsOnItsLastPosition)
{
    startReady();
    // The edited patch differs from the place as loaded: the two ends of the morph.
    editor->utilities().randomizeCurrentPatch();
    auto& view = openWindow();
    view.showPage(MVEVariationsComponent::Page::morph);
    view.setMorphEnds(1, 0);
    pump(200);
    clearSent();
    const auto start = juce::Time::getMillisecondCounter();
    for (int i = 1; i <= 30; ++i) {
        view.setMorphPosition(i / 30.0);
        pump(10);
    }
    pump(400);
    const double seconds = (juce::Time::getMillisecondCounter() - start) / 1000.0;
    const auto whole = wholePatchesSent();
    ASSERT_FALSE(whole.empty());
    EXPECT_LE(static_cast<double>(whole.size()), 10.0 * seconds + 1.0);
    // The last one is the blend at the slider's end: B itself.
    EXPECT_TRUE(sameModules(whole.back().data() + 2, editor->currentPatch().modules));

    // Keep: one undo step over the randomize.
    view.setMorphPosition(0.25);
    pump(200);
    ASSERT_TRUE(view.hasSomethingToKeep());
    view.keep();
    EXPECT_EQ(undoSteps(), 2);
}

// The kept sound's variation appearance in the editor's library, once the library wrote it.
class VariationsLibraryFixture : public VariationsFixture {
protected:
    std::optional<morvane_library::appearance_t> variationOf(const synth_patch_t& kept)
    {
        if (!waitForLibrary())
            return std::nullopt;
        morvane_library::sound_row_t row;
        std::vector<morvane_library::appearance_row_t> seen;
        if (!reader().find(morvane_library::sound_hash(kept), row) || !reader().appearances_of(row.id, seen))
            return std::nullopt;
        for (const auto& a : seen)
            if (a.where.kind == morvane_library::appearance_kind::variation)
                return a.where;
        return std::nullopt;
    }

    // Selects the library's rows of `sounds` in the Library panel, as a click and Ctrl+clicks would.
    void selectInLibrary(std::initializer_list<const synth_patch_t*> sounds)
    {
        auto* list = findChild<MVELibraryResultsList>(editor->libraryHost().panel());
        ASSERT_NE(list, nullptr);
        bool first = true;
        for (const auto* sound : sounds) {
            morvane_library::sound_row_t row;
            ASSERT_TRUE(reader().find(morvane_library::sound_hash(*sound), row));
            const auto& ids = list->ids();
            const auto at = std::find(ids.begin(), ids.end(), row.id);
            ASSERT_NE(at, ids.end());
            list->selectRow(static_cast<int>(at - ids.begin()), false, first);
            first = false;
        }
    }
};

TEST_F(VariationsLibraryFixture, KeepStoresTheCandidatesLineageInTheLibrary)
{
    startReady();
    auto& view = openWindow();
    view.clickPad(3);
    view.next();
    // The second generation bred from one pick: pads that are mutants of it.
    const auto& generation = view.climb().current();
    ASSERT_EQ(generation.parent_count, 1);
    const auto candidate = view.climb().candidate(9);
    view.clickPad(9);
    view.keep();
    const auto kept = variationOf(candidate.patch);
    ASSERT_TRUE(kept.has_value());
    ASSERT_TRUE(kept->has_lineage);
    EXPECT_EQ(kept->operation, candidate.lineage.operation);
    EXPECT_EQ(kept->strength, candidate.lineage.amount);
    EXPECT_EQ(kept->seed, candidate.lineage.seed);
    ASSERT_EQ(kept->parent_count, 1);
    EXPECT_TRUE(kept->parents[0] == morvane_library::sound_hash(generation.parents[0]));
}

TEST_F(VariationsLibraryFixture, TheMorphTakesTheSoundsSelectedInTheLibrary)
{
    startReady();
    const synth_patch_t glass = seeded_random_patch(11, "Glass"), bow = seeded_random_patch(12, "Bow");
    for (const auto* sound : { &glass, &bow })
        editor->library().add(*sound, morvane_library::appearance_t::in_file("/sounds/x.syx", -1, 1));
    ASSERT_TRUE(waitForLibrary());
    editor->libraryHost().toggleLibrary();
    editor->libraryHost().panel().libraryChanged();
    auto& view = openWindow();
    view.showPage(MVEVariationsComponent::Page::morph);
    const auto libraryNames = [&] {
        juce::StringArray names;
        for (const auto& name : view.morphSourceNames())
            if (name.startsWith("Library: "))
                names.add(name);
        return names;
    };
    EXPECT_TRUE(libraryNames().isEmpty()) << "nothing is selected in the library";

    // The lists follow the selection while the window is open.
    selectInLibrary({ &glass });
    EXPECT_EQ(libraryNames(), juce::StringArray({ "Library: Glass" }));
    selectInLibrary({ &glass, &bow });
    const auto names = view.morphSourceNames();
    const int a = names.indexOf("Library: Glass"), b = names.indexOf("Library: Bow");
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    view.setMorphEnds(a, b);
    // A chosen end stays offered while the selection passes over it, and stays chosen.
    selectInLibrary({ &bow });
    EXPECT_TRUE(view.morphSourceNames().contains("Library: Glass"));
    selectInLibrary({ &bow, &glass });
    EXPECT_EQ(libraryNames(), juce::StringArray({ "Library: Bow", "Library: Glass" }));

    // Escape in the panel: the edited patch is back, the selection stays.
    editor->libraryHost().libraryEndAudition();
    pump(300);
    clearSent();
    view.setMorphPosition(0.25);
    pump(200);
    synth_patch_t blend;
    synth_patch_morph(glass, bow, 0.25f, blend);
    ASSERT_TRUE(lastWholePatchIs(blend.modules));
    ASSERT_TRUE(view.hasSomethingToKeep());
    view.keep();
    EXPECT_TRUE(sameModules(editor->currentPatch().modules, blend.modules));
    const auto kept = variationOf(blend);
    ASSERT_TRUE(kept.has_value());
    ASSERT_TRUE(kept->has_lineage);
    EXPECT_EQ(kept->operation, synth_patch_variation_morph);
    EXPECT_FLOAT_EQ(kept->strength, 0.25f);
    ASSERT_EQ(kept->parent_count, 2);
    EXPECT_TRUE(kept->parents[0] == morvane_library::sound_hash(glass));
    EXPECT_TRUE(kept->parents[1] == morvane_library::sound_hash(bow));
}

TEST_F(VariationsFixture, LocksAreKeptInTheSettingsShownByTheControlsAndHonoured)
{
    startReady();
    const synth_metapatch_param_coords_t generalParam { Section::general, 0, 3 };
    auto& module = editor->viewHosting().advancedView().getModule({ Section::general, 0 });
    auto* control = module.controlForParam(generalParam.param);
    ASSERT_NE(control, nullptr);

    // The control's menu ends with the tick item, unticked, and choosing it locks the parameter.
    auto menu = control->buildShownMenu();
    juce::PopupMenu::MenuItemIterator items(menu);
    const juce::PopupMenu::Item* last = nullptr;
    while (items.next())
        last = &items.getItem();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->text, MVELockForVariationsText);
    const bool lockedByDefault = editor->isLockedForVariations(generalParam);
    EXPECT_EQ(last->isTicked, lockedByDefault);
    control->handleShownMenuResult(MVELockItemId);
    EXPECT_NE(editor->isLockedForVariations(generalParam), lockedByDefault);

    // The lock mark shows at the top right of the control's face, light and dark, drawn by the
    // module over its controls so that no neighbour hides it.
    const auto face = control->faceArea() + control->getPosition();
    const juce::Point<int> mark { face.getRight() - 6, face.getY() + 7 };
    for (const auto mode : { MVEColourSchemeModeLight, MVEColourSchemeModeDark }) {
        auto lookAndFeel = MakeMVELookAndFeel({ mode, MVEColourSchemeColorBlue });
        module.setLookAndFeel(lookAndFeel.get());
        editor->setLockedForVariations(generalParam, false);
        const auto unlocked = module.createComponentSnapshot(module.getLocalBounds());
        editor->setLockedForVariations(generalParam, true);
        const auto locked = module.createComponentSnapshot(module.getLocalBounds());
        module.setLookAndFeel(nullptr);
        EXPECT_GT(std::abs(unlocked.getPixelAt(mark.x, mark.y).getPerceivedBrightness()
                           - locked.getPixelAt(mark.x, mark.y).getPerceivedBrightness()),
                  0.3f)
            << "mode " << int(mode);
        EXPECT_EQ(unlocked.getPixelAt(face.getCentreX(), face.getBottom() - 3),
                  locked.getPixelAt(face.getCentreX(), face.getBottom() - 3));
    }
    editor->setLockedForVariations(generalParam, !lockedByDefault);

    // The module title bar's menu locks the whole slot; the Variations window a whole section.
    const synth_metapatch_module_coords_t oscillator { Section::osc, 0 };
    auto& oscModule = editor->viewHosting().advancedView().getModule(oscillator);
    const auto context = oscModule.makeMenuContext(true);
    const auto moduleMenu = oscModule.buildShownModuleMenu(context);
    juce::PopupMenu::MenuItemIterator moduleItems(moduleMenu);
    last = nullptr;
    while (moduleItems.next())
        last = &moduleItems.getItem();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->text, MVELockForVariationsText);
    oscModule.handleMenuResult(MVELockItemId, context);
    EXPECT_TRUE(editor->isModuleLockedForVariations(oscillator));
    EXPECT_NE(editor->isLockedForVariations(generalParam), lockedByDefault);
    editor->variations().setVariationSectionLocked(Section::fx, true);

    // Kept in the settings and read back by the next editor.
    restart();
    startReady();
    EXPECT_NE(editor->isLockedForVariations(generalParam), lockedByDefault);
    EXPECT_TRUE(editor->isModuleLockedForVariations(oscillator));
    EXPECT_TRUE(synth_patch_locks_all_in_section(editor->variations().variationLocks(), Section::fx));
    auto& view = openWindow();
    // Honoured: every candidate keeps the locked slot and section, through two generations.
    const auto base = editor->currentPatch();
    const auto keepsLocked = [&](const synth_patch_t& p) {
        const size_t osc = static_cast<size_t>(synth_patch_slot(p.modules, Section::osc, 0) - p.modules);
        const size_t fx = static_cast<size_t>(synth_patch_slot(p.modules, Section::fx, 0) - p.modules);
        const size_t fxEnd = static_cast<size_t>(synth_patch_slot(p.modules, Section::mod, 0) - p.modules);
        return std::memcmp(p.modules + osc, base.modules + osc, synth_patch_section(Section::osc).slot_size) == 0
            && std::memcmp(p.modules + fx, base.modules + fx, fxEnd - fx) == 0;
    };
    for (int generation = 0; generation < 2; ++generation) {
        for (uint8_t i = 0; i < synth_patch_generation_size; ++i)
            EXPECT_TRUE(keepsLocked(view.climb().candidate(i).patch)) << "generation " << generation << " pad " << i;
        view.clickPad(1);
        view.next();
    }

    // A setting that cannot be read gives the default locks.
    editor->variations().close();
    shared.settings()->setValue(MVESettingsKey::variationLocks, "1:zz");
    restart();
    startReady();
    EXPECT_EQ(std::memcmp(editor->variations().variationLocks().bits, synth_patch_locks_default().bits, sizeof synth_patch_locks_t::bits), 0);
}

TEST_F(VariationsFixture, TheCommandHasItsKeyAndWaitsForTheEditor)
{
    auto& commands = shared.applicationCommandManager();
    commands.setFirstCommandTarget(&editor->commands());
    juce::ApplicationCommandInfo info(MVECommandID::variations);
    ASSERT_NE(commands.getTargetForCommand(MVECommandID::variations, info), nullptr);
    EXPECT_EQ(info.shortName, "Variations...");
    ASSERT_EQ(info.defaultKeypresses.size(), 1);
    EXPECT_EQ(info.defaultKeypresses[0],
              juce::KeyPress('h', juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier, 0));
    EXPECT_TRUE(info.flags & juce::ApplicationCommandInfo::isDisabled);
    startReady();
    commands.getTargetForCommand(MVECommandID::variations, info);
    EXPECT_FALSE(info.flags & juce::ApplicationCommandInfo::isDisabled);
    EXPECT_TRUE(editor->commands().perform(juce::ApplicationCommandTarget::InvocationInfo(MVECommandID::variations)));
    EXPECT_NE(editor->variations().view(), nullptr);
}

TEST_F(VariationsFixture, TheWindowFollowsThePatchTheEditorLoads)
{
    startReady();
    auto& view = openWindow();
    view.clickPad(2);
    ASSERT_TRUE(editor->variations().isAuditioning());
    const int from = editor->currentPatchNumber();
    editor->bankSelectPatch(from + 1);
    ASSERT_TRUE(waitFor([&] { return editor->isReady() && editor->currentPatchNumber() == from + 1; }));
    // The place switched to plays its own patch, and the climb starts from it.
    EXPECT_FALSE(editor->variations().isAuditioning());
    EXPECT_EQ(view.climb().depth(), 1u);
    EXPECT_TRUE(sameModules(view.climb().current().parents[0].modules, editor->currentPatch().modules));
    // Both places as loaded are ends a morph may use, after the edited patch.
    const auto sources = editor->variations().variationMorphSources();
    ASSERT_EQ(sources.size(), 3u);
    EXPECT_TRUE(sources[0].name.startsWith("Edited patch"));
    EXPECT_TRUE(sources[1].name.startsWith("Place " + juce::String(from + 1) + ":"));
    EXPECT_TRUE(sources[2].name.startsWith("Place " + juce::String(from + 2) + ":"));
}
