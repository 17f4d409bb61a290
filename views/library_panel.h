#pragma once
// The Library tab of the left column: a search field that searches as the user types, filters
// (colour swatches, favourites only, hidden shown), a sort choice and a virtualised list of the
// sounds found, one row per sound (colour, name, load, last seen, star). Keyboard first: Up and
// Down move through the results and audition each, Return loads the selected sound, F stars it,
// Delete hides it, Escape ends an audition. Several rows (Shift/Ctrl) can be dragged onto the
// bank list, which stores them there.
#include "library/library.h"
#include "patch/patch.h"
#include "views/interfaces.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

// What the Library panel asks of the editor.
class MVELibraryPanelDelegate {
public:
    virtual ~MVELibraryPanelDelegate() = default;

    // The library to read and to mark (star, hidden), on the message thread; nullptr when it
    // could not be opened (libraryProblem() then says why).
    virtual morvane_library::patch_library* libraryForReading() = 0;
    // Why the library cannot be used, for the panel to show; empty when it can.
    virtual juce::String libraryProblem() const = 0;
    // A result was selected: sends it as the edited patch, not saved. A run of auditions is one
    // undo step, so Ctrl+Z (or libraryEndAudition) returns to what was edited before it.
    virtual void libraryAudition(const synth_patch_t& patch) = 0;
    // Escape: back to the patch that was being edited before the auditions.
    virtual void libraryEndAudition() = 0;
    // Return: the selected sound becomes the edited patch (an audition running is kept).
    virtual void libraryLoad(const synth_patch_t& patch) = 0;
    // The selected results changed (selectedPatches() tells which they are now).
    virtual void librarySelectionChanged() {}
};

class MVELibraryPanel : public juce::Component, public MVEPatchDragSource {
public:
    explicit MVELibraryPanel(MVELibraryPanelDelegate& delegate);
    ~MVELibraryPanel() override;

    // Gives the search field the keyboard focus (Ctrl+F), selecting its text.
    void focusSearch();
    // The library changed (sounds added, the library opened or failed): searches again and keeps
    // the selection where the selected sound is still found.
    void libraryChanged();

    // The selected sounds, in list order, at most a bank's worth; empty without a library.
    std::vector<synth_patch_t> selectedPatches() const;
    // MVEPatchDragSource: the selected sounds, in list order.
    std::vector<synth_patch_t> draggedPatches() const override;

    void resized() override;
    void paint(juce::Graphics& g) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};
