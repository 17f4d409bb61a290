// The editor's side of the bank transfers (editor_bank_transfers.h): starting, the progress
// window and the help line, the endings and their boxes.
#include "editor/editor_bank_transfers.h"
#include "editor/editor_parts.h"

#include "editor/message_box.h"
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

// The window that shows a bank transfer's progress over the disabled editor; it cannot be
// moved. Its "Stop" button calls `onStop`.
class MVEEditorBankTransfers::ProgressWindow : public juce::AlertWindow {
public:
    ProgressWindow(double& progressToShow, std::function<void()> onStop)
        : juce::AlertWindow("Please wait...", "", juce::MessageBoxIconType::NoIcon)
    {
        addProgressBarComponent(progressToShow);
        addButton("Stop", 1, juce::KeyPress(juce::KeyPress::escapeKey));
        // The window is never modal: its button stops the transfer instead of closing it.
        for (auto* child : getChildren())
            if (auto* button = dynamic_cast<juce::TextButton*>(child);
                button != nullptr && button->getButtonText() == "Stop") {
                button->onClick = onStop;
                stopButton = button;
            }
        setSize(MVELayout::progressWidth, MVELayout::progressHeight);
    }
    void setStopEnabled(bool enabled)
    {
        if (stopButton != nullptr)
            stopButton->setEnabled(enabled);
    }
    void mouseDown(const juce::MouseEvent&) override {}
    void mouseDrag(const juce::MouseEvent&) override {}

private:
    juce::Button* stopButton = nullptr;
};

MVEEditorBankTransfers::MVEEditorBankTransfers(MVEEditorComponent& e)
    : editor(e),
      transfer(std::make_unique<synth_bank_transfer>(static_cast<synth_bank_transfer_output&>(*this))),
      timer([this] { transfer->tick(juce::Time::getMillisecondCounter()); }),
      progressWindow(std::make_unique<ProgressWindow>(progressShown, [this] { stopFromProgressWindow(); }))
{
    editor.addChildComponent(*progressWindow);
}

MVEEditorBankTransfers::~MVEEditorBankTransfers() = default;

// Starting -----------------------------------------------------------------------------------

void MVEEditorBankTransfers::importNow(bool reset)
{
    if (!editor.isIdle())
        return;
    resetting = reset;
    begin(synth_bank_operation::import, resetting ? "Resetting bank..." : "Importing bank...", " ");
}

void MVEEditorBankTransfers::resetBank()
{
    if (!editor.isIdle())
        return;
    const auto question = juce::String::formatted("Replace all %u patches of the Morvane with the initial patch?",
                                                  static_cast<unsigned>(synth_patch_bank_count));
    editor.parts->fileWork.askToConfirm("Reset bank", question, [this] {
        for (auto& p : transfer->patches())
            p = synth_patch_default();
        importNow(true);
    });
}


void MVEEditorBankTransfers::exportBank()
{
    if (!editor.isIdle())
        return;
    begin(synth_bank_operation::export_bank, "Exporting bank...", "  ");
}

void MVEEditorBankTransfers::compareBank()
{
    if (!editor.isIdle())
        return;
    comparing = true;
    begin(synth_bank_operation::export_bank, "Reading the bank to compare...", "  ");
}

void MVEEditorBankTransfers::begin(synth_bank_operation operation, const juce::String& title,
                                   const juce::String& message)
{
    // Edits made just before go out first, in order.
    editor.editing().flush();
    editor.parts->editingWork.dropPending();
    editor.saving().stopTimers();
    // The synthesizer's current patch changes with the bank: the transfer's end checks it anew.
    editor.parts->readBackCheck.cancel();
    // No snapshots or screens are asked for during the transfer; the views show none.
    editor.parts->liveFeedback.stop();
    editor.setEnabled(false);
    editor.repaint();
    editor.commandStatusChanged();
    editor.showHelp(title, {});
    progressShown = 0.0;
    showProgressWindow(title, message);
    transfer->begin(operation, juce::Time::getMillisecondCounter());
}

// What the transfer asks for ------------------------------------------------------------------

void MVEEditorBankTransfers::bank_send(const uint8_t* payload, size_t length, synth_bank_send how)
{
    switch (how) {
    case synth_bank_send::now:
        editor.parts->sending.send(payload, length);
        break;
    case synth_bank_send::in_order:
        editor.parts->sending.sendInOrder(payload, length);
        break;
    case synth_bank_send::chunked:
        // A step refused behind a running transfer is repeated by the watchdog.
        editor.parts->sending.sendChopped(payload, length, false);
        break;
    }
}

void MVEEditorBankTransfers::bank_step(uint8_t index)
{
    const bool exporting = transfer->operation() == synth_bank_operation::export_bank;
    editor.showHelp(exporting ? "Exporting bank..." : resetting ? "Resetting bank..." : "Importing bank...",
                    patchOfBank(index));
    progressShown = (index + 1) / double(synth_patch_bank_count);
    progressWindow->setMessage({});
}

void MVEEditorBankTransfers::bank_places_done(uint8_t first, uint8_t last)
{
    for (int i = first; i <= last; ++i)
        refreshBankEntry(i);
    editor.repaintBankList();
}

void MVEEditorBankTransfers::bank_wake(uint32_t delay_ms)
{
    timer.startTimer(static_cast<int>(std::max<uint32_t>(1, std::min<uint32_t>(delay_ms, 60000))));
}

void MVEEditorBankTransfers::refreshBankEntry(int index)
{
    const auto stored = synth_patch_metadata(transfer->patches()[index]);
    // An export leaves the edited patch as it is: its row keeps the edited name and colour, and
    // only the saved entry learns what the place holds.
    if (transfer->operation() == synth_bank_operation::export_bank && index == editor.patchNumber)
        editor.bankEntries[MVEEditorComponent::savedEntry] = stored;
    else
        editor.bankEntries[static_cast<size_t>(index)] = stored;
}


// Ending -------------------------------------------------------------------------------------

void MVEEditorBankTransfers::end(const synth_bank_ending_t& ending)
{
    timer.stopTimer();
    // A begin still waiting behind a chunked transfer is never sent.
    editor.parts->sending.outbox().forget(synth_remote_code_bank_begin);
    progressWindow->setVisible(false);
    editor.hideHelp();
    const bool exported = ending.operation == synth_bank_operation::export_bank;
    const bool compared = std::exchange(comparing, false) && exported;
    if (ending.how == synth_bank_end::abandoned) {
        // The link is closing: the editor stays disabled and the box says why.
        if (editor.destroying || juce::MessageManager::getInstance()->hasStopMessageBeenSent()) {
            stopped = nullptr;
            return;
        }
        editor.parts->fileWork.showError(exported ? "Export failed" : "Import failed", disconnectedMessage);
        // A stop that waited for its step is over as well: whoever asked for it goes on (a quit
        // still quits), once the link is closed.
        if (auto waiting = std::exchange(stopped, nullptr))
            juce::MessageManager::callAsync([waiting] { waiting({}); });
        return;
    }

    editor.setEnabled(true);
    editor.repaint();
    editor.repaintBankList();
    editor.parts->liveFeedback.clear();
    editor.parts->liveFeedback.restartSnapshotTimer();
    editor.parts->liveFeedback.updateShowsRemoteDisplay();
    const bool finished = ending.how == synth_bank_end::finished;
    if (finished && !exported) {
        editor.parts->editingWork.endRemoteRun();
        // The synthesizer holds the imported place as its current patch again.
        editor.bankEntries[MVEEditorComponent::savedEntry] = editor.bankEntries[static_cast<size_t>(editor.patchNumber)];
    }
    if (finished && exported && !compared)
        editor.showHelp("Exporting bank...", patchOfBank(synth_patch_bank_count - 1));
    if (finished && !exported)
        editor.showMessage(resetting ? juce::String::formatted("Bank reset: all %u places hold the initial patch",
                                                        static_cast<unsigned>(synth_patch_bank_count))
                              : juce::String::formatted("Bank imported: all %u places replaced",
                                                        static_cast<unsigned>(synth_patch_bank_count)));
    if (ending.switch_deferred) {
        editor.receiving().patchSwitched();
    } else if (finished && !exported) {
        editor.patch = transfer->patches()[editor.patchNumber];
        editor.undoHistory().clear();
        editor.editing().propagateLoaded();
        editor.modified = false;
    }
    editor.commandStatusChanged();

    switch (ending.how) {
    case synth_bank_end::finished:
        if (compared) {
            editor.parts->libraryHosting.showBankComparison(transfer->patches());
        } else if (exported) {
            // Kept in the library as a bank backup, whether or not the file gets written.
            editor.parts->patchLibrary->addBackup(transfer->patches(), "Bank export");
            // The file holds the bank as it is now, whenever the user confirms.
            juce::MemoryBlock block(synth_bank_file_size);
            synth_bank_file_write(transfer->patches(), static_cast<uint8_t*>(block.getData()));
            editor.parts->fileWork.chooseExportedBankFile(std::move(block));
        }
        break;
    case synth_bank_end::failed:
        editor.parts->fileWork.showError("Export failed", "The Morvane sent a patch this version cannot read.");
        break;
    case synth_bank_end::stopped: {
        const int written = ending.done;
        const int count = static_cast<int>(synth_patch_bank_count);
        const juce::String kind = kindOf(ending.operation);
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
        if (auto waiting = std::exchange(stopped, nullptr))
            waiting(report);
        break;
    }
    case synth_bank_end::abandoned:
        break;
    }
}


// Stopping -----------------------------------------------------------------------------------

juce::String MVEEditorBankTransfers::place() const
{
    const int place = std::min(static_cast<int>(transfer->done()) + 1, static_cast<int>(synth_patch_bank_count));
    return juce::String::formatted("patch %d of %u", place, static_cast<unsigned>(synth_patch_bank_count));
}

juce::String MVEEditorBankTransfers::kind() const
{
    return kindOf(transfer->operation());
}

juce::String MVEEditorBankTransfers::kindOf(synth_bank_operation operation) const
{
    return operation == synth_bank_operation::export_bank ? "export" : resetting ? "reset" : "import";
}

void MVEEditorBankTransfers::stop(std::function<void(const juce::String&)> whenStopped)
{
    if (!transfer->running()) {
        whenStopped({});
        return;
    }
    if (stopped)
        return; // already stopping: the first caller is told
    stopped = std::move(whenStopped);
    transfer->stop(juce::Time::getMillisecondCounter());
}

void MVEEditorBankTransfers::stopFromProgressWindow()
{
    if (!transfer->running() || stopped)
        return;
    progressWindow->setStopEnabled(false);
    progressWindow->setMessage("Stopping after the patch on its way...");
    const juce::String kind = this->kind();
    juce::Component::SafePointer<MVEEditorComponent> safe(&editor);
    stop([safe, kind](const juce::String& report) {
        if (safe == nullptr || report.isEmpty())
            return;
        safe->showMessage("Bank " + kind + " stopped");
        MVEShowMessageBox(MVEMessageBoxKind::notice, "Bank " + kind + " stopped", report, safe.getComponent());
    });
}

void MVEEditorBankTransfers::showProgressWindow(const juce::String& title, const juce::String& message)
{
    progressWindow->setStopEnabled(true);
    progressWindow->setName(title);
    progressWindow->setMessage(message);
    placeProgressWindow();
    progressWindow->setVisible(true);
    progressWindow->toFront(false);
}

void MVEEditorBankTransfers::placeProgressWindow()
{
    juce::Component* host = editor.getParentComponent() != nullptr ? editor.getParentComponent() : &editor;
    if (progressWindow->getParentComponent() != host)
        host->addChildComponent(*progressWindow);
    auto bounds = MVEEditorViewHosting::layoutFor(editor.getLocalBounds(), editor.viewHosting().remoteDisplayShown()).progress;
    if (host != &editor)
        bounds += editor.getPosition();
    progressWindow->setBounds(bounds);
}
