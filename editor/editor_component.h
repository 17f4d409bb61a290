#pragma once
#include "link/core/remote_protocol.h"
#include "patch/left_patches.h"
#include "patch/module_clipboard.h"
#include "patch/patch.h"
#include "patch/transaction.h"
#include "editor/editor_parts_fwd.h"
#include "views/bank_component.h"
#include "views/interfaces.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class MVEShared;

// The editor: the live link to the synthesizer once the handshake succeeded, the live patch,
// the bank list's entries, the undo history and the views.
//
// Incoming remote messages reach it on the message thread, in arrival order, through its
// receiver (link_receiver.h); everything here runs on the message thread. Jobs of their own live
// in objects it owns (editor_*.h, held together in editor_parts.h), each with a back reference to
// it and a friend line here; the comments of their accessors name their headers.
class MVEEditorComponent : public juce::Component,
                           public MVEEditor,
                           public juce::FileDragAndDropTarget,
                           public MVEBankComponentDelegate {
public:
    static constexpr int bankSize = static_cast<int>(synth_remote_bank_count);
    static constexpr int savedEntry = bankSize; // bank entry 200: the current slot as stored

    explicit MVEEditorComponent(MVEShared& shared);
    ~MVEEditorComponent() override;

    // Called when windowTitle() may read differently: another patch, name or modified state.
    std::function<void()> onTitleChange;

    // Link ------------------------------------------------------------------------------------
    // Opening and closing the link, and its timer (editor_link.h).
    MVEEditorLink& link();
    // Quitting and disconnecting at the user's word (editor_leaving.h).
    MVEEditorLeaving& leaving();

    // Connected, the bank list and the patch received, no save pending, no bank operation.
    bool isReady() const;
    // Ready, and no file chooser open: a patch switch, a bank transfer or another chooser may
    // start.
    bool isIdle() const;
    bool isConnected() const { return linkOpen; }

    // How the editor is drawn (editor_renderer.h).
    MVEEditorRenderer& renderer();

    // Editing ---------------------------------------------------------------------------------
    // The change set on its way, focus and the patch colour (editor_editing.h).
    MVEEditorEditing& editing();
    void focusOnModule(synth_metapatch_module_coords_t coords) override;
    void pushTransaction(synth_patch_transaction_t transaction) override;
    void setTransactionCoalescence(bool coalesce) override;

    // The undo history of the edited patch (editor_undo.h).
    MVEEditorUndo& undoHistory();

    // Answers (editor_answers.cpp) --------------------------------------------------------------
    // What an action did, in the status bar's help line for a few seconds.
    void showMessage(const juce::String& text);
    // The status bar's notice while nothing more urgent is shown: "Offline" on the offline link.
    juce::String linkNotice() const;

    // The patch clipboard and the patch-wide utilities (editor_utilities.h).
    MVEEditorUtilities& utilities();

    // View settings (editor_view_settings.h).
    MVEEditorViewSettings& viewSettings();

    // Live feedback (editor_feedback.h) and the remote display it feeds.
    MVEEditorFeedback& feedback();
    MVERemoteDisplayComponent& getRemoteDisplay();

    // Patches ---------------------------------------------------------------------------------
    void bankSelectPatch(int index) override;
    void bankMovePatch(int from, int to) override;
    const synth_patch_metadata_t& bankMetadataForPatch(int index) const override;
    int bankCurrentPatchNumber() const override { return patchNumber; }
    void bankShowPopupMenuForPatch(int index, const juce::MouseEvent&) override;
    juce::String bankExportCurrentPatchToTemporaryFile() override;
    void prepareForPatchChange();

    // Patches dropped on the bank list, stored from `firstPlace` on after a question.
    void bankStorePatches(std::vector<synth_patch_t> p, int first) override;
    // Stores into bank places (editor_store.h), and the bank list's menu on a place
    // (editor_place_menu.h).
    MVEEditorStore& placeStore();
    MVEEditorPlaceMenu& placeMenu();
    // Saves into the edited place (editor_saving.h).
    MVEEditorSaving& saving();
    // What the synthesizer sends, and the requests repeated until it answers (editor_receiving.h).
    MVEEditorReceiving& receiving();

    // The read-back check of a patch sent or saved (editor_check.h).
    const MVEEditorPatchCheck& patchCheck() const;
    void sendRemotePatchNameUpdate();
    bool isModified() const { return modified; }
    bool bankCurrentPatchIsModified() const override { return modified; }
    // "<program> - <patch name>", followed by " (modified)" while the edited patch differs from
    // the stored one and by " (Offline)" on the offline link; the program's name alone before
    // the bank list arrived.
    juce::String windowTitle(const juce::String& programName) const;

    // Modified patches left without saving, and their recovery (editor_drafts.h).
    MVEEditorDrafts& drafts();

    // The patch library's holder, and the Library tab, auditions, bank backups and folder
    // imports (editor_library_host.h).
    MVEEditorLibrary& library();
    MVEEditorLibraryHost& libraryHost();

    // Patch and bank files, the rename dialog and the dropped bank file (editor_files.h).
    MVEEditorFiles& files();

    // Bank imports, resets and exports with their progress window (editor_bank_transfers.h).
    MVEEditorBankTransfers& transfers();

    // The bank file on the editor: one ".morvane-bank" file while the editor is ready.
    bool isInterestedInFileDrag(const juce::StringArray& f) override;
    void fileDragEnter(const juce::StringArray&, int, int) override;
    void fileDragExit(const juce::StringArray&) override;
    void filesDropped(const juce::StringArray& f, int, int) override;

    // The view the editor reports to (not owned; null for none).
    void setEditorView(MVEEditorView* v) { view = v; }

    // The children's layout and the views (editor_view_hosting.h).
    MVEEditorViewHosting& viewHosting();
    void resized() override;

    // The façade for the views --------------------------------------------------------------
    void showHelp(const juce::String& title, const juce::String& text) override;
    void hideHelp() override;
    synth_patch_t& currentPatch() override { return patch; }
    int currentPatchNumber() const override { return patchNumber; }
    void copyModule(synth_metapatch_module_coords_t coords) override;
    bool pasteToModule(synth_metapatch_module_coords_t coords) override;
    bool canCopyModule(synth_metapatch_module_coords_t coords) override;
    bool canPasteToModule(synth_metapatch_module_coords_t coords) override;

    // The Variations window, its auditions and the locks (editor_variations.h).
    MVEEditorVariations& variations();
    bool isLockedForVariations(synth_metapatch_param_coords_t c) const override;
    void setLockedForVariations(synth_metapatch_param_coords_t c, bool on) override;
    bool isModuleLockedForVariations(synth_metapatch_module_coords_t c) const override;
    void setModuleLockedForVariations(synth_metapatch_module_coords_t c, bool on) override;

    // The target of the editor's commands (editor_commands.h).
    MVEEditorCommands& commands();

    // The status bar: the help line, the load box and the value meters (editor_status_bar.h).
    MVEEditorStatusBar& status();
    // Shows the load of the current patch: the estimate, or the load of the last snapshot when
    // the load box shows measured values.
    void updateCPULoad();

    // The menu of the status bar's value sources (editor_source_menu.h).
    MVEEditorSourceMenu& sourceMenu();

    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics& g) override;
    // The chosen left tab takes the highlight colour of the look in use.
    void lookAndFeelChanged() override;

private:
    // Helpers ---------------------------------------------------------------------------------
    void switchToPatch(int index);
    // Tells the window and the bank list when the title reads differently.
    void updateModifiedMark();
    // What follows a setting's change where its subject lives.
    void commandStatusChanged();
    void repaintBankList();
    juce::PropertiesFile* settings() const;

    MVEShared& shared;

    // Link state
    int patchNumber = 0;
    int awaitedPlace = -1; // the place a switch made here waits for; -1: any
    synth_patch_t patch {};
    std::array<synth_patch_metadata_t, bankSize + 1> bankEntries {};
    bool linkOpen = false;
    bool bankReceived = false;
    bool patchReceived = false;
    bool modified = false;
    bool askBeforeDiscard = false;
    bool askingToDiscard = false; // the "Discard changes?" question is open
    // Counted up at every connection, and at every patch change: a chooser's answer acts only on
    // the link and patch it was asked for.
    uint32_t linkGeneration = 0;
    uint32_t patchGeneration = 0;

    synth_module_clipboard clipboard;
    MVEEditorView* view = nullptr;
    bool destroying = false;
    std::unique_ptr<synth_left_patches> leftBehind = std::make_unique<synth_left_patches>();
    juce::String shownTitle; // the window title last announced

    // The objects with a job of their own (editor_parts.h), each with a back reference to the
    // editor; built after the state above and gone before it.
    friend class MVEEditorViewSettings;
    friend class MVEEditorStore;
    friend class MVEEditorPlaceMenu;
    friend class MVEEditorUtilities;
    friend class MVEEditorReceiving;
    friend class MVEEditorHarnessReports;
    friend class MVEEditorSender;
    friend class MVEEditorPatchCheck;
    friend class MVEEditorSaving;
    friend class MVEEditorUndo;
    friend class MVEEditorLink;
    friend class MVEEditorEditing;
    friend class MVEEditorRenderer;
    friend class MVEEditorDrafts;
    friend class MVEEditorBankTransfers;
    friend class MVEEditorFiles;
    friend class MVEEditorLeaving;
    friend class MVEEditorFeedback;
    friend class MVEEditorLibraryHost;
    friend class MVEEditorVariations;
    friend class MVEEditorViewHosting;
    std::unique_ptr<MVEEditorParts> parts;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MVEEditorComponent)
};
