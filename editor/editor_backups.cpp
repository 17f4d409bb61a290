// The library's whole banks and folders: every bank export kept as a bank backup, restoring one
// through the bank import, comparing the synthesizer's bank with the last export, and adding a
// folder of patch files.
#include "editor/editor_library_host.h"
#include "editor/editor_parts.h"

#include "editor/editor_library_import.h"

#include <algorithm>

namespace {

// "3, 17 and 42"
juce::String placeList(const std::vector<int>& places, size_t listed)
{
    // Places count from 0 in the list and from 1 in the text, so {2, 16, 41} reads "3, 17 and 42".
    juce::StringArray numbers;
    for (size_t i = 0; i < places.size() && i < listed; ++i)
        numbers.add(juce::String(places[i] + 1));
    // With 45 places and a limit of 40, the first 40 numbers are joined by commas and "and 5 more"
    // follows.
    if (places.size() > listed)
        return numbers.joinIntoString(", ") + " and " + juce::String(int(places.size() - listed)) + " more";
    // No "and" for fewer than two numbers: one stands alone, and an empty list gives an empty
    // text.
    if (numbers.size() < 2)
        return numbers.joinIntoString({});
    // A copy, not a reference into the array, so it outlives the removal on the next line.
    const auto last = numbers[numbers.size() - 1];
    numbers.remove(numbers.size() - 1);
    return numbers.joinIntoString(", ") + " and " + last;
}

// Takes milliseconds since 1970 and shows local time to the minute, so two backups made within one
// minute show the same date.
juce::String backupDate(int64_t timeMs)
{
    return juce::Time(timeMs).formatted("%Y-%m-%d %H:%M");
}

} // namespace

// Reads the list afresh on each call. An empty result can mean no backups, no open library or a
// failed read, and callers can't tell which.
std::vector<morvane_library::backup_t> MVEEditorLibraryHost::bankBackups()
{
    std::vector<morvane_library::backup_t> backups;
    if (auto* library = editor.parts->patchLibrary->reader(); library == nullptr || !library->backups(backups))
        backups.clear();
    return backups;
}

// Restoring ----------------------------------------------------------------------------------

void MVEEditorLibraryHost::restoreBankBackup(int64_t backup)
{
    if (!editor.isIdle() || editor.parts->patchLibrary->reader() == nullptr)
        return;
    // The ID comes from a list shown earlier, so it is looked up again; a backup that has gone
    // since ends the restore without a question.
    const auto backups = bankBackups();
    const auto found = std::find_if(backups.begin(), backups.end(), [backup](const auto& b) { return b.id == backup; });
    if (found == backups.end())
        return;
    // Only the count goes through the format string. The name is appended afterwards, so a percent
    // sign in it stays plain text.
    const auto question = juce::String::formatted("Replace all %u patches of the Morvane with the bank backup \"",
                                                  static_cast<unsigned>(synth_patch_bank_count))
                          + juce::String::fromUTF8(found->name.c_str()) + "\" of " + backupDate(found->time_ms) + "?";
    // Takes the ID, not the entry found above: that one lives in a local list which is gone once
    // this method returns.
    editor.parts->fileWork.askToConfirm("Restore bank", question, [this, backup] {
        // Read when confirmed: the transfer writes exactly the bank as it was kept.
        auto* library = editor.parts->patchLibrary->reader();
        // The order of the tests matters: backup_bank writes straight into the patches of the
        // transfer's run, so it may be reached only while the editor is idle. Time has passed
        // since the check at the top, hence the second one.
        if (!editor.isIdle() || library == nullptr || !library->backup_bank(backup, editor.parts->bankTransfers.run().patches())) {
            editor.parts->fileWork.showError("Restore failed", "The bank backup could not be read from the library.");
            return;
        }
        editor.parts->bankTransfers.importNow(false);
    });
}

// Renaming ---------------------------------------------------------------------------------

namespace {

const char* const backupNameHint = "The name of the bank backup, as the library lists it.";
const char* const blankBackupNameHint = "The name needs at least one character other than spaces.";

} // namespace

// Keeps to one rename dialog at a time, then works in two steps: the current name fills the
// dialog, and the callback does the renaming with the library as it is by then.
void MVEEditorLibraryHost::renameBankBackup(int64_t backup)
{
    if (renameBackupDialog.isOpen() || editor.parts->patchLibrary->reader() == nullptr)
        return;
    const auto backups = bankBackups();
    const auto found = std::find_if(backups.begin(), backups.end(), [backup](const auto& b) { return b.id == backup; });
    if (found == backups.end())
        return;
    MVENameDialog::Request request;
    request.title = "Rename bank backup";
    request.message = backupNameHint;
    request.name = juce::String::fromUTF8(found->name.c_str());
    // A name needs something left after trimming.
    request.accepts = [](const juce::String& text) { return text.trim().isNotEmpty(); };
    request.rejection = blankBackupNameHint;
    renameBackupDialog.open(editor, std::move(request), [this, backup](const juce::String& text) {
        // The accepts test above trims a copy only, so the text is trimmed again here: "  Live set
        // " is stored as "Live set".
        const auto name = text.trim();
        auto* library = editor.parts->patchLibrary->reader();
        if (library == nullptr)
            return;
        // The backup may have gone while the dialog was open (another editor, the shell).
        const auto now = bankBackups();
        // A failed read gives an empty list and so also ends here without a message; the error
        // below is for a rename that the library refused.
        if (std::none_of(now.begin(), now.end(), [backup](const auto& b) { return b.id == backup; }))
            return;
        if (!library->rename_backup(backup, name.toStdString())) {
            editor.parts->fileWork.showError("Rename failed", "The bank backup could not be renamed in the library.");
            return;
        }
        editor.showMessage("Renamed the bank backup to \"" + name + "\"");
        editor.commandStatusChanged();
    });
}

// Comparing ----------------------------------------------------------------------------------

void MVEEditorLibraryHost::compareBankWithBackup()
{
    if (!editor.isIdle())
        return;
    // Asked before the comparison starts, so that without a kept export the user gets the hint and
    // nothing is begun.
    if (bankBackups().empty()) {
        showLibraryBox("Compare with the Morvane", "No bank export is kept in the library yet: export the bank once "
                                                   "to compare with it later.");
        return;
    }
    editor.parts->bankTransfers.compareBank();
}

// Compares the given bank with the first backup listed, which is the last export only as long as
// the library lists the newest first. The array reference fixes the bank's size at compile time.
void MVEEditorLibraryHost::showBankComparison(const synth_patch_t (&bank)[synth_patch_bank_count])
{
    const auto backups = bankBackups();
    auto* library = editor.parts->patchLibrary->reader();
    std::vector<int> places;
    // The list is read anew and may be empty by now, so that is tested before front() is used.
    if (backups.empty() || library == nullptr || !library->compare_backup(backups.front().id, bank, places)) {
        editor.parts->fileWork.showError("Compare failed", "The last bank export could not be read from the library.");
        return;
    }
    const auto since = "the bank export \"" + juce::String::fromUTF8(backups.front().name.c_str()) + "\" of "
                       + backupDate(backups.front().time_ms);
    if (places.empty()) {
        showLibraryBox("Compare with the Morvane", "The Morvane holds the same 200 patches as " + since + ".");
        return;
    }
    const auto count = juce::String(int(places.size()));
    // One differing place, index 4, reads "Place 5 differs from ... (1 of 200)". At most 40
    // numbers are listed, but the count in brackets covers them all.
    showLibraryBox("Compare with the Morvane", (places.size() == 1 ? "Place " : "Places ") + placeList(places, 40)
                                                   + (places.size() == 1 ? " differs" : " differ") + " from " + since
                                                   + " (" + count + " of 200).");
}

// Adding a folder ----------------------------------------------------------------------------

bool MVEEditorLibraryHost::isAddingFolder() const
{
    // The import object doubles as the running flag: it is made when an import begins and released
    // after its callback, so no second import can start in between.
    return folderImport != nullptr;
}

bool MVEEditorLibraryHost::canAddFolderToLibrary() const
{
    return editor.parts->patchLibrary->reader() != nullptr && !isAddingFolder() && !editor.parts->fileWork.isChoosing();
}

void MVEEditorLibraryHost::addFolderToLibrary()
{
    if (!canAddFolderToLibrary())
        return;
    // The folder is chosen later, and the editor may be closed by then. The pointer turns null in
    // that case, where a captured this would dangle.
    juce::Component::SafePointer<MVEEditorComponent> safe(&editor);
    editor.parts->fileWork.chooseFile("Add folder to library", {}, "*", MVEEditorFiles::Choose::folder, [safe](const juce::File& folder) {
        if (safe != nullptr && folder != juce::File())
            safe->parts->libraryHosting.addFolderToLibraryNow(folder);
    });
}

void MVEEditorLibraryHost::addFolderToLibraryNow(const juce::File& folder)
{
    // Tested again because things may have changed while the chooser was open. isChoosing is left
    // out, as this is called from the chooser's own callback.
    if (isAddingFolder() || editor.parts->patchLibrary->reader() == nullptr)
        return;
    juce::Component::SafePointer<MVEEditorComponent> safe(&editor);
    folderImport = std::make_unique<MVELibraryFolderImport>(
        editor.parts->patchLibrary->path(), folder.getFullPathName().toStdString(),
        [safe](const morvane_library::import_summary_t& summary) {
            // The editor can go while the import works, so the result is then dropped before any
            // part of it is touched.
            if (safe == nullptr)
                return;
            safe->parts->libraryHosting.showLibraryBox(summary.failed ? "Adding to the library failed" : "Added to the library",
                                 MVELibraryFolderImport::summaryText(summary));
            safe->parts->libraryHosting.libraryView->libraryChanged();
            // The import calls this from its own callback: it goes once the callback returned.
            juce::MessageManager::callAsync([safe] {
                // Checked a second time, since the editor can also go between posting this call
                // and its run.
                if (safe != nullptr) {
                    safe->parts->libraryHosting.folderImport.reset();
                    // Comes after the reset, so that canAddFolderToLibrary no longer sees a
                    // running import when the commands are looked at again.
                    safe->commandStatusChanged();
                }
            });
        });
    // From here on canAddFolderToLibrary answers false, as folderImport is set.
    editor.commandStatusChanged();
}
