// The editor's bank transfers: importing (or resetting) and exporting the synthesizer's 200
// places step by step, one acknowledgement per step, paced by the step timer and guarded by the
// watchdog, with the progress window and the help line showing how far it got.
#include "editor/editor_component.h"

#include "link/core/patch_file.h"
#include "schema/metapatch.h"
#include "views/layout.h"

namespace {

const char* const disconnectedMessage = "The Morvane was disconnected before the bank transfer finished.";

juce::String patchOfBank(int index)
{
    return juce::String::formatted("Patch %u/%u", static_cast<unsigned>(index + 1),
                                   static_cast<unsigned>(synth_patch_bank_count));
}

} // namespace

MVEEditorComponent::EditorProgressWindow::EditorProgressWindow(double& progressToShow)
    : juce::AlertWindow("Please wait...", "", juce::MessageBoxIconType::NoIcon)
{
    addProgressBarComponent(progressToShow);
    setSize(MVELayout::progressWidth, MVELayout::progressHeight);
}

// Starting -----------------------------------------------------------------------------------

void MVEEditorComponent::importBankNow()
{
    if (!isIdle())
        return;
    synth_bank_find_empty(bankPatches->patches, bankPatches->empty);
    beginBankOperation(bankImport, resetting ? "Resetting bank..." : "Importing bank...", " ");
}

void MVEEditorComponent::exportBank()
{
    if (!isIdle())
        return;
    beginBankOperation(bankExport, "Exporting bank...", "  ");
}

void MVEEditorComponent::beginBankOperation(int operation, const juce::String& title, const juce::String& message)
{
    // Edits made just before go out first, in order.
    flushPendingUpdate();
    bankOperation = operation;
    bankIndex = 0;
    bankOperationStarted = false;
    bankSwitchDeferred = false;
    bankRejections = 0;
    bankStep = { 0xFF, 0xFF, false };
    transactionTimer.stopTimer();
    stopSaveTimers();
    bankStepTimer.stopTimer();
    bankWatchdog.stopTimer();
    pendingUpdate = synth_patch_update_t {};
    // The synthesizer's current patch changes with the bank: the transfer's end checks it anew.
    cancelPatchCheck();
    // No snapshots or screens are asked for during the transfer; the views show none.
    stopFeedback();
    setEnabled(false);
    repaint();
    commandStatusChanged();
    showHelp(title, {});
    progress = 0.0;
    showProgressWindow(title, message);
    sendBankBegin();
    bankWatchdog.startTimer(synth_bank_watchdog_ms);
}

void MVEEditorComponent::sendBankBegin()
{
    // A whole patch still on its way would refuse the first chunked step: 0xE0 follows it.
    const uint8_t begin = synth_remote_code_bank_begin;
    sendRemoteCommandInOrder(&begin, 1);
}

void MVEEditorComponent::bankWatchdogDidFire()
{
    bankWatchdog.stopTimer();
    if (bankOperation == bankNone)
        return;
    // A step that never got its answer is not waited for any longer.
    if (bankStopped) {
        finishStoppingBankTransfer();
        return;
    }
    if (!bankOperationStarted) {
        sendBankBegin();
        bankWatchdog.startTimer(synth_bank_watchdog_ms);
        return;
    }
    startBankOperation();
}

void MVEEditorComponent::receiveBankAccepted()
{
    if (bankOperation == bankNone || bankOperationStarted)
        return;
    bankOperationStarted = true;
    startBankOperation();
}

void MVEEditorComponent::startBankOperation()
{
    bankStepTimer.stopTimer();
    if (bankOperation == bankImport)
        continueImportingBank();
    else if (bankOperation == bankExport)
        continueExportingBank();
}

// Import -------------------------------------------------------------------------------------

void MVEEditorComponent::continueImportingBank()
{
    if (bankIndex >= synth_patch_bank_count) {
        finishImportingBank();
        return;
    }
    bankStep = synth_bank_import_step(bankPatches->empty, bankIndex);
    showHelp(resetting ? "Resetting bank..." : "Importing bank...", patchOfBank(bankIndex));
    progress = (bankIndex + 1) / double(synth_patch_bank_count);
    progressWindow.setMessage({});
    uint8_t payload[synth_bank_import_message_max];
    const size_t n = synth_bank_import_message(bankStep, bankPatches->patches[bankIndex], payload);
    // A step refused behind a running transfer is repeated by the watchdog.
    if (bankStep.empty)
        sendRemoteCommand(payload, n);
    else
        sendRemoteCommandChopped(payload, n, false);
    bankWatchdog.startTimer(synth_bank_watchdog_ms);
}

void MVEEditorComponent::receiveBankImportStep(const uint8_t* payload, size_t length)
{
    uint8_t last = 0;
    if (bankOperation != bankImport || !bankOperationStarted || bankStep.first != bankIndex
        || !synth_bank_import_ack(payload, length, bankStep, last))
        return;
    for (int i = bankStep.first; i <= last; ++i)
        refreshBankEntry(i);
    repaintBankList();
    bankIndex = static_cast<uint8_t>(last + 1);
    if (bankStopped) {
        finishStoppingBankTransfer();
        return;
    }
    bankStepTimer.startTimer(bankStep.empty ? synth_bank_step_empty_ms : synth_bank_step_patch_ms);
    bankWatchdog.startTimer(synth_bank_watchdog_ms);
}

void MVEEditorComponent::finishImportingBank()
{
    endBankOperation();
    hideHelp();
    remoteEditPending = false;
    // The synthesizer holds the imported slot as its current patch again.
    bankEntries[savedEntry] = bankEntries[static_cast<size_t>(patchNumber)];
    if (bankSwitchDeferred) {
        bankSwitchDeferred = false;
        receivePatchSwitched();
    } else {
        patch = bankPatches->patches[patchNumber];
        history->reset();
        propagateLoadedPatch();
        modified = false;
    }
    hideProgressWindow();
    commandStatusChanged();
}

void MVEEditorComponent::propagateLoadedPatch()
{
    // Every module changed, sent as one whole patch that the synthesizer takes as clean.
    synth_patch_update_t all;
    all.update_all();
    loading = true;
    propagateUpdate(all, true);
    loading = false;
}

// Export -------------------------------------------------------------------------------------

void MVEEditorComponent::continueExportingBank()
{
    if (bankIndex >= synth_patch_bank_count) {
        finishExportingBank();
        return;
    }
    showHelp("Exporting bank...", patchOfBank(bankIndex));
    progressWindow.setMessage({});
    progress = (bankIndex + 1) / double(synth_patch_bank_count);
    const uint8_t request[] = { synth_remote_code_bank_export, bankIndex };
    sendRemoteCommand(request, sizeof request);
    bankWatchdog.startTimer(synth_bank_watchdog_ms);
}

void MVEEditorComponent::receiveBankExportPatch(const uint8_t* payload, size_t length)
{
    if (bankOperation != bankExport || !bankOperationStarted || bankIndex >= synth_patch_bank_count)
        return;
    bool readable = false;
    if (!synth_bank_export_patch(payload, length, bankIndex, bankPatches->patches[bankIndex], readable))
        return;
    if (!readable) {
        // Never written as another patch: the slot is asked for again, and the export ends
        // when the synthesizer keeps sending what this version cannot read.
        if (++bankRejections >= synth_bank_export_rejections_max) {
            failBankOperation("Export failed", "The Morvane sent a patch this version cannot read.");
            return;
        }
        bankStepTimer.startTimer(synth_bank_step_patch_ms);
        bankWatchdog.startTimer(synth_bank_watchdog_ms);
        return;
    }
    bankRejections = 0;
    refreshBankEntry(bankIndex);
    repaintBankList();
    ++bankIndex;
    bankStepTimer.startTimer(synth_bank_step_patch_ms);
    bankWatchdog.startTimer(synth_bank_watchdog_ms);
}

void MVEEditorComponent::receiveBankExportEmpty(const uint8_t* payload, size_t length)
{
    uint8_t end = 0;
    if (bankOperation != bankExport || !bankOperationStarted
        || !synth_bank_export_empty(payload, length, bankIndex, end))
        return;
    for (int i = bankIndex; i < end; ++i) {
        bankPatches->patches[i] = synth_patch_default();
        refreshBankEntry(i);
        repaintBankList();
    }
    bankRejections = 0;
    bankIndex = end;
    bankStepTimer.startTimer(synth_bank_step_empty_ms);
    bankWatchdog.startTimer(synth_bank_watchdog_ms);
}

void MVEEditorComponent::finishExportingBank()
{
    endBankOperation();
    hideProgressWindow();
    showHelp("Exporting bank...", patchOfBank(synth_patch_bank_count - 1));
    repaintBankList();
    if (bankSwitchDeferred) {
        bankSwitchDeferred = false;
        receivePatchSwitched();
    }
    commandStatusChanged();

    // The file holds the bank as it is now, whenever the user confirms.
    juce::MemoryBlock block(synth_bank_file_size);
    synth_bank_file_write(bankPatches->patches, static_cast<uint8_t*>(block.getData()));
    chooseExportedBankFile(std::move(block));
}

void MVEEditorComponent::chooseExportedBankFile(juce::MemoryBlock block)
{
    // The fetched bank is kept until it is written or the user cancels: a failed write shows
    // why and asks for a file again.
    exportedBankWaiting = true;
    juce::Component::SafePointer<MVEEditorComponent> safe(this);
    const bool opened = chooseFile("Export bank", {}, "*.morvane-bank", true, [safe, block](const juce::File& file) {
        if (safe == nullptr)
            return;
        if (file != juce::File() && !MVEWriteFileSafely(file, block.getData(), block.getSize())) {
            juce::AlertWindow::showAsync(juce::MessageBoxOptions()
                                             .withIconType(juce::MessageBoxIconType::WarningIcon)
                                             .withTitle("Export failed")
                                             .withMessage("Unable to write the file.")
                                             .withButton("OK"),
                                         [safe, block](int) {
                                             if (safe != nullptr)
                                                 safe->chooseExportedBankFile(block);
                                         });
            return;
        }
        safe->exportedBankWaiting = false;
        safe->hideHelp();
        safe->commandStatusChanged();
    });
    jassert(opened); // no other chooser can be open: every command that opens one waits for it
    juce::ignoreUnused(opened);
}

// Ending -------------------------------------------------------------------------------------

void MVEEditorComponent::refreshBankEntry(int index)
{
    const auto stored = synth_patch_metadata(bankPatches->patches[index]);
    // An export leaves the edited patch as it is: its row keeps the edited name and colour, and
    // only the saved entry learns what the place holds.
    if (bankOperation == bankExport && index == patchNumber)
        bankEntries[savedEntry] = stored;
    else
        bankEntries[static_cast<size_t>(index)] = stored;
}

void MVEEditorComponent::receivePatchSwitchedDuringTransfer()
{
    // Switching now would stop a running step and enable the editor mid-transfer.
    bankSwitchDeferred = true;
}

void MVEEditorComponent::endBankOperation()
{
    const uint8_t end = synth_remote_code_bank_end;
    sendRemoteCommand(&end, 1);
    bankStepTimer.stopTimer();
    bankWatchdog.stopTimer();
    bankIndex = 0;
    bankOperation = bankNone;
    bankOperationStarted = false;
    setEnabled(true);
    repaint();
    repaintBankList();
    clearFeedback();
    restartSnapshotTimer();
    updateShowsRemoteDisplay();
}

void MVEEditorComponent::endBankOperationEarly()
{
    endBankOperation();
    hideHelp();
    hideProgressWindow();
    if (bankSwitchDeferred) {
        bankSwitchDeferred = false;
        receivePatchSwitched();
    }
    commandStatusChanged();
}

void MVEEditorComponent::failBankOperation(const juce::String& title, const juce::String& message)
{
    endBankOperationEarly();
    showFileError(title, message);
}

juce::String MVEEditorComponent::bankTransferPlace() const
{
    const int place = std::min(static_cast<int>(bankIndex) + 1, static_cast<int>(synth_patch_bank_count));
    return juce::String::formatted("patch %d of %u", place, static_cast<unsigned>(synth_patch_bank_count));
}

juce::String MVEEditorComponent::bankTransferKind() const
{
    return bankOperation == bankExport ? "export" : resetting ? "reset" : "import";
}

void MVEEditorComponent::stopBankTransfer(std::function<void(const juce::String&)> stopped)
{
    if (bankOperation == bankNone) {
        stopped({});
        return;
    }
    if (bankStopped)
        return; // already stopping: the first caller is told
    bankStopped = std::move(stopped);
    // An import step on its way is waited for (the watchdog gives up on it), so that the places
    // it covers are either written and counted, or not written at all.
    const bool stepOnItsWay = bankOperation == bankImport && bankOperationStarted && !bankStepTimer.isTimerRunning()
                           && bankIndex < synth_patch_bank_count;
    if (!stepOnItsWay)
        finishStoppingBankTransfer();
}

void MVEEditorComponent::finishStoppingBankTransfer()
{
    const int written = bankIndex;
    const int count = static_cast<int>(synth_patch_bank_count);
    juce::String report;
    if (bankOperation == bankExport)
        report = juce::String::formatted("Bank export stopped at patch %d of %d; no file was written.", written, count);
    else if (written == 0)
        report = juce::String::formatted("Bank %s stopped before its first patch; places 1-%d still hold the old patches.",
                                         bankTransferKind().toRawUTF8(), count);
    else if (written >= count)
        report = juce::String::formatted("Bank %s stopped after its last patch.", bankTransferKind().toRawUTF8());
    else
        report = juce::String::formatted("Bank %s stopped at patch %d of %d; places %d-%d still hold the old patches.",
                                         bankTransferKind().toRawUTF8(), written, count, written + 1, count);
    auto stopped = std::move(bankStopped);
    bankStopped = nullptr;
    // A begin still waiting behind a chunked transfer is never sent.
    bankBeginWaiting = false;
    endBankOperationEarly();
    stopped(report);
}

void MVEEditorComponent::abandonBankOperation()
{
    if (bankOperation == bankNone)
        return;
    const bool wasExport = bankOperation == bankExport;
    // The synthesizer may still hear it and leave its transfer state.
    const uint8_t end = synth_remote_code_bank_end;
    sendRemoteCommand(&end, 1);
    bankStepTimer.stopTimer();
    bankWatchdog.stopTimer();
    bankOperation = bankNone;
    bankOperationStarted = false;
    bankSwitchDeferred = false;
    bankIndex = 0;
    hideProgressWindow();
    hideHelp();
    if (destroying || juce::MessageManager::getInstance()->hasStopMessageBeenSent()) {
        bankStopped = nullptr;
        return;
    }
    showFileError(wasExport ? "Export failed" : "Import failed", disconnectedMessage);
    // A stop that waited for its step is over as well: whoever asked for it goes on (a quit
    // still quits), once the link is closed.
    if (auto stopped = std::exchange(bankStopped, nullptr))
        juce::MessageManager::callAsync([stopped] { stopped({}); });
}

void MVEEditorComponent::showProgressWindow(const juce::String& title, const juce::String& message)
{
    progressWindow.setName(title);
    progressWindow.setMessage(message);
    progressWindow.setBounds(layoutFor(getLocalBounds(), remoteDisplayShown()).progress);
    progressWindow.setVisible(true);
    progressWindow.toFront(false);
}

void MVEEditorComponent::hideProgressWindow()
{
    progressWindow.setVisible(false);
}
