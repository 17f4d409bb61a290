#pragma once
// The editor's side of the bank transfers: importing (or resetting) and exporting the
// synthesizer's 200 places. The run itself (steps, acknowledgements, pauses, the watchdog, the
// stop) is the framework-free synth_bank_transfer; this object starts it, wakes it when it asks,
// sends what it says, and shows how far it got in the progress window and the help line. Owned
// by the editor, which hands it what arrives and which it calls back for the link's state.
#include "link/core/bank_transfer_run.h"
#include "views/timer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>
#include <memory>

class MVEEditorComponent;

class MVEEditorBankTransfers final : private synth_bank_transfer_output {
public:
    explicit MVEEditorBankTransfers(MVEEditorComponent& editor);
    ~MVEEditorBankTransfers();

    // Starting, each while the editor is idle. The import sends the patches of run().patches();
    // `reset` says they are the initial patch. Reset asks first.
    void importNow(bool reset);
    void exportBank();
    void resetBank();
    // Fetches the bank only to compare it with the newest backup (no file, no backup).
    void compareBank();

    bool running() const { return transfer->running(); }
    // The run: what arrives goes to it, and the import takes its patches from it.
    synth_bank_transfer& run() { return *transfer; }
    double progress() const { return progressShown; }
    // Where the running transfer is: "patch 20 of 200".
    juce::String place() const;
    // "import", "reset" or "export": what the running transfer does.
    juce::String kind() const;
    // Stops the running transfer cleanly: an import step on its way is waited for, then 0xE1
    // ends the operation on the synthesizer and the editor is enabled again. `stopped` then gets
    // a sentence saying how far the transfer got ("" when none ran, and it is called at once).
    // While a stop is under way further requests are ignored.
    void stop(std::function<void(const juce::String& report)> stopped);
    // The editor is disabled during a transfer, and so would be its children: the progress
    // window lives in the editor's parent where there is one, over the editor's centre, so that
    // "Stop" takes clicks.
    void placeProgressWindow();

private:
    class ProgressWindow;

    void begin(synth_bank_operation operation, const juce::String& title, const juce::String& message);
    // What the run asks for.
    void bank_send(const uint8_t* payload, size_t length, synth_bank_send how) override;
    void bank_step(uint8_t index) override;
    void bank_places_done(uint8_t first, uint8_t last) override;
    void bank_wake(uint32_t delay_ms) override;
    void bank_ended(const synth_bank_ending_t& ending) override { end(ending); }
    void refreshBankEntry(int index);
    // The one end of every transfer, whatever ended it: the progress window and help line go;
    // unless the link was lost, the editor is enabled again, a switch on the synthesizer held
    // back by the transfer follows, and what the ending brings is shown.
    void end(const synth_bank_ending_t& ending);
    juce::String kindOf(synth_bank_operation operation) const;
    // "Stop" in the progress window: the transfer ends cleanly and a box says which places were
    // already replaced.
    void stopFromProgressWindow();
    void showProgressWindow(const juce::String& title, const juce::String& message);

    MVEEditorComponent& editor;
    std::unique_ptr<synth_bank_transfer> transfer;
    bool resetting = false; // the import writes default patches: a reset
    bool comparing = false; // the export only compares (no file, no backup)
    double progressShown = 0.0;
    std::function<void(const juce::String&)> stopped; // set while a stop waits for its step
    MVETimer timer;
    std::unique_ptr<ProgressWindow> progressWindow;
};
