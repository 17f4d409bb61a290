// Patch files, the rename dialog and dragged-out patches on the real editor against the
// simulated synthesizer.
#include "tests/gui/files_fixture.h"
#include "editor/editor_files.h"
#include "editor/editor_undo.h"
#include "editor/editor_view_hosting.h"

#include "editor/editor_view_container.h"
#include "views/bank_component.h"

#include <sys/stat.h>

namespace {

// Takes patches into and out of the editor by file, by drag and by name, and compares the result
// with the simulated synthesizer's bank byte for byte. An import runs from the file through a
// question to the user into a whole patch, a name and a save; the export and the dragged-out file
// are read back and must equal the current patch. The rename test types into the dialog's field
// and follows the name into the patch, the bank list and the synthesizer. Table rows start again
// from the sample bank, so edits and names of one row do not reach the next.
[[maybe_unused]] const bool windowManagerAtoms = (ensureWindowManagerAtom(), true);

std::vector<uint8_t> fileOf(const synth_patch_t& patch)
{
    std::vector<uint8_t> data(synth_patch_file_capacity);
    // The writer needs room for the largest file and returns the length it used; the resize cuts
    // off the unused tail, which would otherwise count as file content.
    data.resize(synth_patch_file_write(patch, data.data(), data.size()));
    return data;
}

// Every byte of the two records, the name field after its terminator included.
bool identicalBytes(const synth_patch_t& a, const synth_patch_t& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

TEST_F(FilesFixture, ImportingAPatchFile)
{
    const synth_patch_t first = named("Imported", 1);
    const synth_patch_t second = named("Second");
    // The block alone, without what the file writer puts around it: the import has to accept this
    // form too.
    std::vector<uint8_t> block(synth_patch_block_size);
    synth_patch_write(first, block.data());
    // Two complete files back to back. The import must take the first and ignore the second, which
    // the final comparison with the first patch checks.
    auto two = fileOf(first);
    const auto more = fileOf(second);
    two.insert(two.end(), more.begin(), more.end());
    // Handles each 0xF0 as the start of a message and keeps just the lowest bit of the byte six
    // places on: 0x02 becomes 0x00, 0x03 becomes 0x01. The index stays in range as long as at
    // least six bytes follow each 0xF0.
    auto unflagged = fileOf(first);
    for (size_t i = 0; i < unflagged.size(); ++i)
        if (unflagged[i] == 0xF0)
            unflagged[i + 6] &= 0x01;
    // The start of a valid block, so the refusal has to come from the missing rest and not from
    // wrong content at the front.
    const std::vector<uint8_t> short1000(block.begin(), block.begin() + 1000);
    const std::vector<uint8_t> garbage(3000, 0x42);
    // A valid patch followed by padding beyond 1 MB: refused for its size alone.
    auto oversized = fileOf(first);
    oversized.resize(1024 * 1024 + 1, 0);

    // A null error marks a row that must succeed; the others name the exact text of the failure
    // box.
    const struct {
        const char* what;
        const std::vector<uint8_t>* data; // null: no such file
        const char* error;
    } rows[] = {
        { "bare block", &block, nullptr },
        { "two patches", &two, nullptr },
        { "last flags 0x00", &unflagged, nullptr },
        { "1000 bytes", &short1000, "The file is not a valid patch file." },
        { "garbage", &garbage, "The file is not a valid patch file." },
        { "over 1 MB", &oversized, "The file is too large to be a patch or bank file." },
        { "unreadable", nullptr, "Unable to read the file." },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        startWithBank(sampleBank());
        // A fresh name for each row, so the row without data points at a path where nothing exists
        // instead of at an earlier row's file.
        const auto file = folder.getNonexistentChildFile("in", ".morvane-patch");
        if (row.data != nullptr) {
            ASSERT_TRUE(file.replaceWithData(row.data->data(), row.data->size()));
        }
        // An edit not yet stored: the import clears the modified state only once it is saved.
        editor->pushTransaction(synth_patch_transaction_set_param({ 1, 0, 1 }, 3));
        ASSERT_TRUE(waitFor([&] { return editor->isModified(); }));
        // Drops the parameter edit above from the log, leaving only the traffic of the import to
        // be counted and timed.
        clearSent();

        // The result says whether the file was accepted, not that the patch is replaced: a valid
        // file returns true here while the question is still to be answered.
        const bool ok = editor->files().importPatchFromFilename(file.getFullPathName());
        EXPECT_EQ(ok, row.error == nullptr);
        if (row.error != nullptr) {
            ASSERT_TRUE(waitFor([] { return MVETest::findAlertWindow("Import failed") != nullptr; }));
            EXPECT_EQ(boxMessage("Import failed"), row.error);
            // A refused file leaves no trace: no piece goes out and the editor stays ready for
            // work.
            EXPECT_EQ(countSent(synth_remote_code_chunk), 0u);
            EXPECT_TRUE(editor->isReady());
            closeAlerts();
            continue;
        }
        ASSERT_TRUE(answer("Replace patch?", 1)) << "the place stores a patch: asked first";
        EXPECT_FALSE(editor->isReady()) << "waits for the save from the start";
        // The modified state must outlast the answer to the question. It clears once the save is
        // through, so a lost save would still be visible to the user.
        EXPECT_TRUE(editor->isModified());
        ASSERT_TRUE(waitFor([&] { return editor->isReady(); }, 3000));
        EXPECT_FALSE(editor->isModified());
        // 0x89 clean, the name, then the save at once.
        const auto whole = sim.lastWholePatch();
        ASSERT_FALSE(whole.empty());
        EXPECT_EQ(whole[1], 1);
        // The order is read from send times: last piece, then name, then save. Equal times are
        // accepted, since two messages can go out within the same tick of the clock.
        const auto pieces = sentTimes(synth_remote_code_chunk);
        const auto names = sentTimes(synth_remote_code_name);
        const auto saves = sentTimes(synth_remote_code_save);
        ASSERT_FALSE(pieces.empty());
        ASSERT_EQ(names.size(), 1u);
        ASSERT_EQ(saves.size(), 1u);
        EXPECT_GE(names[0], pieces.back()) << "the name follows the whole patch";
        EXPECT_GE(saves[0], names[0]) << "the save follows the name";
        EXPECT_LT(saves[0] - pieces.back(), 50) << "at once: a switch in a delay would lose the import";
        EXPECT_EQ(sim.storedName(0), "Imported");
        // Compares what the synthesizer has stored, not what the editor shows, so the name and the
        // save must both have arrived.
        EXPECT_TRUE(identicalBytes(simBank()[0], first));
        EXPECT_TRUE(editor->undoHistory().canUndo());
    }
}

TEST_F(FilesFixture, ExportingAndDraggingThePatchOutAndBackIn)
{
    startWithBank(sampleBank());
    const auto file = folder.getChildFile("First.morvane-patch");
    // The text is 13 bytes long, which is what the wait below relies on: any other size means the
    // export has replaced the old file.
    ASSERT_TRUE(file.replaceWithText("an older file"));
    // The choice is prepared before the export starts, because the export asks for its file on its
    // own.
    chooseFile(file);
    editor->files().exportCurrentPatch();
    ASSERT_TRUE(waitFor([&] { return file.getSize() != 13; }));
    juce::MemoryBlock data;
    ASSERT_TRUE(file.loadFileAsData(data));
    synth_patch_t read {};
    ASSERT_TRUE(synth_patch_file_read(static_cast<const uint8_t*>(data.getData()), data.getSize(), read));
    EXPECT_TRUE(identicalBytes(read, editor->currentPatch()));

    // The edited place's row dragged out of the bank list: the file, as a URL.
    auto* list = MVETest::findChild<MVEBankComponent>(*editor);
    ASSERT_NE(list, nullptr);
    juce::StringArray files;
    bool canMove = false;
    // Builds by hand what a drag from the list would carry, the place number as description and
    // the list as source, so no real mouse drag is needed.
    const juce::DragAndDropTarget::SourceDetails details(juce::var(editor->currentPatchNumber()), list, {});
    ASSERT_TRUE(list->shouldDropFilesWhenDraggedExternally(details, files, canMove));
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files[0].startsWith("file:///"));
    // The list hands out a URL, not a path, so it is converted back before the file can be looked
    // up.
    const juce::File dragged = juce::URL(files[0]).getLocalFile();
    ASSERT_TRUE(dragged.existsAsFile());
    EXPECT_TRUE(dragged.getFileName().startsWith("First-"));
    EXPECT_TRUE(dragged.getFileName().endsWith(".morvane-patch"));
    struct stat info {};
    ASSERT_EQ(stat(dragged.getParentDirectory().getFullPathName().toRawUTF8(), &info), 0);
    // The mask removes the file type bits that st_mode also holds. 0700 leaves the folder to its
    // owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // Makes the current patch differ from the exported one; without this edit the comparison after
    // the drop would hold even if nothing were imported.
    editor->pushTransaction(synth_patch_transaction_set_param({ 1, 0, 1 }, 3));
    ASSERT_TRUE(waitFor([&] { return editor->isModified(); }));
    // Dropped back on the editor's view, which takes one patch file: it reimports equal.
    auto& view = editor->viewHosting().container();
    const juce::StringArray drop { dragged.getFullPathName() };
    // Two paths are refused even though each is acceptable alone, and so is the name of a bank
    // file.
    EXPECT_FALSE(view.isInterestedInFileDrag({ drop[0], drop[0] }));
    EXPECT_FALSE(view.isInterestedInFileDrag({ folder.getChildFile("a.morvane-bank").getFullPathName() }));
    ASSERT_TRUE(view.isInterestedInFileDrag(drop));
    view.filesDropped(drop, 10, 10);
    ASSERT_TRUE(answer("Replace patch?", 1));
    // Checked with no wait in between: the editor's own patch changes with the answer, while
    // sending and saving follow later.
    EXPECT_TRUE(identicalBytes(editor->currentPatch(), read)) << "reimports equal";

    // Remembered before the editor goes. The reset also ends the life of the list and the view
    // found above, so neither may be used after it.
    const auto draggedFolder = dragged.getParentDirectory();
    editor.reset();
    EXPECT_FALSE(draggedFolder.exists()) << "gone with the editor";
}

TEST_F(FilesFixture, RenamingThroughTheDialog)
{
    // The rows at the cut show that the limit of 15 counts UTF-8 bytes. The degree sign takes two:
    // after 14 letters it would make 16 and is dropped, after 13 it makes exactly 15 and stays.
    // Leading and trailing spaces remain in the field and go when the name is accepted.
    const struct {
        const char* what;
        const char* typed;    // as typed into the field
        const char* shown;    // what the field then holds
        const char* expected; // null: refused, the dialog stays open and says why
    } rows[] = {
        { "18 characters keep 15", "ABCDEFGHIJKLMNOPQR", "ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO" },
        { "a degree sign at the cut is not taken", "ABCDEFGHIJKLMN\xC2\xB0", "ABCDEFGHIJKLMN", "ABCDEFGHIJKLMN" },
        { "a degree sign that fits", "ABCDEFGHIJKLM\xC2\xB0", "ABCDEFGHIJKLM\xC2\xB0", "ABCDEFGHIJKLM\xC2\xB0" },
        { "characters it does not show are not taken", "Bass~<2>", "Bass2", "Bass2" },
        { "accented letters become base letters", "Caf\xC3\xA9 No\xC3\xABl", "Cafe Noel", "Cafe Noel" },
        { "one character", "X", "X", "X" },
        { "spaces at the ends are trimmed", "  Pad  ", "  Pad  ", "Pad" },
        { "spaces only", "   ", "   ", nullptr },
        { "nothing it shows", "\xE6\x97\xA5\xE6\x9C\xAC", "", nullptr },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        startWithBank(sampleBank());
        // A run of edits from the synthesizer's panel before: the rename is an undo step of its own.
        sim.panelEdit(0, 3, { 40 });
        ASSERT_TRUE(waitFor([&] { return editor->currentPatch().modules[3] == 40; }));
        editor->files().renameCurrentPatch();
        // The title counts places from 1, while the bank metadata and the simulator count from 0,
        // so "patch 1" is index 0 below.
        auto* window = MVETest::findAlertWindow("Rename patch 1");
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->getDescription().contains("up to 15 characters: letters A to Z")) << "says which characters it takes";
        auto* field = window->getTextEditor("name");
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->getText(), "First");
        pump(50); // the field's own pending update of its first text
        // With the old name selected, the insertion replaces "First" instead of adding to it.
        field->selectAll();
        // Inserting at the caret passes through the field's input filter as typing does, which
        // setText would not. fromUTF8 is needed because the plain constructor expects ASCII.
        field->insertTextAtCaret(juce::String::fromUTF8(row.typed));
        EXPECT_EQ(field->getText(), juce::String::fromUTF8(row.shown));
        clearSent();
        window->triggerButtonClick("Rename");
        // A fixed time instead of a condition, because in the refused rows there is no change to
        // wait for.
        pump(200);
        if (row.expected == nullptr) {
            // Comparing the pointer shows it is the same dialog, not a new one opened after the
            // refusal.
            EXPECT_EQ(MVETest::findAlertWindow("Rename patch 1"), window) << "still open";
            EXPECT_TRUE(window->getDescription().contains("The name needs at least one character the Morvane shows."));
            EXPECT_EQ(countSent(synth_remote_code_name), 0u);
            window->triggerButtonClick("Cancel");
            pump(100);
            EXPECT_EQ(MVETest::findAlertWindow("Rename patch 1"), nullptr);
            EXPECT_EQ(countSent(synth_remote_code_name), 0u);
            EXPECT_STREQ(editor->bankMetadataForPatch(0).name, "First");
            continue;
        }
        EXPECT_EQ(MVETest::findAlertWindow("Rename patch 1"), nullptr);
        EXPECT_STREQ(editor->currentPatch().name, row.expected);
        // The name has to arrive in three places: the current patch, the bank list and the
        // synthesizer. The patch still counts as modified, since a rename alone stores nothing.
        EXPECT_STREQ(editor->bankMetadataForPatch(0).name, row.expected);
        EXPECT_EQ(sim.patchName(), row.expected);
        EXPECT_TRUE(editor->isModified());
        // The next panel edit is a step of its own: one undo leaves the new name.
        sim.panelEdit(0, 3, { 41 });
        ASSERT_TRUE(waitFor([&] { return editor->currentPatch().modules[3] == 41; }));
        // The history holds three steps: byte 3 to 40, the name, byte 3 to 41. The first undo
        // returns 41 to 40 and keeps the name, the second restores "First" and keeps 40. Had the
        // rename joined either panel edit, one of these pairs would be wrong.
        editor->undoHistory().undo();
        EXPECT_STREQ(editor->currentPatch().name, row.expected);
        EXPECT_EQ(editor->currentPatch().modules[3], 40);
        editor->undoHistory().undo();
        EXPECT_STREQ(editor->currentPatch().name, "First");
        EXPECT_EQ(editor->currentPatch().modules[3], 40);
    }

    // A switch while the dialog is open: the name is not taken for the other patch.
    startWithBank(sampleBank());
    editor->files().renameCurrentPatch();
    auto* window = MVETest::findAlertWindow("Rename patch 1");
    ASSERT_NE(window, nullptr);
    pump(50);
    window->getTextEditor("name")->selectAll();
    window->getTextEditor("name")->insertTextAtCaret("Renamed");
    sim.panelSelect(1);
    // The dialog must outlive the switch, since the button of this same window is pressed
    // afterwards.
    ASSERT_TRUE(waitFor([&] { return editor->currentPatchNumber() == 1 && editor->isReady(); }, 4000));
    // Clears what the switch itself sent, so a name message counted below can come only from the
    // dialog.
    clearSent();
    window->triggerButtonClick("Rename");
    pump(200);
    EXPECT_EQ(countSent(synth_remote_code_name), 0u);
    EXPECT_STREQ(editor->bankMetadataForPatch(0).name, "First");
    // Both places are checked: the late answer may rename neither the patch the dialog was opened
    // for nor the one now shown.
    EXPECT_STREQ(editor->bankMetadataForPatch(1).name, "Second");
}
