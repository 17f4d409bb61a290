// The editor's patch and bank files: import and export through file choosers, safe writes, the
// rename dialog, the bank file dropped on the editor and the patch file dragged out of it.
#include "editor/editor_files.h"
#include "editor/editor_parts.h"

#include "editor/message_box.h"
#include "editor/settings.h"
#include "link/core/patch_file.h"
#include "look/colour_ids.h"
#include "patch/name_rules.h"
#include "patch/strings.h"
#include "views/patchname.h"

#include <sys/stat.h>

#include <cstdlib>

namespace {

// The largest file an import reads: a bank file is 204,800 bytes, a patch file far less.
constexpr juce::int64 importFileSizeMax = 1024 * 1024;

// What the rename dialog says about names, and what it says when nothing would be left.
juce::String renameHelp()
{
    // A space goes in after each sign, so trimEnd below has to take off the last one before the
    // full stop.
    juce::String signs;
    for (const char* sign = synth_patch_name_signs; *sign != 0; ++sign)
        signs << juce::String::charToString(static_cast<juce::juce_wchar>(*sign)) << " ";
    // fromUTF8 is needed because the degree sign is the two bytes C2 B0, while a plain literal
    // handed to juce::String has to be ASCII.
    return juce::String::fromUTF8("The Morvane keeps up to 15 characters: letters A to Z, digits, spaces, \xC2\xB0 ")
        + signs.trimEnd() + ". Accented letters become their base letter.";
}
const char* const emptyNameMessage = "The name needs at least one character the Morvane shows.";

// The rename field takes only what the synthesizer keeps: typed or pasted text is mapped to the
// characters it shows, as far as it fits in its 15 bytes with the text that stays.
class PatchNameFilter : public juce::TextEditor::InputFilter {
public:
    // The field calls this before it inserts anything, and what is returned goes in instead of the
    // typed or pasted text; an empty string inserts nothing.
    juce::String filterNewText(juce::TextEditor& field, const juce::String& newInput) override
    {
        // The new text replaces the selection, so selected bytes count as free. With 12 bytes in
        // the field and 4 of them selected, kept is 8 and 15 - 8 = 7 bytes may come in. Bytes are
        // counted, not characters: a degree sign takes two.
        const int kept = field.getText().getNumBytesAsUTF8() - field.getHighlightedText().getNumBytesAsUTF8();
        // Clamped at zero because the dialog puts the current name in before this filter is set,
        // so the field may hold more than fits; a negative room would turn into a huge size_t
        // below.
        const int room = juce::jmax(0, static_cast<int>(synth_patch_name_kept_bytes) - kept);
        char out[synth_patch_name_size];
        // One byte more than room, for the terminating zero that fromUTF8 relies on. With no room
        // left the size is 1 and nothing is inserted.
        synth_patch_name_filter(newInput.toRawUTF8(), out, static_cast<size_t>(room) + 1);
        return juce::String::fromUTF8(out);
    }
};

synth_file_time_t now()
{
    const auto t = juce::Time::getCurrentTime();
    // JUCE counts months from 0, so January needs the + 1; days of the month already start at 1.
    return { static_cast<uint16_t>(t.getYear()), static_cast<uint8_t>(t.getMonth() + 1),
             static_cast<uint8_t>(t.getDayOfMonth()), static_cast<uint8_t>(t.getHours()),
             static_cast<uint8_t>(t.getMinutes()) };
}

// Builds the name from the bank entry, not from the patch itself. The number is passed on as the
// zero-based place, unlike the dialogs, which add 1 themselves.
juce::String patchFileName(const synth_patch_metadata_t& entry, int number, bool withTime)
{
    char name[256];
    synth_patch_file_name(MVEPatchNameToString(entry.name).toRawUTF8(), static_cast<unsigned>(number), now(),
                          withTime, name, sizeof name);
    return juce::String::fromUTF8(name);
}

// Reads a whole file to import; says so when it cannot. A file too large to be a patch or a bank
// is refused before it is read.
bool loadFileToImport(const juce::String& path, juce::MemoryBlock& data)
{
    const juce::File file(path);
    if (file.getSize() > importFileSizeMax) {
        MVEShowMessageBox(MVEMessageBoxKind::problem, "Import failed", "The file is too large to be a patch or bank file.");
        return false;
    }
    if (file.loadFileAsData(data))
        return true;
    MVEShowMessageBox(MVEMessageBoxKind::problem, "Import failed", "Unable to read the file.");
    return false;
}

// Whether two bank entries show the same name and colour.
bool sameEntry(const synth_patch_metadata_t& a, const synth_patch_metadata_t& b)
{
    // The sound itself is not compared: two different patches with the same name and colour count
    // as the same entry.
    return str_compare(a.name, b.name, synth_remote_name_bytes) && a.color == b.color;
}

} // namespace

// The buffer starts at the largest size a patch file can have and is cut to the bytes written. If
// the writer returns 0 the result is empty, which the callers treat as a failure.
std::vector<uint8_t> MVEDataFromPatch(const synth_patch_t& patch)
{
    std::vector<uint8_t> data(synth_patch_file_capacity);
    data.resize(synth_patch_file_write(patch, data.data(), data.size()));
    return data;
}

juce::File MVEChooserStartFolder(juce::PropertiesFile* settings)
{
    const auto stored = settings != nullptr ? settings->getValue(MVESettingsKey::lastFileFolder) : juce::String();
    if (juce::File::isAbsolutePath(stored) && juce::File(stored).isDirectory())
        return juce::File(stored);
    return juce::File::getSpecialLocation(juce::File::userDocumentsDirectory);
}

// Writes a temporary file beside the target and then moves it over the target. When a step before
// the move fails, the old target is still whole, and the TemporaryFile removes its own file as it
// goes out of scope.
bool MVEWriteFileSafely(const juce::File& target, const void* data, size_t size)
{
    juce::TemporaryFile temporary(target);
    {
        // The inner block closes the stream before the temporary file is moved into place.
        juce::FileOutputStream out(temporary.getFile());
        if (!out.openedOk() || !out.write(data, size))
            return false;
        // The stream buffers, so a full disk may show only when the rest is flushed; the status
        // has to be read after this, not just after write.
        out.flush();
        if (out.getStatus().failed())
            return false;
    }
    return temporary.overwriteTargetFileWithTemporary();
}

MVEEditorFiles::~MVEEditorFiles()
{
    if (dragOutFolder.isDirectory())
        dragOutFolder.deleteRecursively();
}

// Choosers and messages ----------------------------------------------------------------------

bool MVEEditorFiles::chooseFile(const juce::String& title, const juce::File& initial, const juce::String& patterns,
                                    Choose how, std::function<void(const juce::File&)> chosen)
{
    // One chooser at a time: a second one would replace the first, whose answer would then
    // never come.
    if (choosing)
        return false;
    choosing = true;
    editor.commandStatusChanged();
    juce::Component::SafePointer<MVEEditorComponent> safe(&editor);
    auto answered = [safe, chosen = std::move(chosen)](const juce::File& file) {
        if (safe == nullptr)
            return;
        safe->parts->fileWork.choosing = false;
        // The next chooser starts where this one ended.
        if (file != juce::File())
            if (auto* s = safe->settings())
                s->setValue(MVESettingsKey::lastFileFolder, file.getParentDirectory().getFullPathName());
        safe->commandStatusChanged();
        chosen(file);
    };
    if (fileChoiceForTests) {
        auto answer = [answered, file = fileChoiceForTests(title)] { answered(file); };
        if (fileAnswerForTests)
            fileAnswerForTests(std::move(answer));
        else
            juce::MessageManager::callAsync(std::move(answer));
        return true;
    }
    // Without a file or folder of its own, a chooser starts where the last one ended.
    const juce::File start = initial == juce::File() ? MVEChooserStartFolder(editor.settings()) : initial;
    fileChooser = std::make_unique<juce::FileChooser>(title, start, patterns, true);
    using Browser = juce::FileBrowserComponent;
    const int flags = how == Choose::save     ? Browser::saveMode | Browser::canSelectFiles | Browser::warnAboutOverwriting
                      : how == Choose::folder ? Browser::openMode | Browser::canSelectDirectories
                                              : Browser::openMode | Browser::canSelectFiles;
    // The chooser belongs to the editor: its callback cannot outlive it.
    fileChooser->launchAsync(flags, [answered](const juce::FileChooser& chooser) { answered(chooser.getResult()); });
    return true;
}

MVEEditorFiles::ChoiceContext MVEEditorFiles::choiceContext() const
{
    return { editor.linkGeneration, editor.patchGeneration };
}

bool MVEEditorFiles::choiceStillApplies(ChoiceContext context, bool aboutThePatch, const juce::String& title,
                                            const juce::String& nothingDone)
{
    juce::String why;
    if (!editor.linkOpen || context.link != editor.linkGeneration)
        why = "The Morvane was disconnected while the file was being chosen";
    else if (aboutThePatch && context.patch != editor.patchGeneration)
        why = "The patch changed while the file was being chosen";
    else if (!editor.isReady())
        why = "The Morvane was busy when the file was chosen";
    else
        return true;
    showError(title, why + ", so " + nothingDone + ".");
    return false;
}

void MVEEditorFiles::showError(const juce::String& title, const juce::String& message)
{
    MVEShowMessageBox(MVEMessageBoxKind::problem, title, message);
}

// Patch files --------------------------------------------------------------------------------

void MVEEditorFiles::chooseFileToImport(const juce::String& title, const juce::String& patterns, bool aboutThePatch,
                                            bool (MVEEditorFiles::*import)(const juce::String& path))
{
    if (!editor.isIdle())
        return;
    juce::Component::SafePointer<MVEEditorComponent> safe(&editor);
    const auto context = choiceContext();
    chooseFile(title, {}, patterns, Choose::open, [safe, context, aboutThePatch, import](const juce::File& file) {
        if (safe != nullptr && file != juce::File()
            && safe->parts->fileWork.choiceStillApplies(context, aboutThePatch, "Import failed", "nothing was imported"))
            (safe->parts->fileWork.*import)(file.getFullPathName());
    });
}

void MVEEditorFiles::importToCurrentPatch()
{
    chooseFileToImport("Import patch", "*.morvane-patch;*.morvane-patch.syx;*.syx", true,
                       &MVEEditorFiles::importPatchFromFilename);
}

bool MVEEditorFiles::importPatchFromFilename(const juce::String& path)
{
    juce::MemoryBlock data;
    if (!editor.isReady() || !loadFileToImport(path, data))
        return false;
    synth_patch_t imported {};
    if (!synth_patch_file_read(static_cast<const uint8_t*>(data.getData()), data.getSize(), imported)) {
        showError("Import failed", "The file is not a valid patch file.");
        return false;
    }
    // The file's patch is kept in the library whether or not the user goes on with the import.
    editor.parts->patchLibrary->addFile(path.toStdString());
    // The import stores the patch: a place that holds more than the default patch is replaced
    // only when the user says so.
    if (!sameEntry(editor.bankEntries[MVEEditorComponent::savedEntry], synth_patch_metadata_default())) {
        askToReplaceWithImport(juce::File(path).getFileName(), imported);
        return true;
    }
    importPatchNow(imported);
    return true;
}

void MVEEditorFiles::askToReplaceWithImport(const juce::String& fileName, const synth_patch_t& imported)
{
    const int number = editor.patchNumber;
    const synth_patch_metadata_t stored = editor.bankEntries[MVEEditorComponent::savedEntry];
    const auto message = "Import \"" + fileName + "\" into place " + juce::String(number + 1) + ", replacing \""
                         + MVEPatchNameToString(stored.name) + "\"?";
    juce::Component::SafePointer<MVEEditorComponent> safe(&editor);
    // "Replace" answers 1 (Return), "Cancel" 0 (Escape).
    juce::AlertWindow::showAsync(juce::MessageBoxOptions()
                                     .withIconType(juce::MessageBoxIconType::QuestionIcon)
                                     .withTitle("Replace patch?")
                                     .withMessage(message)
                                     .withButton("Replace")
                                     .withButton("Cancel"),
                                 [safe, number, stored, imported](int result) {
                                     if (result != 1 || safe == nullptr || !safe->isReady() || safe->patchNumber != number)
                                         return;
                                     if (!sameEntry(safe->bankEntries[MVEEditorComponent::savedEntry], stored))
                                         return;
                                     safe->parts->fileWork.importPatchNow(imported);
                                 });
}

void MVEEditorFiles::importPatchNow(const synth_patch_t& imported)
{
    editor.undoHistory().checkpoint("Import Patch");
    editor.setEnabled(false);
    editor.parts->editingWork.dropPending();
    editor.patch = imported;
    editor.parts->editingWork.endRemoteRun();
    str_copy(editor.patch.name, editor.bankEntries[static_cast<size_t>(editor.patchNumber)].name, synth_remote_name_bytes);
    editor.editing().propagateLoaded();
    // The import is a load and a save in one.
    editor.saving().saveLoadedPatchNow();
}

void MVEEditorFiles::exportCurrentPatch()
{
    if (!editor.isIdle())
        return;
    const auto proposed = MVEChooserStartFolder(editor.settings()).getChildFile(
        patchFileName(editor.bankEntries[static_cast<size_t>(editor.patchNumber)], editor.patchNumber, false));
    juce::Component::SafePointer<MVEEditorComponent> safe(&editor);
    const auto context = choiceContext();
    chooseFile("Export patch", proposed, "*.morvane-patch", Choose::save, [safe, context](const juce::File& file) {
        if (safe == nullptr || file == juce::File()
            || !safe->parts->fileWork.choiceStillApplies(context, true, "Export failed", "nothing was exported"))
            return;
        const auto data = MVEDataFromPatch(safe->patch);
        if (data.empty() || !MVEWriteFileSafely(file, data.data(), data.size()))
            safe->parts->fileWork.showError("Export failed", "Unable to write the file.");
        else
            safe->showMessage("Patch exported to \"" + file.getFileName() + "\"");
    });
}

juce::String MVEEditorFiles::exportCurrentPatchToTemporaryFile()
{
    if (!dragOutFolder.isDirectory()) {
        // A folder only this user can enter, with a name nobody can guess beforehand.
        auto pattern = juce::File::getSpecialLocation(juce::File::tempDirectory)
                           .getChildFile("morvane-editor-XXXXXX").getFullPathName().toStdString();
        if (mkdtemp(pattern.data()) == nullptr)
            return {};
        dragOutFolder = juce::File(juce::String::fromUTF8(pattern.c_str()));
    }
    const auto file = dragOutFolder.getChildFile(
        patchFileName(editor.bankEntries[static_cast<size_t>(editor.patchNumber)], editor.patchNumber, true));
    const auto data = MVEDataFromPatch(editor.patch);
    if (data.empty() || !MVEWriteFileSafely(file, data.data(), data.size()))
        return {};
    return file.getFullPathName();
}

// Bank files ---------------------------------------------------------------------------------

void MVEEditorFiles::importBank()
{
    chooseFileToImport("Import bank", "*.morvane-bank", false, &MVEEditorFiles::askToImportBank);
}

bool MVEEditorFiles::askToImportBank(const juce::String& path)
{
    juce::MemoryBlock data;
    if (!editor.isIdle() || !loadFileToImport(path, data))
        return false;
    // Read before the question, so that a file that is no bank is refused at once; the bank read
    // is what the import sends, whatever becomes of the file meanwhile.
    struct Bank {
        synth_patch_t patches[synth_patch_bank_count];
    };
    auto bank = std::make_shared<Bank>();
    if (!synth_bank_file_read(bank->patches, static_cast<const uint8_t*>(data.getData()), data.getSize())) {
        showError("Import failed", "This file is not a valid bank file.");
        return false;
    }
    const auto question = juce::String::formatted("Replace all %u patches of the Morvane with \"",
                                                  static_cast<unsigned>(synth_patch_bank_count))
                          + juce::File(path).getFileName() + "\"?";
    askToConfirm("Replace the bank?", question, [&editor = editor, bank] {
        std::copy(std::begin(bank->patches), std::end(bank->patches), std::begin(editor.parts->bankTransfers.run().patches()));
        editor.parts->bankTransfers.importNow(false);
    });
    return true;
}

bool MVEEditorFiles::importBankFromFilename(const juce::String& path)
{
    juce::MemoryBlock data;
    if (!editor.isIdle() || !loadFileToImport(path, data))
        return false;
    if (!synth_bank_file_read(editor.parts->bankTransfers.run().patches(), static_cast<const uint8_t*>(data.getData()), data.getSize())) {
        showError("Import failed", "This file is not a valid bank file.");
        return false;
    }
    editor.parts->patchLibrary->addFile(path.toStdString());
    editor.parts->bankTransfers.importNow(false);
    return true;
}

void MVEEditorFiles::chooseExportedBankFile(juce::MemoryBlock block)
{
    // The fetched bank is kept until it is written or the user cancels: a failed write shows
    // why and asks for a file again.
    bankWaiting = true;
    juce::Component::SafePointer<MVEEditorComponent> safe(&editor);
    // A dated name in the folder of the last file chosen.
    const auto name = "Morvane bank " + juce::Time::getCurrentTime().formatted("%Y-%m-%d") + ".morvane-bank";
    const bool opened = chooseFile("Export bank", MVEChooserStartFolder(editor.settings()).getChildFile(name), "*.morvane-bank", Choose::save, [safe, block](const juce::File& file) {
        if (safe == nullptr)
            return;
        if (file != juce::File() && !MVEWriteFileSafely(file, block.getData(), block.getSize())) {
            MVEShowMessageBox(MVEMessageBoxKind::problem, "Export failed", "Unable to write the file.", nullptr,
                              [safe, block] {
                                  if (safe != nullptr)
                                      safe->parts->fileWork.chooseExportedBankFile(block);
                              });
            return;
        }
        safe->parts->fileWork.bankWaiting = false;
        safe->hideHelp();
        if (file != juce::File())
            safe->showMessage("Bank exported to \"" + file.getFileName() + "\"");
        safe->commandStatusChanged();
    });
    jassert(opened); // no other chooser can be open: every command that opens one waits for it
    juce::ignoreUnused(opened);
}

// Rename -------------------------------------------------------------------------------------

void MVEEditorFiles::renameCurrentPatch()
{
    if (!editor.isReady())
        return;
    const int number = editor.patchNumber;
    MVENameDialog::Request request;
    request.title = "Rename patch " + juce::String(number + 1);
    request.message = renameHelp();
    request.name = MVEPatchNameToString(editor.bankEntries[static_cast<size_t>(number)].name);
    request.filter = std::make_unique<PatchNameFilter>();
    // A name the synthesizer would show as nothing keeps the dialog open.
    request.accepts = [](const juce::String& text) {
        char name[synth_patch_name_size];
        return synth_patch_name_for_rename(text.toRawUTF8(), name) != 0;
    };
    request.rejection = emptyNameMessage;
    renameDialog.open(editor, std::move(request), [this, number](const juce::String& text) {
        char name[synth_patch_name_size];
        if (synth_patch_name_for_rename(text.toRawUTF8(), name) == 0 || editor.patchNumber != number
            || !editor.editing().beginLocalChange("Rename"))
            return;
        str_copy(name, editor.patch.name, synth_patch_name_size);
        str_copy(editor.patch.name, editor.bankEntries[static_cast<size_t>(number)].name, synth_remote_name_bytes);
        editor.sendRemotePatchNameUpdate();
        editor.modified = true;
        editor.repaintBankList();
        editor.commandStatusChanged();
    });
}

// Dropping a bank file -----------------------------------------------------------------------

bool MVEEditorFiles::isInterestedInFileDrag(const juce::StringArray& files)
{
    if (files.size() != 1 || !editor.isEnabled() || !editor.isIdle())
        return false;
    const auto name = files[0].toStdString();
    return synth_file_kind_of(name.data(), name.size()) == synth_file_kind::bank;
}

void MVEEditorFiles::fileDragEnter()
{
    bankDragOver = true;
    editor.showHelp("Import bank", "Release the mouse button to replace the bank of your Morvane");
    editor.repaint();
}

void MVEEditorFiles::fileDragExit()
{
    bankDragOver = false;
    editor.hideHelp();
    editor.repaint();
}

void MVEEditorFiles::filesDropped(const juce::StringArray& files)
{
    fileDragExit();
    // A dropped file replaces all 200 places: the user confirms first.
    if (files.size() == 1 && editor.isIdle())
        askToImportBank(files[0]);
}

void MVEEditorFiles::paintDropHighlight(juce::Graphics& g)
{
    if (!bankDragOver)
        return;
    g.setColour(editor.findColour(MVEColourId::backgroundColourId).withMultipliedAlpha(0.5f));
    g.fillRect(editor.getLocalBounds());
}

void MVEEditorFiles::askToConfirm(const juce::String& title, const juce::String& question,
                                      std::function<void()> action)
{
    // "Replace" (Return) acts only while the editor still exists and is idle, on the same link;
    // "Cancel" (Escape) does nothing.
    juce::Component::SafePointer<MVEEditorComponent> safe(&editor);
    const uint32_t link = editor.linkGeneration;
    juce::AlertWindow::showAsync(juce::MessageBoxOptions()
                                     .withIconType(juce::MessageBoxIconType::QuestionIcon)
                                     .withTitle(title)
                                     .withMessage(question)
                                     .withButton("Replace")
                                     .withButton("Cancel")
                                     .withAssociatedComponent(&editor),
                                 [safe, link, action = std::move(action)](int result) {
                                     if (result == 1 && safe != nullptr && safe->isIdle() && safe->linkGeneration == link)
                                         action();
                                 });
}

