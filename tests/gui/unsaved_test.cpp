// Nothing a user made is lost without a question: an import into a place that stores a patch
// asks first, the edited patch shows when it differs from the stored one, and a modified patch
// that is left is kept for recovery.
#include "tests/gui/files_fixture.h"
#include "editor/editor_editing.h"
#include "editor/editor_files.h"
#include "editor/editor_saving.h"
#include "editor/editor_undo.h"
#include "editor/editor_view_hosting.h"

#include "app/menus.h"
#include "editor/editor_view_container.h"
#include "schema/metapatch.h"
#include "views/bank_component.h"

namespace {

// Runs an editor against a simulated synthesizer and checks each user action from three sides: the
// bytes in the simulated bank, the messages sent, and what the editor reports through its title,
// bank row, undo history and drafts. The import and recovery tests restart for each table row,
// with the bank set before startReady(), so no row inherits another's state. The modified mark
// test instead walks one editor through a sequence in which each step builds on the last.
// waitFor() polls for a state that must come, while pump() gives unwanted messages time to show
// up.
[[maybe_unused]] const bool windowManagerAtoms = (ensureWindowManagerAtom(), true);

constexpr uint8_t generalSection = synth_metapatch_section_id_t::general;

// Every byte of the two records, the name field after its terminator included.
bool identicalBytes(const synth_patch_t& a, const synth_patch_t& b)
{
    // Both arguments are references, so sizeof gives the whole record, not a pointer. This is the
    // comparison for imports and undo, where the patch must come back bit for bit.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

class UnsavedFixture : public FilesFixture {
protected:
    // An edit of the general module's first parameter, announced at once.
    void edit(uint8_t value)
    {
        editor->pushTransaction(synth_patch_transaction_set_param({ generalSection, 0, 0 }, value));
        editor->editing().flush();
    }

    MVEBankComponent::Row currentRow()
    {
        // The list is looked up on every call, so no pointer to it is held between calls. Without
        // a list the caller gets a default Row instead of a null access.
        auto* list = MVETest::findChild<MVEBankComponent>(*editor);
        return list != nullptr ? list->rowAt(editor->currentPatchNumber()) : MVEBankComponent::Row {};
    }

    juce::String title() { return editor->windowTitle("Morvane Editor"); }

    // Messages sent that change or store the synthesizer's patch: pieces, names and saves.
    size_t storing()
    {
        // The counts are unsigned, so a sum of 0 proves that none of the three kinds went out.
        return countSent(synth_remote_code_chunk) + countSent(synth_remote_code_name) + countSent(synth_remote_code_save);
    }
};

TEST_F(UnsavedFixture, AnImportIntoAStoredPlaceAsksFirst)
{
    const synth_patch_t imported = named("Imported", 1);
    enum class Via { chooser, drop };
    const struct {
        const char* what;
        int place;
        Via via;
        int answer; // 1 Replace, 0 Cancel, -1 no question expected
    } rows[] = {
        { "a named place, Replace", 0, Via::chooser, 1 },
        { "a named place, Cancel", 0, Via::chooser, 0 },
        { "a dropped file into a named place, Cancel", 1, Via::drop, 0 },
        { "a dropped file into a named place, Replace", 1, Via::drop, 1 },
        { "a place with the default patch imports at once", 5, Via::chooser, -1 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        restart();
        setSimBank(sampleBank());
        // The place is selected in the simulator before the editor starts, so that the editor
        // comes up on the place the row wants to import into.
        MVESimulatedSynth::instance().withPeer([&](synth_peer& p) {
            auto& bank = p.remote().bank();
            sim_bank_select(bank, static_cast<uint8_t>(row.place));
        });
        startReady();
        // A copy taken before the import: it supplies the name the question must show, and the
        // bytes that must still be there after Cancel.
        const auto storedBefore = simBank()[static_cast<size_t>(row.place)];
        const auto file = writePatchFile(folder.getChildFile("Lead 2.morvane-patch"), imported);
        chooseFile(file);
        if (row.via == Via::chooser)
            editor->files().importToCurrentPatch();
        else
            editor->viewHosting().container().filesDropped({ file.getFullPathName() }, 10, 10);

        // Rows with answer -1 skip this block and go straight to the wait for the save.
        if (row.answer >= 0) {
            ASSERT_TRUE(waitFor([] { return MVETest::findAlertWindow("Replace patch?") != nullptr; }));
            // Places count from 0 in the code and from 1 in the text: row.place 1 is asked about
            // as "place 2".
            EXPECT_EQ(boxMessage("Replace patch?"), "Import \"Lead 2.morvane-patch\" into place " + juce::String(row.place + 1)
                                                         + ", replacing \"" + juce::String(storedBefore.name) + "\"?");
            EXPECT_EQ(storing(), 0u) << "nothing before the answer";
            ASSERT_TRUE(answer("Replace patch?", row.answer));
        }
        if (row.answer == 0) {
            // After Cancel there is no event to wait for, so time is allowed to pass; a late
            // message would then be counted below.
            pump(800);
            EXPECT_EQ(storing(), 0u) << "Cancel sends nothing";
            EXPECT_TRUE(identicalBytes(simBank()[static_cast<size_t>(row.place)], storedBefore));
            EXPECT_TRUE(editor->isReady());
            EXPECT_FALSE(editor->undoHistory().canUndo());
            continue;
        }
        // Exactly one save is required: a second one seen before the editor is ready again makes
        // the wait run out.
        ASSERT_TRUE(waitFor([&] { return countSent(synth_remote_code_save) == 1 && editor->isReady(); }, 3000));
        EXPECT_TRUE(identicalBytes(simBank()[static_cast<size_t>(row.place)], imported));
        EXPECT_TRUE(editor->undoHistory().canUndo());
    }
}

TEST_F(UnsavedFixture, TheEditedPatchShowsItsModifiedMarkUntilSavedOrReloaded)
{
    startWithBank(sampleBank());
    int titleChanges = 0;
    editor->onTitleChange = [&] { ++titleChanges; };
    const struct {
        const char* what;
        std::function<void()> action;
        const char* title;
        bool retitled; // the window hears of a new title
    } steps[] = {
        { "loaded", [] {}, "Morvane Editor - First", false },
        { "edited", [&] { edit(40); }, "Morvane Editor - First (modified)", true },
        { "saved", [&] { editor->saving().save(); }, "Morvane Editor - First", true },
        { "edited again", [&] { edit(41); }, "Morvane Editor - First (modified)", true },
        { "left", [&] { editor->bankSelectPatch(1); }, "Morvane Editor - Second", true },
        { "edited there", [&] { edit(42); }, "Morvane Editor - Second (modified)", true },
        { "undone: still not the stored patch", [&] { editor->undoHistory().undo(); }, "Morvane Editor - Second (modified)", false },
        { "reloaded by the synthesizer", [&] { sim.panelSelect(1); }, "Morvane Editor - Second", true },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        // Read before the action, because an action may announce a new title before it returns.
        const int changesBefore = titleChanges;
        step.action();
        ASSERT_TRUE(waitFor([&] { return editor->isReady() && title() == step.title; }, 3000)) << title();
        // The expected mark is derived from the title, so the row, isModified() and the title are
        // held to one expectation.
        const bool modified = juce::String(step.title).endsWith("(modified)");
        EXPECT_EQ(currentRow().modified, modified);
        EXPECT_EQ(editor->isModified(), modified);
        // Several announcements in one step count as one; a step marked false must cause none.
        EXPECT_EQ(titleChanges > changesBefore, step.retitled);
    }
    // Only the edited row carries the mark.
    auto* list = MVETest::findChild<MVEBankComponent>(*editor);
    ASSERT_NE(list, nullptr);
    // The last step left the editor on place 1, so row 0 is a different row here.
    edit(43);
    ASSERT_TRUE(waitFor([&] { return currentRow().modified; }));
    EXPECT_FALSE(list->rowAt(0).modified);
}

TEST_F(UnsavedFixture, AModifiedPatchThatIsLeftIsKeptAndRecovered)
{
    const struct {
        const char* what;
        bool asks;          // the synthesizer's "ask before discard" flag
        bool edited;
        bool panelSwitch;   // the synthesizer leaves the patch, not the editor
        bool kept;
    } rows[] = {
        { "modified, switched without a question", false, true, false, true },
        { "modified, switched by the synthesizer", false, true, true, true },
        { "unmodified", false, false, false, false },
        { "modified, discarded by answering Yes", true, true, false, false },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        restart();
        setSimBank(sampleBank());
        sim.setCurrent(1, "Second", row.asks ? synth_remote_patch_flag_ask_before_discard : 0);
        startReady();
        if (row.edited)
            edit(55);
        // Copied before the switch, since the editor's current patch is then replaced by that of
        // place 3.
        const auto left = editor->currentPatch();
        // A lower bound for the draft's time stamp, taken before the patch is left.
        const auto before = juce::Time::currentTimeMillis();
        if (row.panelSwitch)
            sim.panelSelect(3);
        else
            editor->bankSelectPatch(3);
        if (row.asks) {
            ASSERT_TRUE(answer("Discard changes?", 1));
        }
        ASSERT_TRUE(waitFor([&] { return editor->isReady() && editor->currentPatchNumber() == 3; }, 3000));
        // Without this wait, an empty list would prove nothing for the rows that expect no draft.
        ASSERT_TRUE(waitForLibrary());
        const auto kept = editor->drafts().recoverable();
        // An ASSERT, because kept[0] is read below.
        ASSERT_EQ(kept.size(), row.kept ? 1u : 0u);
        if (!row.kept)
            continue;
        EXPECT_TRUE(sameSound(kept[0].patch, left));
        EXPECT_EQ(kept[0].id % 2, 0) << "listed from the library";
        EXPECT_EQ(kept[0].place, 1);
        EXPECT_GE(kept[0].time_ms, before);

        // Recovered into the edited place: one undo step, sent, not saved.
        const auto stored = simBank();
        const auto replaced = editor->currentPatch();
        // Drops what the switch sent, so the save count below covers the recovery alone.
        clearSent();
        ASSERT_TRUE(editor->drafts().recover(kept[0].id));
        EXPECT_TRUE(sameSound(editor->currentPatch(), left));
        EXPECT_EQ(editor->currentPatchNumber(), 3);
        EXPECT_TRUE(editor->isModified());
        // The name comes with the recovered patch, not from the place: the editor is on place 3,
        // yet the title says "Second".
        EXPECT_EQ(title(), "Morvane Editor - Second (modified)");
        const std::vector<uint8_t> leftModules(left.modules, left.modules + sizeof left.modules);
        ASSERT_TRUE(waitFor([&] { return sim.patchModules() == leftModules && sim.patchName() == "Second"; }));
        pump(600);
        EXPECT_EQ(countSent(synth_remote_code_save), 0u);
        EXPECT_TRUE(differingSlots(simBank(), stored).empty()) << "nothing stored";
        editor->undoHistory().undo();
        // One undo must restore the whole record, so the recovered modules and name may not be
        // separate steps.
        EXPECT_TRUE(identicalBytes(editor->currentPatch(), replaced));
    }
}

TEST_F(UnsavedFixture, TheRecoverMenuListsTheLeftPatchesNewestFirst)
{
    startWithBank(sampleBank());
    edit(60);
    editor->bankSelectPatch(1);
    // The switch must be finished before the next edit, so that the edit lands in place 1 and not
    // in the patch being left.
    ASSERT_TRUE(waitFor([&] { return editor->isReady() && editor->currentPatchNumber() == 1; }, 3000));
    edit(61);
    editor->bankSelectPatch(41);
    ASSERT_TRUE(waitFor([&] { return editor->isReady() && editor->currentPatchNumber() == 41; }, 3000));

    ASSERT_TRUE(waitForLibrary());
    const auto left = editor->drafts().recoverable();
    ASSERT_EQ(left.size(), 2u);
    const auto menu = MVEMakeRecoverMenu(left, true);
    std::vector<std::pair<int, juce::String>> items;
    // Cutting at the last ", " removes the time: "Second, place 2, 10:20:30" becomes "Second,
    // place 2". The time is checked separately at the end.
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        items.emplace_back(it.getItem().itemID, it.getItem().text.upToLastOccurrenceOf(", ", false, false));
    // An item's id is recoverFirst plus the draft's id. Place 1 was left last, so it comes first,
    // shown as place 2.
    const std::vector<std::pair<int, juce::String>> expected {
        { MVEMenuItemID::recoverFirst + static_cast<int>(left[0].id), "Second, place 2" },
        { MVEMenuItemID::recoverFirst + static_cast<int>(left[1].id), "First, place 1" },
    };
    EXPECT_EQ(items, expected);
    // Formatted from the draft's own time stamp, so the check does not depend on the clock when
    // the menu is built.
    const auto time = juce::Time(left[0].time_ms).formatted("%H:%M:%S");
    const auto disabled = MVEMakeRecoverMenu(left, false);
    for (juce::PopupMenu::MenuItemIterator it(disabled); it.next();)
        EXPECT_FALSE(it.getItem().isEnabled) << "offered only while the editor is ready";
    juce::PopupMenu::MenuItemIterator first(menu);
    ASSERT_TRUE(first.next());
    EXPECT_TRUE(first.getItem().text.endsWith(time));
}
