// The editor's side of the bank transfers: importing (or resetting) and exporting the
// synthesizer's 200 places. The run itself (steps, acknowledgements, pauses, the watchdog, the
// stop) is the framework-free synth_bank_transfer; the editor starts it, hands it what arrives,
// wakes it when it asks, sends what it says, and shows how far it got in the progress window
// and the help line, the choosers and the boxes.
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

MVEEditorComponent::EditorProgressWindow::EditorProgressWindow(double& progressToShow, std::function<void()> onStop)
    : juce::AlertWindow("Please wait...", "", juce::MessageBoxIconType::NoIcon)
{
    addProgressBarComponent(progressToShow);
    addButton("Stop", 1, juce::KeyPress(juce::KeyPress::escapeKey));
    // The window is never modal: its button stops the transfer instead of closing it.
    for (auto* child : getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*>(child); button != nullptr && button->getButtonText() == "Stop") {
            button->onClick = onStop;
            stopButton = button;
        }
    setSize(MVELayout::progressWidth, MVELayout::progressHeight);
}

void MVEEditorComponent::EditorProgressWindow::setStopEnabled(bool enabled)
{
    if (stopButton != nullptr)
        stopButton->setEnabled(enabled);
}

// Starting -----------------------------------------------------------------------------------

void MVEEditorComponent::importBankNow()
{
    if (!isIdle())
        return;
    beginBankOperation(synth_bank_operation::import, resetting ? "Resetting bank..." : "Importing bank...", " ");
}

void MVEEditorComponent::resetBank()
{
    if (!isIdle())
        return;
    const auto question = juce::String::formatted("Replace all %u patches of the Morvane with the initial patch?",
                                                  static_cast<unsigned>(synth_patch_bank_count));
    fileWork.askToConfirm("Reset bank", question, [this] {
        for (auto& p : bankTransfer->patches())
            p = synth_patch_default();
        resetting = true;
        importBankNow();
    });
}


void MVEEditorComponent::exportBank()
{
    if (!isIdle())
        return;
    beginBankOperation(synth_bank_operation::export_bank, "Exporting bank...", "  ");
}

void MVEEditorComponent::beginBankOperation(synth_bank_operation operation, const juce::String& title,
                                            const juce::String& message)
{
    // Edits made just before go out first, in order.
    flushPendingUpdate();
    transactionTimer.stopTimer();
    stopSaveTimers();
    pendingUpdate = synth_patch_update_t {};
    // The synthesizer's current patch changes with the bank: the transfer's end checks it anew.
    readBackCheck.cancel();
    // No snapshots or screens are asked for during the transfer; the views show none.
    liveFeedback.stop();
    setEnabled(false);
    repaint();
    commandStatusChanged();
    showHelp(title, {});
    progress = 0.0;
    showProgressWindow(title, message);
    bankTransfer->begin(operation, juce::Time::getMillisecondCounter());
}

// What the transfer asks for ------------------------------------------------------------------

void MVEEditorComponent::BankTransferOutput::bank_send(const uint8_t* payload, size_t length, synth_bank_send how)
{
    switch (how) {
    case synth_bank_send::now:
        editor.sending.send(payload, length);
        break;
    case synth_bank_send::in_order:
        editor.sending.sendInOrder(payload, length);
        break;
    case synth_bank_send::chunked:
        // A step refused behind a running transfer is repeated by the watchdog.
        editor.sending.sendChopped(payload, length, false);
        break;
    }
}

void MVEEditorComponent::BankTransferOutput::bank_step(uint8_t index)
{
    const bool exporting = editor.bankTransfer->operation() == synth_bank_operation::export_bank;
    editor.showHelp(exporting ? "Exporting bank..." : editor.resetting ? "Resetting bank..." : "Importing bank...",
                    patchOfBank(index));
    editor.progress = (index + 1) / double(synth_patch_bank_count);
    editor.progressWindow.setMessage({});
}

void MVEEditorComponent::BankTransferOutput::bank_places_done(uint8_t first, uint8_t last)
{
    for (int i = first; i <= last; ++i)
        editor.refreshBankEntry(i);
    editor.repaintBankList();
}

void MVEEditorComponent::BankTransferOutput::bank_wake(uint32_t delay_ms)
{
    editor.bankTimer.startTimer(static_cast<int>(std::max<uint32_t>(1, std::min<uint32_t>(delay_ms, 60000))));
}

void MVEEditorComponent::BankTransferOutput::bank_ended(const synth_bank_ending_t& ending)
{
    editor.endBankTransfer(ending);
}

void MVEEditorComponent::refreshBankEntry(int index)
{
    const auto stored = synth_patch_metadata(bankTransfer->patches()[index]);
    // An export leaves the edited patch as it is: its row keeps the edited name and colour, and
    // only the saved entry learns what the place holds.
    if (bankTransfer->operation() == synth_bank_operation::export_bank && index == patchNumber)
        bankEntries[savedEntry] = stored;
    else
        bankEntries[static_cast<size_t>(index)] = stored;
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

// Ending -------------------------------------------------------------------------------------

void MVEEditorComponent::endBankTransfer(const synth_bank_ending_t& ending)
{
    bankTimer.stopTimer();
    // A begin still waiting behind a chunked transfer is never sent.
    sending.outbox().forget(synth_remote_code_bank_begin);
    hideProgressWindow();
    hideHelp();
    const bool exported = ending.operation == synth_bank_operation::export_bank;
    const bool compared = std::exchange(comparingBank, false) && exported;
    if (ending.how == synth_bank_end::abandoned) {
        // The link is closing: the editor stays disabled and the box says why.
        if (destroying || juce::MessageManager::getInstance()->hasStopMessageBeenSent()) {
            bankStopped = nullptr;
            return;
        }
        fileWork.showError(exported ? "Export failed" : "Import failed", disconnectedMessage);
        // A stop that waited for its step is over as well: whoever asked for it goes on (a quit
        // still quits), once the link is closed.
        if (auto stopped = std::exchange(bankStopped, nullptr))
            juce::MessageManager::callAsync([stopped] { stopped({}); });
        return;
    }

    setEnabled(true);
    repaint();
    repaintBankList();
    liveFeedback.clear();
    liveFeedback.restartSnapshotTimer();
    liveFeedback.updateShowsRemoteDisplay();
    const bool finished = ending.how == synth_bank_end::finished;
    if (finished && !exported) {
        remoteEditPending = false;
        // The synthesizer holds the imported place as its current patch again.
        bankEntries[savedEntry] = bankEntries[static_cast<size_t>(patchNumber)];
    }
    if (finished && exported && !compared)
        showHelp("Exporting bank...", patchOfBank(synth_patch_bank_count - 1));
    if (finished && !exported)
        showMessage(resetting ? juce::String::formatted("Bank reset: all %u places hold the initial patch",
                                                        static_cast<unsigned>(synth_patch_bank_count))
                              : juce::String::formatted("Bank imported: all %u places replaced",
                                                        static_cast<unsigned>(synth_patch_bank_count)));
    if (ending.switch_deferred) {
        receivePatchSwitched();
    } else if (finished && !exported) {
        patch = bankTransfer->patches()[patchNumber];
        history->reset();
        propagateLoadedPatch();
        modified = false;
    }
    commandStatusChanged();

    switch (ending.how) {
    case synth_bank_end::finished:
        if (compared) {
            showBankComparison(bankTransfer->patches());
        } else if (exported) {
            // Kept in the library as a bank backup, whether or not the file gets written.
            patchLibrary->addBackup(bankTransfer->patches(), "Bank export");
            // The file holds the bank as it is now, whenever the user confirms.
            juce::MemoryBlock block(synth_bank_file_size);
            synth_bank_file_write(bankTransfer->patches(), static_cast<uint8_t*>(block.getData()));
            fileWork.chooseExportedBankFile(std::move(block));
        }
        break;
    case synth_bank_end::failed:
        fileWork.showError("Export failed", "The Morvane sent a patch this version cannot read.");
        break;
    case synth_bank_end::stopped: {
        const int written = ending.done;
        const int count = static_cast<int>(synth_patch_bank_count);
        const juce::String kind = bankTransferKind(ending.operation);
        juce::String report;
        if (exported)
            report = juce::String::formatted("Bank export stopped at patch %d of %d; no file was written.", written,
                                             count);
        else if (written == 0)
            report = juce::String::formatted("Bank %s stopped before its first patch; places 1-%d still hold the old patches.",
                                             kind.toRawUTF8(), count);
        else if (written >= count)
            report = juce::String::formatted("Bank %s stopped after its last patch.", kind.toRawUTF8());
        else
            report = juce::String::formatted("Bank %s stopped at patch %d of %d: places 1-%d were replaced, places "
                                             "%d-%d still hold the old patches.",
                                             kind.toRawUTF8(), written, count, written, written + 1, count);
        // Called last: it may close the link or quit.
        if (auto stopped = std::exchange(bankStopped, nullptr))
            stopped(report);
        break;
    }
    case synth_bank_end::abandoned:
        break;
    }
}


// Stopping -----------------------------------------------------------------------------------

juce::String MVEEditorComponent::bankTransferPlace() const
{
    const int place = std::min(static_cast<int>(bankTransfer->done()) + 1, static_cast<int>(synth_patch_bank_count));
    return juce::String::formatted("patch %d of %u", place, static_cast<unsigned>(synth_patch_bank_count));
}

juce::String MVEEditorComponent::bankTransferKind() const
{
    return bankTransferKind(bankTransfer->operation());
}

juce::String MVEEditorComponent::bankTransferKind(synth_bank_operation operation) const
{
    return operation == synth_bank_operation::export_bank ? "export" : resetting ? "reset" : "import";
}

void MVEEditorComponent::stopBankTransfer(std::function<void(const juce::String&)> stopped)
{
    if (!bankTransfer->running()) {
        stopped({});
        return;
    }
    if (bankStopped)
        return; // already stopping: the first caller is told
    bankStopped = std::move(stopped);
    bankTransfer->stop(juce::Time::getMillisecondCounter());
}

void MVEEditorComponent::stopBankTransferFromProgressWindow()
{
    if (!bankTransfer->running() || bankStopped)
        return;
    progressWindow.setStopEnabled(false);
    progressWindow.setMessage("Stopping after the patch on its way...");
    const juce::String kind = bankTransferKind();
    juce::Component::SafePointer<MVEEditorComponent> safe(this);
    stopBankTransfer([safe, kind](const juce::String& report) {
        if (safe == nullptr || report.isEmpty())
            return;
        safe->showMessage("Bank " + kind + " stopped");
        juce::AlertWindow::showAsync(juce::MessageBoxOptions()
                                         .withIconType(juce::MessageBoxIconType::InfoIcon)
                                         .withTitle("Bank " + kind + " stopped")
                                         .withMessage(report)
                                         .withButton("OK")
                                         .withAssociatedComponent(safe.getComponent()),
                                     nullptr);
    });
}

void MVEEditorComponent::showProgressWindow(const juce::String& title, const juce::String& message)
{
    progressWindow.setStopEnabled(true);
    progressWindow.setName(title);
    progressWindow.setMessage(message);
    placeProgressWindow();
    progressWindow.setVisible(true);
    progressWindow.toFront(false);
}

void MVEEditorComponent::placeProgressWindow()
{
    juce::Component* host = getParentComponent() != nullptr ? getParentComponent() : this;
    if (progressWindow.getParentComponent() != host)
        host->addChildComponent(progressWindow);
    auto bounds = layoutFor(getLocalBounds(), remoteDisplayShown()).progress;
    if (host != this)
        bounds += getPosition();
    progressWindow.setBounds(bounds);
}

void MVEEditorComponent::hideProgressWindow()
{
    progressWindow.setVisible(false);
}
