#pragma once
// The editor's patch and bank files: the one file chooser at a time and what its answer must
// still find, imports and exports of patches and banks, the rename dialog, the bank file dropped
// on the editor and the patch file dragged out of it. Owned by the editor, which it calls back
// for the link's state, the patch and the bank transfers.
#include "editor/name_dialog.h"
#include "patch/patch.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class MVEEditorComponent;

class MVEEditorFiles {
public:
    explicit MVEEditorFiles(MVEEditorComponent& editor) : editor(editor) {}
    // The folder of dragged-out patch files goes with the editor.
    ~MVEEditorFiles();

    // A chooser is open, its answer not yet handled.
    bool isChoosing() const { return choosing; }
    // An exported bank waits for its file.
    bool exportedBankWaiting() const { return bankWaiting; }

    // Opens a chooser whose answer (File() when cancelled) goes to `chosen`; false, and nothing
    // opened, while another chooser is open.
    enum class Choose { open, save, folder };
    bool chooseFile(const juce::String& title, const juce::File& initial, const juce::String& patterns, Choose how,
                    std::function<void(const juce::File&)> chosen);
    // What a chooser's answer must still find: the same link and, for a choice about the current
    // patch, the same patch.
    struct ChoiceContext {
        uint32_t link, patch;
    };
    ChoiceContext choiceContext() const;
    // True when the answer of a chooser opened in `context` may act; otherwise a box says why
    // and that `nothingDone` ("nothing was imported").
    bool choiceStillApplies(ChoiceContext context, bool aboutThePatch, const juce::String& title,
                            const juce::String& nothingDone);
    // `question` under `title`, with "Replace" and "Cancel"; `action` runs on "Replace" while
    // the editor is still idle on the same link.
    void askToConfirm(const juce::String& title, const juce::String& question, std::function<void()> action);
    void showError(const juce::String& title, const juce::String& message);

    // Stands in for the file chooser when set (tests): called with the chooser's title, it returns
    // the chosen file, or File() for a cancelled choice.
    std::function<juce::File(const juce::String& title)> fileChoiceForTests;
    // When set as well, it gets the chooser's answer instead of the message loop: the test calls
    // it when the "user" answers.
    std::function<void(std::function<void()> answer)> fileAnswerForTests;

    // Patch files.
    void importToCurrentPatch();
    // Reads the patch file; when the edited place stores a patch other than the default one, the
    // import waits for the user's "Replace". False when the file is no patch file.
    bool importPatchFromFilename(const juce::String& path);
    void exportCurrentPatch();
    // The edited patch as a file in a folder of the editor's own (dragged out of the bank list);
    // "" when it cannot be written.
    juce::String exportCurrentPatchToTemporaryFile();
    void renameCurrentPatch();

    // Bank files.
    void importBank();
    // Reads a bank file and asks "Replace all 200 patches of the Morvane with "<file>"?"; the
    // import runs on "Replace". False, and nothing asked, for a file that is no bank.
    bool askToImportBank(const juce::String& path);
    // Imports the bank file at once, without a question.
    bool importBankFromFilename(const juce::String& path);
    // Asks for the file of an exported bank until it is written or the user cancels.
    void chooseExportedBankFile(juce::MemoryBlock block);

    // The bank file dropped on the editor: one ".morvane-bank" file while the editor is ready.
    bool isInterestedInFileDrag(const juce::StringArray& files);
    void fileDragEnter();
    void fileDragExit();
    void filesDropped(const juce::StringArray& files);
    // Dims the editor while a bank file is dragged over it.
    void paintDropHighlight(juce::Graphics& g);

private:
    // Asks for a file to import while idle; the import runs while the choice still applies.
    void chooseFileToImport(const juce::String& title, const juce::String& patterns, bool aboutThePatch,
                            bool (MVEEditorFiles::*import)(const juce::String& path));
    // "Import "<file>" into place n, replacing "<name>"?": "Replace" imports while the editor is
    // ready on the same place, still storing the same patch.
    void askToReplaceWithImport(const juce::String& fileName, const synth_patch_t& imported);
    // Loads the patch into the edited place and stores it there half a second later.
    void importPatchNow(const synth_patch_t& imported);

    MVEEditorComponent& editor;
    std::unique_ptr<juce::FileChooser> fileChooser;
    bool choosing = false;
    bool bankWaiting = false;
    MVENameDialog renameDialog;
    juce::File dragOutFolder; // created on first use, 0700
    bool bankDragOver = false;
};

// The patch file of one patch: its patch SysEx messages (64 bytes at most each) back to back;
// empty on failure.
std::vector<uint8_t> MVEDataFromPatch(const synth_patch_t& patch);

// Where a file chooser starts: the folder of the last file chosen (kept in the settings), else
// the documents folder.
juce::File MVEChooserStartFolder(juce::PropertiesFile* settings);

// Writes `size` bytes to `target` through a temporary file beside it, flushed to the disk and
// checked, which then replaces the target; false, the old file untouched, when any step fails.
bool MVEWriteFileSafely(const juce::File& target, const void* data, size_t size);
