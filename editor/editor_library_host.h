#pragma once
// The patch library in the editor: the Library panel in the left column behind its "Bank" and
// "Library" tabs, the panel's auditions and loads in the edited place, the bank backups (restore
// and compare) and adding a folder to the library. Owned by the editor, which it calls back for
// the link's state and the patch; the library holder itself (editor_library.h) stays the
// editor's, as every received, saved or exported patch goes into it.
#include "library/library.h"
#include "editor/name_dialog.h"
#include "patch/patch.h"
#include "views/left_tab.h"
#include "views/library_panel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>
#include <vector>

class MVEEditorComponent;
class MVELibraryFolderImport;

class MVEEditorLibraryHost final : public MVELibraryPanelDelegate {
public:
    explicit MVEEditorLibraryHost(MVEEditorComponent& editor);
    ~MVEEditorLibraryHost() override;

    // Makes the panel and the tabs the editor's children (in the editor's constructor, once the
    // library holder is open).
    void init();
    // A folder import is cancelled and joined, and the holder no longer calls the panel.
    void close();

    MVELibraryPanel& panel() { return *libraryView; }
    const MVELibraryPanel& panel() const { return *libraryView; }
    // The left column shows the Library tab instead of the bank list.
    bool showsLibrary() const { return libraryShown; }
    void setShowsLibrary(bool shows);
    // Ctrl+L: the Library tab and back; showing it gives its search field the keyboard.
    void toggleLibrary();
    // Ctrl+F: the Library tab with the keyboard in its search field.
    void findInLibrary();
    // The panel and the two tabs in the left column's rectangles.
    void layOut(juce::Rectangle<int> list, juce::Rectangle<int> tabs);
    // The chosen tab takes the highlight colour of the look in use.
    void lookAndFeelChanged();

    // MVELibraryPanelDelegate.
    morvane_library::patch_library* libraryForReading() override;
    juce::String libraryProblem() const override;
    void libraryAudition(const synth_patch_t& chosen) override;
    void libraryEndAudition() override;
    void libraryLoad(const synth_patch_t& chosen) override;
    // The morph's ends offer the sounds selected in the panel.
    void librarySelectionChanged() override;
    // A run of auditions is under way: its one undo step returns to the patch edited before it.
    bool isAuditioning() const { return auditioning; }
    // Another undo step, patch or link ended the run: Escape no longer returns through it.
    void forgetAudition() { auditioning = false; }

    // Bank backups, newest first (empty while the library cannot be used).
    std::vector<morvane_library::backup_t> bankBackups();
    // Asks, then imports the backup into the synthesizer through the bank import.
    void restoreBankBackup(int64_t backup);
    // A dialog prefilled with the backup's name; "Rename" with a name left after trimming renames
    // it (UTF-8) and says so in the status bar, a blank name keeps the dialog open with a hint.
    void renameBankBackup(int64_t backup);
    bool isRenamingBackup() const { return renameBackupDialog.isOpen(); }
    // Fetches the bank and lists the places that differ from the last export kept.
    void compareBankWithBackup();
    // What the finished export fetched, compared with the newest backup.
    void showBankComparison(const synth_patch_t (&bank)[synth_patch_bank_count]);

    // A folder chooser, then every patch, SysEx and bank file below the folder goes into the
    // library on a worker thread, with a progress window that can be cancelled and a summary.
    void addFolderToLibrary();
    bool canAddFolderToLibrary() const;
    bool isAddingFolder() const;
    // Starts the import of `folder` at once (the chooser's answer; tests).
    void addFolderToLibraryNow(const juce::File& folder);

private:
    void updateLeftTabs();
    void showLibraryBox(const juce::String& title, const juce::String& message);

    MVEEditorComponent& editor;
    std::unique_ptr<MVELibraryPanel> libraryView;
    MVELeftTab bankTab { "Bank" }, libraryTab { "Library" };
    bool libraryShown = false;
    bool auditioning = false; // the undo step of an audition run is pushed
    std::unique_ptr<MVELibraryFolderImport> folderImport;
    MVENameDialog renameBackupDialog;
};
