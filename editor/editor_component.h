#pragma once
#include "link/core/bank_transfer.h"
#include "link/core/chop.h"
#include "link/core/chop_pacing.h"
#include "link/core/patch_check.h"
#include "link/core/fifo.h"
#include "link/core/snapshot.h"
#include "link/core/remote_protocol.h"
#include "link/core/sysex8_envelope.h"
#include "link/core/undo_history.h"
#include "app/settings.h"
#include "link/midi_ports.h"
#include "look/renderer.h"
#include "patch/left_patches.h"
#include "patch/patch.h"
#include "patch/transaction.h"
#include "editor/editor.h"
#include "editor/timer.h"
#include "views/presenter_view.h"
#include "views/bank_component.h"
#include "views/meters.h"
#include "views/status_bar.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_opengl/juce_opengl.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class MVEShared;
class MVEAdvancedViewComponent;
class MVEMenuGuard;

// The editor: the live link to the synthesizer once the handshake succeeded, the live patch,
// the bank list's entries, the undo history and the views.
//
// Incoming remote messages are decoded on the MIDI input thread into packets and queued; the
// message thread pops and handles them in arrival order. Everything else runs on the message
// thread.
class MVEEditorComponent : public juce::Component,
                           public juce::ApplicationCommandTarget,
                           public MVEEditor,
                           public juce::FileDragAndDropTarget,
                           public MVEBankComponentDelegate,
                           private juce::Timer,
                           private juce::AsyncUpdater,
                           private juce::MidiInputCallback {
public:
    // One decoded remote message.
    struct packet_t {
        uint8_t data[sysex8_envelope_payload_max];
        uint64_t size;
    };

    static constexpr int bankSize = static_cast<int>(synth_remote_bank_count);
    static constexpr int savedEntry = bankSize; // bank entry 200: the current slot as stored
    static constexpr size_t undoPlaces = 512;

    explicit MVEEditorComponent(MVEShared& shared);
    ~MVEEditorComponent() override;

    // Called with no arguments when the link is gone or the user disconnected.
    std::function<void()> onDisconnect;
    // Called when windowTitle() may read differently: another patch, name or modified state.
    std::function<void()> onTitleChange;

    // Link ------------------------------------------------------------------------------------
    void start();
    void stop();
    bool connect();
    void disconnect();
    void notifyDisconnected();
    // Called with no arguments when the ports vanished under the editor.
    std::function<void()> onLinkLost;
    // The Disconnect command: a running bank transfer is stopped cleanly first, and a box says
    // how far it got.
    void disconnectByUser();

    // Quitting (editor_quit.cpp) ----------------------------------------------------------------
    // Runs `quit` when nothing would be lost by it; otherwise asks first, and runs it only on the
    // user's word: a running bank transfer is then stopped cleanly ("Stop and quit"), a modified
    // patch or an exported bank not yet written is left ("Quit"). A second request while the
    // question is open is ignored.
    void askToQuit(std::function<void()> quit);
    // Connected, the bank list and the patch received, no save pending, no bank operation.
    bool isReady() const;
    // Ready, and no file chooser open: a patch switch, a bank transfer or another chooser may
    // start.
    bool isIdle() const { return isReady() && !choosingFile; }
    bool isChoosingFile() const { return choosingFile; }
    void checkDevicesStillExist();
    bool isConnected() const { return linkOpen; }

    void activeWindowStatusDidChange(bool active);
    // Draws through OpenGL unless the software renderer is chosen, or chosen for the display.
    void updateRenderer();
    // Detaches the OpenGL renderer before the window goes.
    void disableRenderer();

    // Editing ---------------------------------------------------------------------------------
    void focusOnModule(synth_metapatch_module_coords_t coords) override;
    void pushTransaction(synth_patch_transaction_t transaction) override;
    void setTransactionCoalescence(bool coalesce) override;
    // Announces the pending change set now instead of when the transaction timer fires: called
    // before a save, a patch switch or a bank operation, so no edit made just before is lost or
    // arrives after it.
    void flushPendingUpdate();
    void propagateUpdate(const synth_patch_update_t& update, bool send);
    void propagateFocus();
    bool remoteFollowsFocus() const;
    void setRemoteFollowsFocus(bool follows);
    void updateRemoteFollowsFocus();
    void updatePatchColor();

    // Undo ------------------------------------------------------------------------------------
    void pushUndoCheckpoint();
    void undo();
    void redo();
    bool canUndo() const;
    bool canRedo() const;

    // Patch clipboard and utilities -----------------------------------------------------------
    // The patch as Base64 text of its patch block on the system clipboard, and back.
    void copyCurrentPatch();
    void pasteToCurrentPatch();
    void resetCurrentPatch();
    void randomizeCurrentPatch();
    void compactCurrentPatch();
    void autofillMatrix();
    void unmapMatrix();

    // View settings ---------------------------------------------------------------------------
    MVEFeedbackSpeed feedbackSpeed() const;
    void setFeedbackSpeed(MVEFeedbackSpeed speed);
    MVEAppearance appearance() const;
    void setAppearance(MVEAppearance appearance);
    // The stored renderer choice; without one the display decides (a software rasteriser means
    // the software renderer). usesSoftwareRenderer() is what draws; setting it stores the user's
    // explicit choice, which then holds on any display that has OpenGL.
    MVERendererChoice rendererChoice() const;
    bool usesSoftwareRenderer() const;
    void setUsesSoftwareRenderer(bool software);
    bool feedbackFreezesWhenInactive() const;
    void setFeedbackFreezesWhenInactive(bool freezes);
    bool showsPresenter() const;
    void setShowsPresenter(bool shows);

    // Feedback (editor_feedback.cpp) ---------------------------------------------------------
    void restartSnapshotTimer();
    void snapshotTimerDidTick();
    void sendRemoteSnapshotRequest();
    // An 0x86 answer: the bytes after the code, a diffstream against the last snapshot image.
    void didReceiveSnapshotDiffstream(const uint8_t* data, size_t length);
    // Meters to 0, controls back to their patch values.
    void clearFeedback();
    void presenterTimerDidTick();
    void sendRemoteScreenContentsRequest();
    // Answers are shown: the window is not frozen and the speed is not disabled.
    bool isFeedbackEnabled() const;
    bool isSnapshotTimerRunning() const { return snapshotTimer.isTimerRunning(); }
    bool isPresenterTimerRunning() const { return presenterTimer.isTimerRunning(); }
    const std::array<uint8_t, synth_patch_snapshot_image_size>& snapshotImageBytes() const { return snapshotImage; }
    MVEPresenterViewComponent& getPresenter() { return presenter; }

    // Patches ---------------------------------------------------------------------------------
    void bankSelectPatch(int index) override;
    void bankMovePatch(int from, int to) override;
    const synth_patch_metadata_t& bankMetadataForPatch(int index) const override;
    int bankCurrentPatchNumber() const override { return patchNumber; }
    void bankShowPopupMenuForPatch(int index, const juce::MouseEvent& event) override;
    juce::String bankExportCurrentPatchToTemporaryFile() override;
    void prepareForPatchChange();
    void save();
    void saveNow();

    // Read-back check (editor_check.cpp) ------------------------------------------------------
    // The synthesizer acknowledges no whole patch: once one has gone out completely, and after a
    // confirmed save, the editor asks for the patch and compares it with its own. A difference
    // sends the whole patch again once; a second one is shown in the status bar and in a box.
    bool isPatchCheckPending() const { return patchCheck.pending(); }
    bool showsPatchDifference() const { return patchCheck.reported(); }
    void sendRemotePatchNameUpdate();
    bool isModified() const { return modified; }
    // A save is on its way: named, sent or repeated, and not yet confirmed or given up.
    bool isSaving() const { return savePending; }
    // The help line's title: what the status bar says (tests).
    const juce::String& statusTitle() const { return statusBar.helpTitle(); }
    bool bankCurrentPatchIsModified() const override { return modified; }
    // "<program> - <patch name>", followed by " (modified)" while the edited patch differs from
    // the stored one; the program's name alone before the bank list arrived.
    juce::String windowTitle(const juce::String& programName) const;

    // Modified patches left without saving (switching away, or the synthesizer switching), newest
    // first. Recovering one loads it into the edited place as one undo step, without saving it.
    const synth_left_patches& leftPatches() const { return *leftBehind; }
    bool recoverLeftPatch(uint32_t serial);

    // Files -----------------------------------------------------------------------------------
    void renameCurrentPatch();
    void importToCurrentPatch();
    void exportCurrentPatch();
    void importBank();
    void exportBank();
    void resetBank();
    // Reads the patch file; when the edited place stores a patch other than the default one, the
    // import waits for the user's "Replace". False when the file is no patch file.
    bool importPatchFromFilename(const juce::String& path);
    bool importBankFromFilename(const juce::String& path);

    // Stands in for the file chooser when set (tests): called with the chooser's title, it returns
    // the chosen file, or File() for a cancelled choice.
    std::function<juce::File(const juce::String& title)> fileChoiceForTests;
    // When set as well, it gets the chooser's answer instead of the message loop: the test calls
    // it when the "user" answers.
    std::function<void(std::function<void()> answer)> fileAnswerForTests;

    // Bank transfers ------------------------------------------------------------------------
    void importBankNow();
    bool isBankTransferRunning() const { return bankOperation != 0; }
    // Where the running transfer is: "patch 20 of 200".
    juce::String bankTransferPlace() const;
    // "import", "reset" or "export": what the running transfer does.
    juce::String bankTransferKind() const;
    // Stops the running transfer cleanly: an import step on its way is waited for, then 0xE1
    // ends the operation on the synthesizer and the editor is enabled again. `stopped` then gets
    // a sentence saying how far the transfer got ("" when none ran, and it is called at once).
    // While a stop is under way further requests are ignored.
    void stopBankTransfer(std::function<void(const juce::String& report)> stopped);
    double bankTransferProgress() const { return progress; }

    // The bank file on the editor: one ".morvane-bank" file while the editor is ready.
    bool isInterestedInFileDrag(const juce::StringArray& files) override;
    void fileDragEnter(const juce::StringArray& files, int x, int y) override;
    void fileDragMove(const juce::StringArray& files, int x, int y) override;
    void fileDragExit(const juce::StringArray& files) override;
    void filesDropped(const juce::StringArray& files, int x, int y) override;

    // The view the editor reports to (not owned; null for none).
    void setEditorView(MVEEditorView* v) { view = v; }

    // View hosting (editor_views.cpp) ---------------------------------------------------------
    class EditorViewContainer;
    // The children's rectangles in the editor's bounds.
    struct Layout {
        juce::Rectangle<int> bankList, presenter, statusBar, viewContainer, progress;
    };
    static Layout layoutFor(juce::Rectangle<int> bounds, bool presenterShown);
    // Restarts the layout timer, so that a burst of resizes lays the children out once.
    void resized() override;
    void performResized();
    MVEAdvancedViewComponent& getAdvancedView() { return *advancedView; }
    EditorViewContainer& getViewContainer() { return *viewContainer; }

    // The façade for the views --------------------------------------------------------------
    void showHelp(const juce::String& title, const juce::String& text) override;
    void hideHelp() override;
    synth_patch_t& currentPatch() override { return patch; }
    int currentPatchNumber() const override { return patchNumber; }
    void copyModule(synth_metapatch_module_coords_t coords) override;
    bool pasteToModule(synth_metapatch_module_coords_t coords) override;
    bool canCopyModule(synth_metapatch_module_coords_t coords) override;
    bool canPasteToModule(synth_metapatch_module_coords_t coords) override;
    synth_metapatch_module_coords_t focusedModule() const { return focus; }

    // Commands --------------------------------------------------------------------------------
    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands(juce::Array<juce::CommandID>& commands) override;
    void getCommandInfo(juce::CommandID id, juce::ApplicationCommandInfo& info) override;
    bool perform(const InvocationInfo& info) override;

    // Bank list, status bar and meters ---------------------------------------------------------
    // Shows the load of the current patch: the estimate, or the load of the last snapshot when
    // the load box shows measured values.
    void updateCPULoad();
    // The value meters show the levels of their value sources in this snapshot.
    void updateInputMeters(const synth_patch_snapshot_t& levels);
    void clearInputMeters();

    // Value source menus (editor_source_menu.cpp) ---------------------------------------------
    // The menu of an object standing for value source `source`, shown at the mouse: "Add
    // mapping to..." a destination while a mapping slot is free, and "Go to..." the mappings
    // using the source. A choice counts only while the editor is ready and its patch is the one
    // the menu was built from.
    void onRightClickFromObjectRepresentingValueSource(uint8_t source);
    juce::PopupMenu buildValueSourceMenu(uint8_t source);
    void handleValueSourceMenuResult(int result, uint8_t source, const MVEMenuGuard& guard);

    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics& g) override;
    // Reports for harness scripts, when the environment asks for them (editor_harness_reports.cpp):
    // the time of the first complete paint once ready, and what the editor says the synthesizer
    // holds when it goes.
    void reportStartOnceDrawn(const juce::Graphics& g);
    void dumpStateIfAsked() const;

private:
    // The window that shows a bank transfer's progress over the disabled editor; it cannot be
    // moved.
    class EditorProgressWindow : public juce::AlertWindow {
    public:
        explicit EditorProgressWindow(double& progress);
        void mouseDown(const juce::MouseEvent&) override {}
        void mouseDrag(const juce::MouseEvent&) override {}
    };

    // Bank transfers (editor_bank.cpp) ---------------------------------------------------------
    enum BankOperation { bankNone = 0, bankImport = 1, bankExport = 2 };
    struct BankPatches {
        synth_patch_t patches[synth_patch_bank_count];
        bool empty[synth_patch_bank_count];
    };
    void beginBankOperation(int operation, const juce::String& title, const juce::String& message);
    void sendBankBegin();
    void startBankOperation();
    void continueImportingBank();
    void continueExportingBank();
    void bankWatchdogDidFire();
    void receiveBankAccepted();
    void receiveBankImportStep(const uint8_t* payload, size_t length);
    void receiveBankExportPatch(const uint8_t* payload, size_t length);
    void receiveBankExportEmpty(const uint8_t* payload, size_t length);
    void receivePatchSwitchedDuringTransfer();
    void refreshBankEntry(int index);
    // Common end of every transfer: 0xE1 out, timers stopped, the editor enabled again.
    void endBankOperation();
    void finishImportingBank();
    void propagateLoadedPatch();
    void finishExportingBank();
    // endBankOperation() before the last step: the help line and progress window go, and a
    // patch switch on the synthesizer held back by the transfer follows.
    void endBankOperationEarly();
    void failBankOperation(const juce::String& title, const juce::String& message);
    void finishStoppingBankTransfer();
    // Called by disconnect() while a transfer runs, before the ports close.
    void abandonBankOperation();
    void showProgressWindow(const juce::String& title, const juce::String& message);
    void hideProgressWindow();

    // Files (editor_files.cpp) ----------------------------------------------------------------
    // Opens a chooser whose answer (File() when cancelled) goes to `chosen`; false, and nothing
    // opened, while another chooser is open.
    bool chooseFile(const juce::String& title, const juce::File& initial, const juce::String& patterns, bool save,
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
    // Asks for the file of an exported bank until it is written or the user cancels.
    void chooseExportedBankFile(juce::MemoryBlock block);
    void askToImportDroppedBank(const juce::String& path);
    // "Import "<file>" into place n, replacing "<name>"?": "Replace" imports while the editor is
    // ready on the same place, still storing the same patch.
    void askToReplaceWithImport(const juce::String& fileName, const synth_patch_t& imported);
    // Loads the patch into the edited place and stores it there half a second later.
    void importPatchNow(const synth_patch_t& imported);
    // "Are you sure?" under `title`; `action` runs on "Yes" while the editor is still ready.
    void askToConfirm(const juce::String& title, std::function<void()> action);
    void showFileError(const juce::String& title, const juce::String& message);


    // Sending ---------------------------------------------------------------------------------
    // One message at once.
    void sendRemoteCommand(const uint8_t* payload, size_t length);
    // A message that changes or stores the patch: it waits behind a running chunked transfer.
    void sendRemoteCommandInOrder(const uint8_t* payload, size_t length);
    // A payload too large for one message, in pieces at least 10 ms apart. Without `force` it is
    // dropped while another transfer runs.
    bool sendRemoteCommandChopped(const uint8_t* payload, size_t length, bool force);
    // The whole patch, chunked; `resend` marks the read-back check's own second try.
    void sendWholePatch(bool clean, bool resend = false);
    void sendRemoteUpdate(const synth_patch_update_t& update);
    void sendModuleUpdates(const synth_patch_update_t& update);
    void sendRemoteFocus(synth_metapatch_module_coords_t coords);
    void requestBank();
    void requestPatch();
    void chopTimerDidTick();
    bool chunkTransferRunning() const { return !chopWriter.is_done(); }
    void sendWaitingMessages();
    // Stops the chunk timer, empties the chunk writer and forgets what waited behind it.
    void stopChunkTransfer();

    // Receiving -------------------------------------------------------------------------------
    void handleIncomingMidiMessage(juce::MidiInput* source, const juce::MidiMessage& message) override;
    void handleAsyncUpdate() override;
    void processRemoteResponse(const uint8_t* payload, size_t length, bool reassembled = false);
    void receiveBankList(const uint8_t* payload);
    void receivePatch(const uint8_t* payload);
    void receiveModuleUpdate(const uint8_t* payload, size_t length);
    void receivePatchSwitched();
    void receiveSaveConfirmed(const uint8_t* payload, size_t length);
    // A switch on the synthesizer while a sent save waits for its confirmation is followed
    // once the save ends, confirmed or given up.
    void followSwitchAfterSave();
    void receiveName(const uint8_t* payload, size_t length);

    // Read-back check (editor_check.cpp)
    // Asks for the patch when a check is due: the editor is ready and no chunked transfer runs.
    void requestPatchCheckIfDue();
    void receivePatchCheck(const uint8_t* payload);
    // A whole patch has gone out completely.
    void wholePatchDidGoOut();
    // The synthesizer's patch differs after a resend: the status bar and a box say so.
    void showPatchDifference();
    void takeSynthesizerPatch();
    // Forgets the check and what it showed (another patch, a closed link, a bank transfer).
    void cancelPatchCheck();
    void clearPatchDifference();

    // Timers ----------------------------------------------------------------------------------
    void timerCallback() override;
    void transactionTimerDidTick();
    void stopSaveTimers();
    // Repeats an unconfirmed save or gives it up, on the schedule of save_repeat.h.
    void repeatSaveIfDue(uint32_t now);
    void giveUpSave();

    // Helpers ---------------------------------------------------------------------------------
    void switchToPatch(int index);
    // Keeps the edited patch in the left patches when it is modified.
    void keepLeftPatch();
    // Tells the window and the bank list when the title reads differently.
    void updateModifiedMark();
    void patchDidChangeWhole(bool sendName = true);
    // Pushes the undo checkpoint of a local patch-wide change; false while not ready.
    bool beginLocalChange();
    // One undo step of a patch operation: each transaction it hands to the sink is applied at
    // once, and the changes go to the views and the synthesizer together at the end.
    using TransactionSink = std::function<bool(synth_patch_transaction_t)>;
    using PatchOperation = std::function<void(const TransactionSink&)>;
    void applyPatchOperation(const PatchOperation& operation);
    // Writes a setting and tells the command manager that ticks may have changed.
    void storeSetting(const char* key, const juce::var& value);
    // What follows a setting's change where its subject lives.
    void updateFeedbackSpeed();
    void updateShowsPresenter();
    void commandStatusChanged();
    void repaintBankList();
    void setUpStatusBar();
    void setModuleUpdate(uint8_t moduleIndex, uint8_t change);
    juce::PropertiesFile* settings() const;

    // Feedback: timers stopped, the decoded snapshot and the shown feedback cleared.
    void stopFeedback();

    // View hosting
    void initViews();
    void startViews();
    void stopViews();
    bool presenterShown() const;

    // Ports ---------------------------------------------------------------------------------
    bool openPorts();
    void closePorts();
    bool portsStillExist() const;
    void sendSysEx(const uint8_t* message, size_t size);

    MVEShared& shared;
    std::unique_ptr<MVEMidiInput> input;
    std::unique_ptr<MVEMidiOutput> output;

    // Link state
    uint32_t tick = 0;
    uint32_t requestTime = 0; // ms (framework counter) of the last bank list, patch or save request
    int patchNumber = 0;
    int awaitedPlace = -1; // the place a switch made here waits for; -1: any
    synth_patch_t patch {};
    std::array<synth_patch_metadata_t, bankSize + 1> bankEntries {};
    synth_patch_update_t pendingUpdate {};
    synth_metapatch_module_coords_t focus { 0, 0 };
    bool linkOpen = false;
    bool bankReceived = false;
    bool patchReceived = false;
    bool savePending = false;
    bool saveSent = false;
    uint8_t saveRepeats = 0;   // repeats of the sent save so far
    uint32_t saveTime = 0;     // ms (framework counter) of the save or its latest repeat
    bool switchAfterSave = false; // the synthesizer switched patches while the save was out
    bool modified = false;
    bool askBeforeDiscard = false;
    bool remoteEditPending = false;
    bool coalescing = false;
    bool undoneWhileCoalescing = false; // an undo or redo came during a coalesced gesture
    bool loading = false;
    bool askingToDiscard = false; // the "Discard changes?" question is open
    bool askingToQuit = false;    // the question before quitting is open
    // Counted up at every connection, and at every patch change: a chooser's answer acts only on
    // the link and patch it was asked for.
    uint32_t linkGeneration = 0;
    uint32_t patchGeneration = 0;
    int bankOperation = 0;
    float patchLoad = 0.0f; // load estimate of the current patch, in percent

    // What waits behind a running chunked transfer: module updates (merged), a name, a save.
    synth_patch_update_t waitingUpdate {};
    bool nameWaiting = false;
    bool saveWaiting = false;

    std::unique_ptr<fifo_buffered<packet_t, 64, fifo_atomic_index_t<uint32_t>>> packets;
    std::unique_ptr<packet_t> incoming; // decoded on the MIDI input thread
    std::unique_ptr<packet_t> popped;   // handled on the message thread
    chop_writer_buffered<synth_remote_chunk_payload_max> chopWriter;
    chop_pacer chopPacer; // on a monotonic clock, across transfers
    bool wholePatchSending = false; // the running chunked transfer is a whole patch
    bool wholePatchIsResend = false; // ... sent again by the read-back check
    synth_patch_check patchCheck;
    std::unique_ptr<juce::AlertWindow> differenceWindow;
    chop_reader_buffered<synth_remote_chunk_payload_max> chopReader;
    std::unique_ptr<synth_undo_history<synth_patch_t, undoPlaces>> history;

    // Module clipboard
    uint8_t clipboardBytes[32] {};
    uint8_t clipboardSection = 0;
    uint8_t clipboardCount = 0;
    bool clipboardValid = false;

    MVEEditorView* view = nullptr;

    // The last feedback snapshot, decoded; all zero until feedback runs. Its load is the
    // measured load of the status bar.
    synth_patch_snapshot_t snapshot {};

    // Children, in the order they are added to the editor and the status bar.
    MVEBankComponent bankList { *this };
    MVEStatusBarComponent statusBar;
    MVECPULoadComponent cpuLoad { *this };
    juce::Component statusBarSpacer;
    // In the order of the meter table (editor_status.cpp), not of the status bar.
    std::array<MVEValueMeterComponent, 6> meters { { MVEValueMeterComponent { *this }, MVEValueMeterComponent { *this },
                                                     MVEValueMeterComponent { *this }, MVEValueMeterComponent { *this },
                                                     MVEValueMeterComponent { *this }, MVEValueMeterComponent { *this } } };

    MVETimer transactionTimer, chopTimer, saveAfterNamingTimer;

    juce::OpenGLContext openGLContext;
    MVETimer rendererAnswerTimer; // waits for the display's OpenGL answer (editor_renderer.cpp)

    // Bank transfer state
    uint8_t bankIndex = 0;
    bool resetting = false;
    bool bankOperationStarted = false;
    bool bankBeginWaiting = false;     // 0xE0 waits behind a running chunked transfer
    bool bankSwitchDeferred = false;   // the synthesizer switched patches during the transfer
    bool destroying = false;
    bool startReported = false; // the start-time report is printed once
    uint8_t bankRejections = 0;        // unreadable answers for the slot being exported
    double progress = 0.0;
    synth_bank_import_step_t bankStep { 0xFF, 0xFF, false };
    std::unique_ptr<BankPatches> bankPatches = std::make_unique<BankPatches>();
    std::function<void(const juce::String&)> bankStopped; // set while a stop waits for its step
    std::unique_ptr<synth_left_patches> leftBehind = std::make_unique<synth_left_patches>();
    juce::String shownTitle; // the window title last announced
    MVETimer bankStepTimer { [this] { startBankOperation(); } };
    MVETimer bankWatchdog { [this] { bankWatchdogDidFire(); } };
    EditorProgressWindow progressWindow { progress };

    // Files
    std::unique_ptr<juce::FileChooser> fileChooser;
    bool choosingFile = false;         // a chooser is open, its answer not yet handled
    bool exportedBankWaiting = false;  // an exported bank waits for its file
    std::unique_ptr<juce::AlertWindow> renameWindow;
    juce::File dragOutFolder;          // created on first use, 0700
    bool bankDragOver = false;

    // Feedback. The raw image is never cleared: each answer is a difference to the image the
    // synthesizer sent before, across patch changes and reconnections.
    std::array<uint8_t, synth_patch_snapshot_image_size> snapshotImage {};
    bool feedbackActive = true;  // false while frozen in an inactive window
    MVETimer snapshotTimer, presenterTimer;
    MVEPresenterViewComponent presenter;

    // Views
    std::unique_ptr<EditorViewContainer> viewContainer;
    std::unique_ptr<MVEAdvancedViewComponent> advancedView;
    MVETimer layoutTimer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MVEEditorComponent)
};

// The patch file of one patch: its patch SysEx messages (64 bytes at most each) back to back;
// empty on failure.
std::vector<uint8_t> MVEDataFromPatch(const synth_patch_t& patch);

// Writes `size` bytes to `target` through a temporary file beside it, flushed to the disk and
// checked, which then replaces the target; false, the old file untouched, when any step fails.
bool MVEWriteFileSafely(const juce::File& target, const void* data, size_t size);
