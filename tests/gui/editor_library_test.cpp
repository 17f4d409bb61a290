// The editor's patch library: what goes in by itself, a library that cannot be used, auditions
// from the Library panel, drafts, bank backups and a folder added, through the message loop
// with the simulated synthesizer.
#include "tests/gui/files_fixture.h"
#include "editor/editor_bank_transfers.h"
#include "editor/editor_editing.h"
#include "editor/editor_files.h"
#include "editor/editor_library_host.h"
#include "editor/editor_saving.h"
#include "editor/editor_status_bar.h"
#include "editor/editor_undo.h"

#include "app/menus.h"

#include "editor/editor_library.h"
#include "editor/editor_library_import.h"
#include "library/identity.h"
#include "tests/support/seeded_patch.h"
#include "views/bank_component.h"
#include "views/left_tab.h"

#include <cstring>

namespace {

// The comma expression calls ensureWindowManagerAtom() while this file's statics are initialised,
// so no test has to call it. The constant itself is true whatever the call does, and nothing reads
// it, hence maybe_unused.
[[maybe_unused]] const bool windowManagerAtoms = (ensureWindowManagerAtom(), true);

using morvane_library::appearance_kind;

// Copies the raw module bytes, so two patches with different names but the same modules compare
// equal. sizeof gives the full length because modules is an array inside the patch; it would give
// a pointer's size if the member became a pointer.
std::vector<uint8_t> modulesOf(const synth_patch_t& patch)
{
    return { patch.modules, patch.modules + sizeof patch.modules };
}

} // namespace

// Helpers for tests that act through the editor and then look in its library. Writes to the
// library are queued, so a test calls waitForLibrary() after acting and before reading through
// reader(); a read made sooner may miss rows that are still on their way.
class EditorLibraryFixture : public FilesFixture {
protected:
    // The kinds and places of the sound's appearances, newest first; empty when it is unknown.
    std::vector<std::pair<appearance_kind, int>> appearancesOf(const synth_patch_t& patch)
    {
        // The sound is looked up by its hash first, and the row found gives the id its appearances
        // are listed by. A failed read returns the same empty list as an unknown sound.
        std::vector<std::pair<appearance_kind, int>> out;
        morvane_library::sound_row_t row;
        std::vector<morvane_library::appearance_row_t> rows;
        // The order matters: row.id holds a real id only after find() has succeeded, and || skips
        // the second query when it has not.
        if (!reader().find(morvane_library::sound_hash(patch), row) || !reader().appearances_of(row.id, rows))
            return out;
        for (const auto& a : rows)
            out.emplace_back(a.where.kind, a.where.place);
        return out;
    }
    // True when some appearance has both this kind and this place, wherever it stands in the list,
    // so later appearances of the same sound do not hide it. A sound from a single patch file is
    // looked for with place -1.
    bool seen(const synth_patch_t& patch, appearance_kind kind, int place)
    {
        const auto all = appearancesOf(patch);
        return std::find(all.begin(), all.end(), std::make_pair(kind, place)) != all.end();
    }

    // Exports the bank to a file, which also keeps it as a bank backup in the library.
    bool exportBankBackup()
    {
        // The answer to the file chooser is set up before the export starts, because the export is
        // what asks for it.
        chooseFile(folder.getChildFile("Backup.morvane-bank"));
        editor->transfers().exportBank();
        // The waits run in this order and && stops at the first that times out: the transfer ends,
        // the chooser is finished with, then the library has its writes. The result is false if
        // any of them fails, so callers must check it.
        return waitForTransferEnd() && waitFor([&] { return !editor->files().isChoosing(); }) && waitForLibrary();
    }

    // A new editor on the library at `path` (not started).
    void reopenOn(const juce::File& path)
    {
        // Boxes are closed while the old editor still exists, and that editor is gone before the
        // next one is made, so two editors are not alive on the library at once. The variable is
        // set in between so that the new editor is constructed with the new path; the last
        // argument of setenv, 1, replaces a value already there.
        closeAlerts();
        editor.reset();
        setenv("MORVANE_LIBRARY", path.getFullPathName().toRawUTF8(), 1);
        editor = std::make_unique<MVEEditorComponent>(shared);
        editor->setSize(400, 300);
    }

    // The ASSERT returns from this helper only: a switch that times out marks the test as failed,
    // but the caller's next line still runs.
    void switchTo(int place)
    {
        editor->bankSelectPatch(place);
        ASSERT_TRUE(waitFor([&] { return editor->isReady() && editor->currentPatchNumber() == place; }, 3000));
    }

    // Sets byte 0 of module 0 in the general section. The flush follows at once, so that a test
    // can save, switch or audition on the next line without an edit still waiting in the editor.
    void edit(uint8_t value)
    {
        editor->pushTransaction(synth_patch_transaction_set_param({ synth_metapatch_section_id_t::general, 0, 0 }, value));
        editor->editing().flush();
    }

    // The whole patch the synthesizer holds as its edited patch is `patch`'s modules.
    bool synthEdits(const synth_patch_t& patch) { return waitFor([&] { return sim.patchModules() == modulesOf(patch); }); }
};

// Each way for a sound to get in is used once, and only then is the library asked, by hash, for
// the kind and place it should have recorded. The export and the bank import come later as steps
// of their own, since they add rows for many places.
TEST_F(EditorLibraryFixture, WhatTheEditorSeesGoesInByItself)
{
    const auto bank = sampleBank();
    startWithBank(bank);
    // Received: the patch at start and the one switched to.
    switchTo(1);
    // A confirmed save of an edit.
    edit(77);
    // auto without a reference takes a copy, so this stays the edited sound when the editor's
    // patch changes later. It is taken before the save, and the save must record exactly this
    // sound.
    const auto edited = editor->currentPatch();
    editor->saving().save();
    // isModified() turning false is the sign that the save went through; isReady() alone would not
    // tell a saved edit from an unsaved one.
    ASSERT_TRUE(waitFor([&] { return editor->isReady() && !editor->isModified(); }, 3000));
    // A patch file imported into the edited place.
    const auto imported = seeded_random_patch(7, "Imported");
    const auto file = writePatchFile(folder.getChildFile("Imported.morvane-patch"), imported);
    ASSERT_TRUE(editor->files().importPatchFromFilename(file.getFullPathName()));
    ASSERT_TRUE(answer("Replace patch?", 0)); // the file is kept even when the import is not
    ASSERT_TRUE(waitForLibrary());

    // Places count from 0 here: bank[0] is the patch at start, and the edit was saved at 1 because
    // switchTo(1) came before it. The imported patch file names no place, so its sound is kept
    // with -1 and not with the place it was offered to.
    EXPECT_TRUE(seen(bank[0], appearance_kind::received, 0));
    EXPECT_TRUE(seen(bank[1], appearance_kind::received, 1));
    EXPECT_TRUE(seen(edited, appearance_kind::saved, 1));
    EXPECT_TRUE(seen(imported, appearance_kind::file, -1));
    EXPECT_EQ(editor->library().writesFailed(), 0u);

    // A bank export: a backup of the 200 places, each patch seen as exported at its place.
    chooseFile(folder.getChildFile("Export.morvane-bank"));
    editor->transfers().exportBank();
    ASSERT_TRUE(waitForTransferEnd());
    ASSERT_TRUE(waitFor([&] { return !editor->files().isChoosing(); }));
    ASSERT_TRUE(waitForLibrary());
    const auto backups = editor->libraryHost().bankBackups();
    ASSERT_EQ(backups.size(), 1u);
    // Place 41 was not selected in this test, so its sound can have come in only through the
    // export. Place 1 must be exported with the saved edit, not with the bank[1] the simulator
    // started with.
    EXPECT_TRUE(seen(bank[41], appearance_kind::exported, 41));
    EXPECT_TRUE(seen(edited, appearance_kind::exported, 1));

    // A bank file imported: its patches are seen in the file, at their places.
    auto other = bank;
    // Only place 5 differs from the bank already exported. Its sound is new to the library, so
    // finding it there as a file appearance at 5 shows that the bank file itself was recorded.
    other[5] = seeded_random_patch(11, "From file");
    const auto bankFile = writeBankFile(folder.getChildFile("Other.morvane-bank"), other);
    ASSERT_TRUE(editor->files().importBankFromFilename(bankFile.getFullPathName()));
    ASSERT_TRUE(waitForTransferEnd());
    ASSERT_TRUE(waitForLibrary());
    EXPECT_TRUE(seen(other[5], appearance_kind::file, 5));
}

// Uses the holder directly, without an editor, in two halves: a burst that is waited for and
// counted, then a second burst that is left queued while the holder is destroyed. The file is then
// opened afresh to see what was written.
TEST_F(EditorLibraryFixture, TheHolderWritesInOrderOffTheMessageThreadAndTellsOnceForABurst)
{
    const auto path = folder.getChildFile("holder.sqlite3").getFullPathName().toStdString();
    constexpr int count = 60;
    {
        // The holder lives in a scope of its own, because the second half of the test depends on
        // its destructor running before the file is opened again.
        MVEEditorLibrary library(path);
        ASSERT_NE(library.reader(), nullptr) << library.problem();
        int told = 0;
        library.onChanged = [&] { ++told; };
        // The seeds 100 to 159 are all different and give 60 different sounds, which the count of
        // sounds below relies on. The remainder keeps places within 0 to 199; with 60 adds it does
        // not wrap yet.
        for (int i = 0; i < count; ++i)
            library.addReceived(seeded_random_patch(uint64_t(100 + i), "Burst"), i % 200);
        ASSERT_TRUE(waitFor([&] { return library.pendingWrites() == 0; }, 5000));
        // The queue can be empty before the last notice has been delivered, so the message loop
        // gets a little longer before told is read.
        pump(50);
        EXPECT_EQ(library.writesDone(), uint64_t(count));
        // With 60 adds, told may be anything from 1 to 59. The exact number depends on timing, so
        // only the two ends are checked: some notice came, and not one for each add.
        EXPECT_GE(told, 1);
        EXPECT_LT(told, count) << "adds landing together are told together";
        morvane_library::library_stats_t stats;
        ASSERT_TRUE(library.reader()->stats(stats));
        EXPECT_EQ(stats.sounds, count);

        // Adds still queued when the holder goes are written before it has gone.
        for (int i = 0; i < count; ++i)
            library.addDraft(seeded_random_patch(uint64_t(1000 + i), "Late"), 3);
    }
    // A separate library object reads the file once the holder is gone, so the drafts it finds
    // were really written and not just held in memory. All 60 have place 3 but different sounds,
    // and none may replace another.
    morvane_library::patch_library again;
    ASSERT_EQ(again.open(path).result, morvane_library::open_result::ok);
    std::vector<morvane_library::draft_t> drafts;
    ASSERT_TRUE(again.drafts(1000, drafts));
    EXPECT_EQ(drafts.size(), size_t(count));
}

// Two failures that call for different answers. A file that exists but is not a database is moved
// away and replaced, while a path where nothing can be created leaves the editor with no library
// at all. In both cases the editor must still become ready.
TEST_F(EditorLibraryFixture, ALibraryThatCannotBeUsedNeverStopsTheEditor)
{
    // A damaged file: set aside, named in a box, and a new library is used.
    const auto damaged = folder.getChildFile("damaged.sqlite3");
    // The text is 15 characters repeated 400 times, 6000 bytes in all, and does not begin with the
    // header that SQLite expects of a database file.
    damaged.replaceWithText(juce::String::repeatedString("not a database ", 400));
    reopenOn(damaged);
    setSimBank(sampleBank());
    // The box is waited for before startReady(): the damage is reported when the editor opens the
    // library, not when it connects to the synthesizer.
    ASSERT_TRUE(waitFor([&] { return MVETest::findAlertWindow("Library damaged") != nullptr; }));
    EXPECT_TRUE(boxMessage("Library damaged").contains(damaged.getFullPathName() + ".damaged"))
        << boxMessage("Library damaged");
    EXPECT_TRUE(juce::File(damaged.getFullPathName() + ".damaged").existsAsFile());
    ASSERT_TRUE(answer("Library damaged", 1));
    startReady();
    ASSERT_NE(editor->libraryHost().libraryForReading(), nullptr);
    ASSERT_TRUE(waitForLibrary());
    // sampleBank() is called again instead of being kept in a variable; this works because it
    // gives the same sounds on each call.
    EXPECT_TRUE(seen(sampleBank()[0], appearance_kind::received, 0));

    // A library that cannot be created: the panel is told why, and the drafts stay in memory.
    const auto blocker = folder.getChildFile("a file");
    // An ordinary file stands where the library's folder would have to be, so neither the folder
    // nor a database in it can be created.
    blocker.replaceWithText("in the way");
    reopenOn(blocker.getChildFile("library.sqlite3"));
    setSimBank(sampleBank());
    startReady();
    EXPECT_EQ(editor->libraryHost().libraryForReading(), nullptr);
    EXPECT_TRUE(editor->libraryHost().libraryProblem().isNotEmpty());
    // Time for a box to appear if one were coming. With nothing damaged there is nothing to set
    // aside, so the reason is given through libraryProblem() and no box opens.
    pump(100);
    EXPECT_EQ(MVETest::findAlertWindow("Library damaged"), nullptr);
    edit(42);
    // Copied before the switch, since the switch replaces the editor's patch. Leaving place 0 with
    // this unsaved edit is what makes the draft, and as it is the only edit there must be exactly
    // one.
    const auto left = editor->currentPatch();
    switchTo(2);
    const auto drafts = editor->drafts().recoverable();
    ASSERT_EQ(drafts.size(), 1u);
    EXPECT_TRUE(sameSound(drafts[0].patch, left));
    // Recovery goes by the draft's id, which must work for a draft held in memory too. It has to
    // change the patch in the editor and in the synthesizer alike, so both are checked.
    ASSERT_TRUE(editor->drafts().recover(drafts[0].id));
    EXPECT_TRUE(sameSound(editor->currentPatch(), left));
    EXPECT_TRUE(synthEdits(left));
}

// The same three auditions are ended in three ways, and each way must lead back to the patch from
// before the run. Every round therefore starts from the same state and needs no new editor.
TEST_F(EditorLibraryFixture, ARunOfAuditionsIsOneUndoStepAndALoadKeepsTheSound)
{
    startWithBank(sampleBank());
    edit(33);
    // Taken after the edit, so undo and escape must bring back an unsaved edit. Returning to the
    // patch stored at this place would lose it, and would fail here.
    const auto before = editor->currentPatch();
    const synth_patch_t sounds[] = { seeded_random_patch(1, "Glass"), seeded_random_patch(2, "Bow"),
                                     seeded_random_patch(3, "Reed") };
    enum class End { undo, escape, load };
    for (const End end : { End::undo, End::escape, End::load }) {
        SCOPED_TRACE(int(end));
        // The log is emptied for each round, so the count of saves below covers this round only.
        clearSent();
        for (const auto& sound : sounds) {
            editor->libraryHost().libraryAudition(sound);
            EXPECT_TRUE(sameSound(editor->currentPatch(), sound));
            EXPECT_TRUE(synthEdits(sound));
        }
        EXPECT_TRUE(editor->libraryHost().isAuditioning());
        EXPECT_TRUE(editor->isModified());
        // A save sent late would still show up in these 300 ms, which is why the count is taken
        // after them.
        pump(300);
        EXPECT_EQ(countSent(synth_remote_code_save), 0u) << "an audition is never saved";
        switch (end) {
        case End::undo:
            // One undo must pass over all three auditions. If each had a step of its own, this
            // would land on "Bow" and not on the edit.
            editor->undoHistory().undo();
            break;
        case End::escape:
            editor->libraryHost().libraryEndAudition();
            break;
        case End::load:
            // Loads "Bow" although "Reed" was the last one heard, so the load must put in the
            // sound it is given and not just keep the current one.
            editor->libraryHost().libraryLoad(sounds[1]);
            EXPECT_FALSE(editor->libraryHost().isAuditioning());
            EXPECT_TRUE(sameSound(editor->currentPatch(), sounds[1]));
            EXPECT_TRUE(synthEdits(sounds[1]));
            editor->undoHistory().undo(); // the load took the run's one step
            break;
        }
        EXPECT_FALSE(editor->libraryHost().isAuditioning());
        EXPECT_TRUE(sameSound(editor->currentPatch(), before));
        EXPECT_TRUE(synthEdits(before));
    }

    // An edit ends the run: the next audition starts a step of its own.
    editor->libraryHost().libraryAudition(sounds[0]);
    edit(34);
    const auto editedAudition = editor->currentPatch();
    // The edit made on "Glass" closed the first run, so this audition remembers the edited "Glass"
    // as its way back. Ending it must return there, and not to the patch from before the first
    // audition.
    editor->libraryHost().libraryAudition(sounds[2]);
    editor->libraryHost().libraryEndAudition();
    EXPECT_TRUE(sameSound(editor->currentPatch(), editedAudition));
}

// A draft is made by switching away from an unsaved edit. The test makes two different ones and
// repeats one of them, then reads them back both from this editor and from a new one on the same
// file.
TEST_F(EditorLibraryFixture, DraftsAreListedFromTheLibraryAndRecovered)
{
    startWithBank(sampleBank());
    edit(60);
    const auto first = editor->currentPatch();
    switchTo(1);
    edit(61);
    switchTo(41);
    // Going back and forth over one edit keeps it once.
    switchTo(1);
    // Coming back to place 1 loads the stored patch again, so the same value gives the very sound
    // that was already kept when the place was first left. It must not be listed a second time.
    edit(61);
    switchTo(41);
    ASSERT_TRUE(waitForLibrary());
    const auto drafts = editor->drafts().recoverable();
    ASSERT_EQ(drafts.size(), 2u);
    // Newest first: the draft left at place 1 comes before the older one from place 0.
    EXPECT_EQ(drafts[0].place, 1);
    EXPECT_EQ(drafts[1].place, 0);
    EXPECT_TRUE(sameSound(drafts[1].patch, first));
    // Drafts held by the library have even ids, so the remainder tells whether any of these was
    // kept in memory instead.
    for (const auto& d : drafts)
        EXPECT_EQ(d.id % 2, 0) << "every draft is in the library";

    // Kept across a new editor on the same library.
    reopenOn(libraryFile);
    startReady();
    const auto again = editor->drafts().recoverable();
    // The failure text includes the notice of a file set aside and the library's problem, because
    // either of them would explain a list that comes back empty.
    ASSERT_EQ(again.size(), 2u) << editor->library().setAsideNotice() << editor->libraryHost().libraryProblem() << " "
                                << libraryFile.getFullPathName();
    ASSERT_TRUE(editor->drafts().recover(again[1].id));
    EXPECT_TRUE(sameSound(editor->currentPatch(), first));
    EXPECT_TRUE(synthEdits(first));
    // Recovering a draft does not save it: the patch still counts as modified.
    EXPECT_TRUE(editor->isModified());
}

// One backup is made of the original bank, then the simulator's bank is changed without the
// editor. The comparison must find the changes without leaving anything behind, and the restore
// must undo them.
TEST_F(EditorLibraryFixture, BackupsAreComparedWithTheSynthesizerAndRestored)
{
    const auto bank = sampleBank();
    startWithBank(bank);
    editor->libraryHost().compareBankWithBackup();
    ASSERT_TRUE(answer("Compare with the Morvane", 1)) << "no backup yet: a box says so";

    ASSERT_TRUE(exportBankBackup());
    ASSERT_EQ(editor->libraryHost().bankBackups().size(), 1u);

    // The synthesizer's bank changes behind the editor's back at places 3 and 42.
    auto changed = bank;
    // Indexes count from 0 and the box counts from 1, so 2 and 41 are reported as places 3 and 42.
    changed[2] = seeded_random_patch(21, "Changed");
    changed[41] = seeded_random_patch(22, "Changed too");
    setSimBank(changed);
    int choosers = 0;
    // From here on a request for a file is counted and answered with an empty juce::File. The
    // comparison reads the bank in a transfer, as an export does, so this is what shows that it
    // asks for no file.
    editor->files().fileChoiceForTests = [&](const juce::String&) {
        ++choosers;
        return juce::File();
    };
    editor->libraryHost().compareBankWithBackup();
    ASSERT_TRUE(waitForTransferEnd());
    ASSERT_TRUE(waitFor([&] { return MVETest::findAlertWindow("Compare with the Morvane") != nullptr; }));
    EXPECT_TRUE(boxMessage("Compare with the Morvane").startsWith("Places 3 and 42 differ"))
        << boxMessage("Compare with the Morvane");
    ASSERT_TRUE(answer("Compare with the Morvane", 1));
    EXPECT_EQ(editor->libraryHost().bankBackups().size(), 1u) << "a comparison keeps no backup";
    EXPECT_EQ(choosers, 0) << "a comparison writes no file";

    // Restored through the bank import once the user says yes.
    editor->libraryHost().restoreBankBackup(editor->libraryHost().bankBackups().front().id);
    // The box is found by the start of its name, so the test does not depend on the rest of the
    // title. Leaving the modal state with 1 stands for the button that agrees.
    ASSERT_TRUE(waitFor([&] {
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* alert = dynamic_cast<juce::AlertWindow*>(desktop.getComponent(i)))
                if (alert->getName().startsWith("Restore bank")) {
                    alert->exitModalState(1);
                    return true;
                }
        return false;
    }));
    // The restore begins only after the box has closed. Without this wait, the wait for the end
    // could find no transfer running yet and pass before the restore had started.
    ASSERT_TRUE(waitFor([&] { return editor->transfers().running(); }));
    ASSERT_TRUE(waitForTransferEnd());
    // Every place is compared, not just the two that were changed, so a restore that moved or lost
    // other patches would fail too.
    EXPECT_TRUE(differingSlots(simBank(), bank).empty());
}

// The same dialog is taken through a refused name, a second request while it is open, Cancel and a
// good name. After each, the name is read again from the library, since the dialog's own text does
// not show what was kept.
TEST_F(EditorLibraryFixture, ABankBackupIsRenamedThroughItsDialog)
{
    startWithBank(sampleBank());
    ASSERT_TRUE(exportBankBackup());
    ASSERT_EQ(editor->libraryHost().bankBackups().size(), 1u);
    // A copy from before any renaming: its id is used for each request, and its name is what the
    // refused and cancelled dialogs must leave in place.
    const auto backup = editor->libraryHost().bankBackups().front();

    // Returns the open dialog, or null if none appeared. The pointer is good only while that
    // window is open, so it is fetched again after Cancel.
    const auto openDialog = [&]() -> juce::AlertWindow* {
        editor->libraryHost().renameBankBackup(backup.id);
        auto* window = MVETest::findAlertWindow("Rename bank backup");
        if (window != nullptr)
            pump(50); // the field's own pending update of its first text
        return window;
    };
    // Selecting everything first makes the new text replace the old name; inserting alone would
    // add to the prefilled text.
    const auto type = [](juce::AlertWindow& window, const juce::String& text) {
        window.getTextEditor("name")->selectAll();
        window.getTextEditor("name")->insertTextAtCaret(text);
    };

    // Prefilled with the kept name; a blank name is refused with a hint and the dialog stays.
    auto* window = openDialog();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getTextEditorContents("name"), juce::String::fromUTF8(backup.name.c_str()));
    type(*window, "   ");
    window->triggerButtonClick("Rename");
    pump(200);
    // Compares the window itself and not just its title, so closing the dialog and opening a fresh
    // one would not pass.
    EXPECT_EQ(MVETest::findAlertWindow("Rename bank backup"), window) << "still open";
    EXPECT_TRUE(window->getDescription().contains("at least one character")) << window->getDescription();
    EXPECT_EQ(editor->libraryHost().bankBackups().front().name, backup.name);

    // A second dialog is not opened over the first; Cancel renames nothing.
    editor->libraryHost().renameBankBackup(backup.id);
    EXPECT_EQ(MVETest::findAlertWindow("Rename bank backup"), window);
    type(*window, "Never kept");
    window->triggerButtonClick("Cancel");
    pump(100);
    EXPECT_EQ(MVETest::findAlertWindow("Rename bank backup"), nullptr);
    EXPECT_EQ(editor->libraryHost().bankBackups().front().name, backup.name);

    // Trimmed and kept as UTF-8; the status bar says so and the restore menu lists the new name.
    const auto renamed = juce::String::fromUTF8("Live set \xc3\xa9t\xc3\xa9");
    window = openDialog();
    ASSERT_NE(window, nullptr);
    type(*window, "  " + renamed + " ");
    window->triggerButtonClick("Rename");
    pump(200);
    EXPECT_EQ(MVETest::findAlertWindow("Rename bank backup"), nullptr);
    EXPECT_EQ(editor->libraryHost().bankBackups().front().name, renamed.toStdString());
    EXPECT_EQ(editor->status().shownTitle(), "Renamed the bank backup to \"" + renamed + "\"");
    const auto restore = MVEMakeRestoreMenu(editor->libraryHost().bankBackups(), true);
    juce::PopupMenu::MenuItemIterator items(restore);
    // The iterator stands before the first item until next() is called, so getItem() may be used
    // only after it has returned true.
    ASSERT_TRUE(items.next());
    EXPECT_TRUE(items.getItem().text.startsWith(renamed + ", ")) << items.getItem().text;
    // A menu choice comes back as a number alone, so the item's id is the menu's first id plus the
    // backup's id, and subtracting the first gives the backup. The rename menu below does the same
    // from a first id of its own.
    EXPECT_EQ(items.getItem().itemID, MVEMenuItemID::restoreFirst + int(backup.id));
    const auto rename = MVEMakeRenameBackupMenu(editor->libraryHost().bankBackups(), true);
    juce::PopupMenu::MenuItemIterator renameItems(rename);
    ASSERT_TRUE(renameItems.next());
    EXPECT_EQ(renameItems.getItem().itemID, MVEMenuItemID::renameBackupFirst + int(backup.id));
}

// Five files cover the outcomes: two new sounds, one sound met twice, one patch-like file that
// cannot be read, and one of a type that is passed over.
TEST_F(EditorLibraryFixture, AFolderIsAddedWithASummaryOfWhatCouldNotBeRead)
{
    startWithBank(sampleBank());
    const auto patches = folder.getChildFile("patches");
    // createDirectory() also makes the missing parent, so "patches" exists as well. The files in
    // "deeper" show that folders inside the chosen one are searched.
    patches.getChildFile("deeper").createDirectory();
    writePatchFile(patches.getChildFile("One.morvane-patch"), seeded_random_patch(31, "One"));
    writePatchFile(patches.getChildFile("deeper/Two.morvane-patch"), seeded_random_patch(32, "Two"));
    // Same seed as "One" but another name. It counts as already known, because a sound is
    // recognised by its content and not by its name; whichever of the two is read first, the
    // numbers stay the same.
    writePatchFile(patches.getChildFile("deeper/Again.morvane-patch"), seeded_random_patch(31, "One renamed"));
    patches.getChildFile("Broken.syx").replaceWithText("not sysex");
    patches.getChildFile("notes.txt").replaceWithText("not looked at");

    chooseFile(patches);
    ASSERT_TRUE(editor->libraryHost().canAddFolderToLibrary());
    editor->libraryHost().addFolderToLibrary();
    ASSERT_TRUE(waitFor([&] { return MVETest::findAlertWindow("Added to the library") != nullptr; }, 5000));
    const auto summary = boxMessage("Added to the library");
    // The three readable files give 2 added and 1 known, and Broken.syx is the 1 unreadable. The
    // text file is in none of the counts, and the last one is worded in the singular.
    EXPECT_TRUE(summary.startsWith("2 sounds added, 1 already known, 1 file unreadable.")) << summary;
    EXPECT_TRUE(summary.contains("Broken.syx")) << summary;
    EXPECT_FALSE(summary.contains("notes.txt")) << summary;
    ASSERT_TRUE(answer("Added to the library", 1));
    ASSERT_TRUE(waitFor([&] { return !editor->libraryHost().isAddingFolder(); }));
    EXPECT_TRUE(seen(seeded_random_patch(32, "Two"), appearance_kind::file, -1));
}

// The summary is filled in by hand, so the wording can be checked with large numbers and without a
// folder or a synthesizer.
TEST_F(EditorLibraryFixture, TheSummaryListsUnreadableFilesUpToALimit)
{
    morvane_library::import_summary_t summary;
    summary.sounds_added = 1204;
    summary.already_known = 311;
    for (int i = 0; i < 15; ++i)
        summary.unreadable.push_back({ "/p/" + std::to_string(i) + ".syx", "not a patch or bank file" });
    // With 15 unreadable files and a limit of 12, the names numbered 0 to 11 are listed and the
    // remaining 3 are only counted. The first line still gives the full 15.
    const auto text = MVELibraryFolderImport::summaryText(summary, 12);
    EXPECT_TRUE(text.startsWith("1,204 sounds added, 311 already known, 15 files unreadable.\n")) << text;
    EXPECT_TRUE(text.contains("/p/11.syx: not a patch or bank file"));
    EXPECT_FALSE(text.contains("/p/12.syx"));
    EXPECT_TRUE(text.endsWith("... and 3 more"));
}

TEST_F(EditorLibraryFixture, CancellingAFolderKeepsWhatWasCommittedAndSaysSo)
{
    startWithBank(sampleBank());
    const auto many = folder.getChildFile("many");
    many.createDirectory();
    // Enough files for the import to be still running when the progress window has been found and
    // cancelled. With few files it could finish first, and the test would have nothing to cancel.
    constexpr int files = 3000;
    for (int i = 0; i < files; ++i)
        writePatchFile(many.getChildFile(juce::String::formatted("%04d.morvane-patch", i)),
                       seeded_random_patch(uint64_t(5000 + i), "Many"));
    // The patch received at the start must be in the library before the first count. Written
    // later, it would look like one more sound added by the import.
    ASSERT_TRUE(waitForLibrary());
    morvane_library::library_stats_t before;
    ASSERT_TRUE(reader().stats(before));
    // This call is given the folder directly, so no file choice is set up for it.
    editor->libraryHost().addFolderToLibraryNow(many);
    EXPECT_FALSE(editor->libraryHost().canAddFolderToLibrary()) << "one folder at a time";
    juce::AlertWindow* progress = nullptr;
    // The predicate stores the window it finds, so the wait also delivers the pointer needed to
    // cancel.
    ASSERT_TRUE(waitFor([&] { return (progress = MVETest::findAlertWindow(MVELibraryFolderImport::windowTitle)) != nullptr; }));
    progress->exitModalState(0); // Cancel
    ASSERT_TRUE(waitFor([&] { return MVETest::findAlertWindow("Added to the library") != nullptr; }, 10000));
    const auto summary = boxMessage("Added to the library");
    EXPECT_TRUE(summary.contains("(cancelled)")) << summary;
    ASSERT_TRUE(answer("Added to the library", 1));
    ASSERT_TRUE(waitFor([&] { return !editor->libraryHost().isAddingFolder() && editor->libraryHost().canAddFolderToLibrary(); }));
    morvane_library::library_stats_t stats;
    ASSERT_TRUE(reader().stats(stats));
    // The 3000 seeds all differ, so a full import would have added 3000 sounds; fewer means that
    // the cancel took effect.
    EXPECT_LT(stats.sounds, before.sounds + files) << "stopped before the end";
    // What the summary counts as added is all there.
    const auto added = summary.upToFirstOccurrenceOf(" sound", false, false).removeCharacters(",").getLargeIntValue();
    EXPECT_EQ(stats.sounds, before.sounds + added) << summary;
}

// Checks who is visible and where after each way of changing the left column: a click, a drag over
// a tab, and the two commands behind the shortcuts.
TEST_F(EditorLibraryFixture, TheTabsSwitchTheLeftColumnAndAPatchDragOverBankShowsTheList)
{
    startWithBank(sampleBank());
    auto* list = MVETest::findChild<MVEBankComponent>(*editor);
    ASSERT_NE(list, nullptr);
    const auto listBounds = list->getBounds();
    MVELeftTab* tabs[2] {};
    // The tabs are sorted by their text: "Library" goes to index 1 and any other tab to index 0.
    // The array starts as nulls, so a missing tab is caught by the asserts below.
    for (auto* child : editor->getChildren())
        if (auto* tab = dynamic_cast<MVELeftTab*>(child))
            tabs[tab->getButtonText() == "Library" ? 1 : 0] = tab;
    ASSERT_NE(tabs[0], nullptr);
    ASSERT_NE(tabs[1], nullptr);

    // triggerClick() posts the click to the message loop instead of acting at once, so the result
    // has to be waited for.
    tabs[1]->triggerClick();
    ASSERT_TRUE(waitFor([&] { return editor->libraryHost().showsLibrary(); }));
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(editor->libraryHost().panel().isVisible());
    EXPECT_EQ(editor->libraryHost().panel().getBounds(), listBounds) << "the panel takes the list's place";
    EXPECT_TRUE(tabs[1]->getToggleState());

    // A drag of patches coming over the Bank tab shows the list, so that the drop can reach a row;
    // other drags leave the tab alone.
    struct Source : juce::Component, MVEPatchDragSource {
        std::vector<synth_patch_t> draggedPatches() const override { return {}; }
    } patchSource;
    juce::Label otherSource;
    using Details = juce::DragAndDropTarget::SourceDetails;
    EXPECT_FALSE(tabs[0]->isInterestedInDragSource(Details({}, &otherSource, {})));
    ASSERT_TRUE(tabs[0]->isInterestedInDragSource(Details({}, &patchSource, {})));
    // Called directly, so the switch has happened by the time it returns. Entering the tab is
    // enough: nothing is dropped.
    tabs[0]->itemDragEnter(Details({}, &patchSource, {}));
    EXPECT_FALSE(editor->libraryHost().showsLibrary());
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->getBounds(), listBounds);

    // Ctrl+L goes back and forth; Ctrl+F always ends on the library.
    editor->libraryHost().toggleLibrary();
    EXPECT_TRUE(editor->libraryHost().showsLibrary());
    editor->libraryHost().toggleLibrary();
    EXPECT_FALSE(editor->libraryHost().showsLibrary());
    // Called twice on purpose: the second call comes while the library is already showing, and
    // must not switch back as toggleLibrary() would.
    editor->libraryHost().findInLibrary();
    editor->libraryHost().findInLibrary();
    EXPECT_TRUE(editor->libraryHost().showsLibrary());
}
