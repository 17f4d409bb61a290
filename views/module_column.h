#pragma once
#include "patch/transaction.h"
#include "views/gesture_forwarding.h"
#include "views/interfaces.h"
#include "views/module_component.h"
#include "views/text_button.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

// A column of module components (or, horizontal, the mapping row): a title, a strip of shortcut
// buttons that focus its modules, and a scrolling area in which the modules sit one after the
// other at the lengths they chose. It is the container its modules report their gestures to and
// the drag container within which they are dragged to new slots.
class MVEModuleColumnComponent : public MVEGestureForwarding<juce::Component>,
                                 public juce::ComponentListener,
                                 public MVEModuleComponentContainer,
                                 public juce::DragAndDropContainer {
public:
    // Its scroll bars pass a mostly horizontal wheel of a vertical column on to the view.
    class ColumnScrollBar : public juce::ScrollBar {
    public:
        ColumnScrollBar(bool vertical, bool columnIsHorizontal);
        void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

    private:
        const bool columnIsHorizontal;
    };

    class ColumnViewport : public MVEGestureForwarding<juce::Viewport> {
    public:
        ColumnViewport(MVEModuleColumnComponent& column, bool horizontal);
        void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
        void paint(juce::Graphics& g) override;

    protected:
        juce::ScrollBar* createScrollBarComponent(bool vertical) override;
        juce::Component* gestureTarget() override { return &column; }

    private:
        MVEModuleColumnComponent& column;
        const bool horizontal;
    };

    // The scrolled area: dragging it scrolls the column along its axis.
    class ColumnViewportContents : public MVEGestureForwarding<juce::Component> {
    public:
        explicit ColumnViewportContents(MVEModuleColumnComponent& column);
        void mouseDown(const juce::MouseEvent& e) override;
        void mouseDrag(const juce::MouseEvent& e) override;
        void paint(juce::Graphics& g) override;

    protected:
        juce::Component* gestureTarget() override { return &column; }

    private:
        MVEModuleColumnComponent& column;
        int lastX = 0, lastY = 0;
    };

    MVEModuleColumnComponent(MVEEditor& editor, const juce::String& title, bool horizontal, bool forwardsToParent);
    ~MVEModuleColumnComponent() override;

    // Takes the module and wires it in, with its shortcut button.
    void addModule(std::unique_ptr<MVEModuleComponent> module);

    void patchDidUpdate(const synth_patch_update_t& update);
    void moduleDidFocus(synth_metapatch_module_coords_t coords);
    void updateFeedbackWithSnapshot(const synth_patch_snapshot_t& snapshot);
    void clearFeedback();

    // Scrolling along the column's axis, in units of the viewport's visible length.
    void scrollViewportBy(float delta);
    void scrollViewportTo(float position);
    void scrollToComponentVisible(juce::Component* component);
    int getViewportWidth() const { return viewport.getWidth(); }
    int getViewportHeight() const { return viewport.getHeight(); }
    void resizeViewportContents();

    bool isHorizontal() const override { return horizontal; }
    void autoScrollFromModule(const juce::MouseEvent& e) override;
    void mouseDownFromModule(const juce::MouseEvent& e) override;
    void mouseDragFromModule(const juce::MouseEvent& e) override;
    void mouseUpFromModule(const juce::MouseEvent& e) override;

    // Parts, for the view and for tests.
    juce::Viewport& getViewport() { return viewport; }
    const std::vector<std::unique_ptr<MVEModuleComponent>>& getModules() const { return modules; }
    const std::vector<std::unique_ptr<MVETextButton>>& getButtons() const { return buttons; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void componentMovedOrResized(juce::Component& component, bool wasMoved, bool wasResized) override;
    void componentVisibilityChanged(juce::Component& component) override;

protected:
    // The parent (the view) while this column forwards and is enabled.
    juce::Component* gestureTarget() override;

private:
    MVEEditor& editor;
    ColumnViewport viewport;
    ColumnViewportContents contents;
    std::vector<std::unique_ptr<MVETextButton>> buttons;
    std::vector<std::unique_ptr<MVEModuleComponent>> modules;
    const juce::String title;
    const bool horizontal;
    const bool forwardsToParent;
    bool layingOut = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MVEModuleColumnComponent)
};
