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
    if (!isReady())
        return;
    synth_bank_find_empty(bankPatches->patches, bankPatches->empty);
    beginBankOperation(bankImport, resetting ? "Resetting bank..." : "Importing bank...", " ");
}

void MVEEditorComponent::exportBank()
{
    if (!isReady())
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
    juce::Component::SafePointer<MVEEditorComponent> safe(this);
    chooseFile("Export bank", {}, "*.morvane-bank", true, [safe, block](const juce::File& file) {
        if (safe == nullptr)
            return;
        if (file != juce::File())
            safe->writeBankFile(file, block);
        safe->hideHelp();
    });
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
    updateShowsPresenter();
}

void MVEEditorComponent::failBankOperation(const juce::String& title, const juce::String& message)
{
    endBankOperation();
    hideHelp();
    hideProgressWindow();
    if (bankSwitchDeferred) {
        bankSwitchDeferred = false;
        receivePatchSwitched();
    }
    commandStatusChanged();
    showFileError(title, message);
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
    if (!destroying && !juce::MessageManager::getInstance()->hasStopMessageBeenSent())
        showFileError(wasExport ? "Export failed" : "Import failed", disconnectedMessage);
}

void MVEEditorComponent::showProgressWindow(const juce::String& title, const juce::String& message)
{
    progressWindow.setName(title);
    progressWindow.setMessage(message);
    progressWindow.setBounds(layoutFor(getLocalBounds(), presenterShown()).progress);
    progressWindow.setVisible(true);
    progressWindow.toFront(false);
}

void MVEEditorComponent::hideProgressWindow()
{
    progressWindow.setVisible(false);
}
