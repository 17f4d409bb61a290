#pragma once
// Storing patches into bank places from the editor: the question naming what is replaced, the
// confirmed run of switches and saves (link/core/bank_store.h) performed on the editor's own
// operations, its progress in the status bar and its final message; and what the bank list's
// menu waits for when it acted on another place than the edited one.
#include "link/core/bank_store.h"
#include "patch/patch.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <vector>

class MVEEditorComponent;

class MVEEditorStore {
public:
    explicit MVEEditorStore(MVEEditorComponent& editor) : editor(editor) {}

    // Stores `patches` at `firstPlace` and the places after it (cut at the end of the bank),
    // asking first when any of those places holds more than the default patch.
    void storePatches(std::vector<synth_patch_t> patches, int firstPlace);
    // Swaps the patches stored at places `a` and `b`, asking first.
    void swapPlaces(int a, int b);

    bool running() const { return run.running(); }
    // The question before a run is open.
    bool asking() const { return askingNow; }

    // What the editor reports while a run goes on.
    void patchReceived(int place);
    void saveConfirmed(bool switchHeld);
    void saveGivenUp();
    void switchedAway();
    void linkLost();

    // "5-7", "3, 9": bank places (from 0) as the user counts them, runs joined.
    static juce::String placesText(const std::vector<int>& places);
    // The question's text for storing over these places, or "" when nothing but default patches
    // is replaced and every patch fits.
    juce::String questionFor(const std::vector<int>& places, size_t wanted) const;
    // What the question adds while the edited patch has unsaved changes ("" otherwise).
    juce::String unsavedNote() const;

private:
    // Asks `message` (when not empty) and starts the planned run on "Replace" while the editor is
    // still ready on the same link and place, with the same bank.
    void askThenStart(const juce::String& title, const juce::String& message, const juce::String& button);
    void start();
    void perform(synth_store_action action);
    void storeItem(uint8_t item);
    void showProgress();
    void finish();
    void fail();
    std::vector<int> storedPlaces() const;
    juce::String nameAt(int place) const;

    MVEEditorComponent& editor;
    synth_bank_store run;
    std::vector<synth_patch_t> items; // the patches a run stores, or reads for a swap
    bool swapping = false;
    bool askingNow = false;
};
