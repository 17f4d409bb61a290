#pragma once
// The interfaces through which the views reach what holds them: the editor façade, what the
// editor tells its view, the bank list's delegate and a module's container. They are declared
// here, beside the views that call them; the editor and the columns implement them.
#include "patch/patch.h"
#include "patch/transaction.h"
#include "schema/records.h"

#include <juce_core/juce_core.h>

#include <vector>

struct synth_patch_snapshot_t;

namespace juce {
class MouseEvent;
}

// The façade through which every view reaches the editor: the live patch, edits, undo
// coalescence, the module clipboard, the focus and the help line. Views keep a reference to it
// and never write patch bytes themselves.
class MVEEditor {
public:
    virtual ~MVEEditor() = default;

    // Shows a title and a help text in the status bar's help line.
    virtual void showHelp(const juce::String& title, const juce::String& text) = 0;
    virtual void hideHelp() = 0;
    // The live patch; views read it and never write it.
    virtual synth_patch_t& currentPatch() = 0;
    // Bank place (0..199) of the edited patch.
    virtual int currentPatchNumber() const = 0;
    // Makes this module the focused one and tells the views (and, when asked, the synthesizer).
    virtual void focusOnModule(synth_metapatch_module_coords_t coords) = 0;
    // Applies one edit to the live patch; ignored while the editor is not ready.
    virtual void pushTransaction(synth_patch_transaction_t transaction) = 0;
    // While on, pushed transactions join the current undo step (a drag, a multi-parameter edit).
    virtual void setTransactionCoalescence(bool coalesce) = 0;
    virtual void copyModule(synth_metapatch_module_coords_t coords) = 0;
    virtual bool pasteToModule(synth_metapatch_module_coords_t coords) = 0;
    virtual bool canCopyModule(synth_metapatch_module_coords_t coords) = 0;
    virtual bool canPasteToModule(synth_metapatch_module_coords_t coords) = 0;

    // What the variations leave alone: a parameter, or every byte of a module. The defaults
    // lock nothing.
    virtual bool isLockedForVariations(synth_metapatch_param_coords_t coords) const
    {
        (void)coords;
        return false;
    }
    virtual void setLockedForVariations(synth_metapatch_param_coords_t coords, bool locked)
    {
        (void)coords;
        (void)locked;
    }
    virtual bool isModuleLockedForVariations(synth_metapatch_module_coords_t coords) const
    {
        (void)coords;
        return false;
    }
    virtual void setModuleLockedForVariations(synth_metapatch_module_coords_t coords, bool locked)
    {
        (void)coords;
        (void)locked;
    }
};

// What the editor tells its view.
class MVEEditorView {
public:
    virtual ~MVEEditorView() = default;

    // A new real-time feedback snapshot is available.
    virtual void updateFeedbackWithSnapshot(const synth_patch_snapshot_t& snapshot) = 0;
    // Feedback stopped: controls show only the patch values again.
    virtual void clearFeedback() = 0;
    // The patch changed; one entry per module slot says what.
    virtual void patchDidUpdate(const synth_patch_update_t& update) = 0;
    // The focused module changed.
    virtual void moduleDidFocus(synth_metapatch_module_coords_t coords) = 0;
};

// What the bank list asks of the editor.
class MVEBankComponentDelegate {
public:
    virtual ~MVEBankComponentDelegate() = default;

    // The editor's copy of the name and colour of bank place `index`.
    virtual const synth_patch_metadata_t& bankMetadataForPatch(int index) const = 0;
    // Makes place `index` the edited patch (asking first when the edited patch is modified).
    virtual void bankSelectPatch(int index) = 0;
    virtual int bankCurrentPatchNumber() const = 0;
    // Whether the edited patch differs from the one stored in its place.
    virtual bool bankCurrentPatchIsModified() const { return false; }
    // The bank list's context menu for place `index`.
    virtual void bankShowPopupMenuForPatch(int index, const juce::MouseEvent& event) = 0;
    // Reordering the bank; the bank list never calls it.
    virtual void bankMovePatch(int from, int to) = 0;
    // Path of a temporary patch file of the edited patch, for dragging it out of the window.
    virtual juce::String bankExportCurrentPatchToTemporaryFile() = 0;
    // Stores `patches` at place `firstPlace` and the places after it (patches dragged onto a
    // row), asking first when they replace anything; the default does nothing.
    virtual void bankStorePatches(std::vector<synth_patch_t> patches, int firstPlace)
    {
        (void)patches;
        (void)firstPlace;
    }
};

// A component whose drags carry whole patches (the library's results list); the bank list takes
// such a drag on its rows.
class MVEPatchDragSource {
public:
    virtual ~MVEPatchDragSource() = default;
    // The patches being dragged, in order, each with its name and colour.
    virtual std::vector<synth_patch_t> draggedPatches() const = 0;
};

// What a module component asks of the column that holds it.
class MVEModuleComponentContainer {
public:
    virtual ~MVEModuleComponentContainer() = default;

    // Whether modules are laid out left to right (the mapping row) rather than top to bottom.
    virtual bool isHorizontal() const = 0;
    // Scrolls the container when a module drag nears its edge.
    virtual void autoScrollFromModule(const juce::MouseEvent& event) = 0;
    // A gesture begun on a module's background, so that dragging anywhere scrolls the column.
    virtual void mouseDownFromModule(const juce::MouseEvent& event) = 0;
    virtual void mouseDragFromModule(const juce::MouseEvent& event) = 0;
    virtual void mouseUpFromModule(const juce::MouseEvent& event) = 0;
};
