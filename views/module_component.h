#pragma once
#include "link/core/snapshot.h"
#include "patch/transaction.h"
#include "schema/records.h"
#include "views/hover_help.h"
#include "views/interfaces.h"
#include "views/menu_guard.h"
#include "views/param_component.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

class MVELabelComponent;
class MVETextButton;

// One module slot of the patch: a title bar naming the slot and its module type, and under it a
// control and a label per parameter of that type, laid out from the schema (a fixed compact
// layout in the mapping row). It rebuilds its contents when the slot's first byte (module type,
// or a mapping's source) changes and only refreshes values otherwise. Its title bar opens the
// module menu and drags the module to another slot of its section.
class MVEModuleComponent : public juce::Component, public juce::DragAndDropTarget {
public:
    // The module's title bar: subtitle and title, help while hovered, clicks, menu and drags.
    class Titlebar : public MVEHoverHelp<juce::Component> {
    public:
        explicit Titlebar(MVEModuleComponent& module);

        void setTitle(const juce::String& title, const juce::String& subtitle);
        const juce::String& getTitleText() const { return title; }
        const juce::String& getSubtitle() const { return subtitle; }

        void paint(juce::Graphics& g) override;
        void mouseDown(const juce::MouseEvent& e) override;
        void mouseDrag(const juce::MouseEvent& e) override;
        void mouseUp(const juce::MouseEvent& e) override;

    private:
        MVEModuleComponent& module;
        juce::String title, subtitle;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Titlebar)
    };

    // Items of the module menu; the value source items carry the ids of schema/menu_ids.h.
    enum MenuItem : int {
        copyItem = 1,
        pasteItem = 2,
        resetItem = 3,
    };

    // What the module menu was built from. A choice acts only while the module exists, the same
    // patch is edited and the module bytes are those the menu was built for, so the source found
    // here still holds.
    struct MenuContext {
        bool enabled = false;
        bool canCopy = false;
        bool canPaste = false;
        uint8_t source = 0; // value source this module is, 0 when none
        MVEMenuGuard guard;
    };

    MVEModuleComponent(MVEEditor& editor, synth_metapatch_module_coords_t coords);
    ~MVEModuleComponent() override;

    void setContainer(MVEModuleComponentContainer* c) { container = c; }
    MVEModuleComponentContainer* getContainer() const { return container; }
    synth_metapatch_module_coords_t moduleCoordinates() const { return coords; }
    const synth_metapatch_section_t& section() const;
    // The module type the slot holds in the live patch, or null when its type byte names none.
    const synth_metapatch_module_t* module() const;

    // A change-set entry for this slot that records a change.
    virtual void moduleDidUpdate(synth_patch_update_module_t entry, MVETextButton* button);
    virtual void focusDidChange(bool focused);
    virtual void clearFeedback();
    virtual void updateFeedbackWithSnapshot(const synth_patch_snapshot_t& snapshot);

    void itemDragEnter(const SourceDetails& details) override;
    void itemDragMove(const SourceDetails& details) override;
    void itemDragExit(const SourceDetails& details) override;
    bool isInterestedInDragSource(const SourceDetails& details) override;
    void itemDropped(const SourceDetails& details) override;

    virtual void updateTitlebar();
    virtual void updateShortcutButton(MVETextButton* button);

    // Where a module dropped on slot `target` goes: before it or after it. The result equals
    // `from` when the drop moves nothing.
    static int dropDestination(int from, int target, bool before);

    void rebuildContents();
    void updateModule();
    void updateModuleParam(int index);
    void clearContents();
    void buildAndLayoutGenericContents();
    // Places the generic contents' cells for the module's width (after a column grew or shrank).
    void layoutGenericContents();
    void buildAndLayoutMappingContents();
    // Gives a mapping wider than its contents' own width (the row shares its width out among
    // whole mappings) to its source and destination selectors; the amount knob stays at the
    // destination's right end.
    void layoutMappingContents();
    std::unique_ptr<MVEParamComponent> makeGenericParamComponent(const synth_metapatch_param_t& param, int index);
    std::unique_ptr<MVELabelComponent> makeGenericLabelComponent(const synth_metapatch_param_t& param);
    void addParamComponent(std::unique_ptr<MVEParamComponent> control, int index);
    void addPassiveComponent(std::unique_ptr<juce::Component> component);

    MenuContext makeMenuContext(bool enabled) const;
    juce::PopupMenu buildModuleMenu(const MenuContext& context) const;
    // The menu as shown: buildModuleMenu's items and, last, the "Lock for variations" tick.
    juce::PopupMenu buildShownModuleMenu(const MenuContext& context) const;
    void showModulePopupMenu(const juce::MouseEvent& e, bool enabled);
    // Acts on a menu choice made from `context`.
    void handleMenuResult(int result, const MenuContext& context);
    bool titlebarMouseDrag(const juce::MouseEvent& e);
    void updateDragFeedback(const SourceDetails& details, bool entering);

    // State, for the view and for tests.
    Titlebar& getTitlebar() { return titlebar; }
    MVEParamComponent* controlForParam(int index) const;
    const std::vector<std::unique_ptr<MVEParamComponent>>& getControls() const { return controls; }
    const std::vector<std::unique_ptr<juce::Component>>& getPassiveComponents() const { return passive; }
    bool isFocused() const { return focused; }
    bool isEmpty() const { return empty; }
    bool isDimmed() const { return dimmed; }
    bool isDraggable() const { return draggable; }
    bool isDropIndicatorShown() const { return dropShown; }
    bool isDropBefore() const { return dropBefore; }

    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

private:
    // The module type the contents show: the slot's type, or "none" when a typed slot's byte
    // names no type (a received patch may hold one).
    const synth_metapatch_module_t* shownModule() const;
    bool isMappingSection() const { return coords.section == synth_metapatch_section_id_t::mappings; }
    void titlebarMouseDown(const juce::MouseEvent& e);
    void titlebarMouseUp(const juce::MouseEvent& e);

    MVEEditor& editor;
    MVEModuleComponentContainer* container = nullptr;
    Titlebar titlebar;
    std::vector<std::unique_ptr<MVEParamComponent>> controls;
    std::vector<std::unique_ptr<juce::Component>> passive;
    std::array<MVEParamComponent*, synth_metapatch_cell_count> slots {};
    // Feedback goes only where an answer can change what shows: to the controls following every
    // answer, and to those showing a reported byte (by parameter index) when reported and in the
    // answer after.
    std::vector<MVEParamComponent*> everyAnswerControls;
    std::array<MVEParamComponent*, synth_metapatch_cell_count> reportedValueControls {};
    std::array<MVEParamComponent*, synth_patch_snapshot_param_count> fedControls {};
    size_t fedCount = 0;
    const synth_metapatch_module_coords_t coords;

    bool focused = false;
    bool dropShown = false;
    bool dropBefore = false;
    bool draggable = false;
    bool dimmed = false;
    bool dragging = false;
    const bool typed;
    bool empty = false;
    bool firstBuildPending = true;
    int paramCount = 0;
    int lastFirstByte = 255;
    int laidOutWidth = -1;  // the width the contents were placed for

    JUCE_DECLARE_WEAK_REFERENCEABLE(MVEModuleComponent)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MVEModuleComponent)
};
