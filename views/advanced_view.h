#pragma once
#include "views/gesture_forwarding.h"
#include "views/interfaces.h"
#include "views/module_column.h"
#include "views/scope.h"
#include "views/signal.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

// The editor's view: every module slot of the patch at once. Four vertical columns (general,
// oscillators, effects, modulators) sit side by side in a horizontally scrolling area, the
// mappings form one row along the bottom, and the signal overview and the scopes take a strip
// along the top.
class MVEAdvancedViewComponent : public juce::Component, public MVEEditorView, public juce::ComponentListener {
public:
    // Scrolls the columns sideways; its gestures, like those of its contents, go to the view.
    class AdvancedViewViewport : public MVEGestureForwarding<juce::Viewport> {
    public:
        explicit AdvancedViewViewport(MVEAdvancedViewComponent& view);

    protected:
        juce::Component* gestureTarget() override { return &view; }

    private:
        MVEAdvancedViewComponent& view;
    };

    class AdvancedViewViewportContents : public MVEGestureForwarding<juce::Component> {
    public:
        explicit AdvancedViewViewportContents(MVEAdvancedViewComponent& view);

    protected:
        juce::Component* gestureTarget() override { return &view; }

    private:
        MVEAdvancedViewComponent& view;
    };

    explicit MVEAdvancedViewComponent(MVEEditor& editor);
    ~MVEAdvancedViewComponent() override;

    void updateFeedbackWithSnapshot(const synth_patch_snapshot_t& snapshot) override;
    void clearFeedback() override;
    void patchDidUpdate(const synth_patch_update_t& update) override;
    void moduleDidFocus(synth_metapatch_module_coords_t coords) override;
    void start() {}
    void stop() {}

    // Horizontal scrolling in units of the viewport's visible width.
    void scrollViewportBy(float delta);
    void scrollViewportTo(float position);
    void resizeViewportContents();

    // Parts, for the editor and for tests.
    juce::Viewport& getViewport() { return viewport; }
    MVEModuleColumnComponent& getColumn(uint8_t section) { return *columnOfSection[section]; }
    // The module component of a slot.
    MVEModuleComponent& getModule(synth_metapatch_module_coords_t coords);
    MVEScopeComponent& getScope(int index) { return index == 0 ? focusScope : sourceScope; }
    MVESignalComponent& getSignal() { return signal; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent&) override {}
    void componentVisibilityChanged(juce::Component& component) override;

private:
    void initColumns();

    MVEEditor& editor;
    AdvancedViewViewport viewport;
    AdvancedViewViewportContents contents;
    MVEModuleColumnComponent general, oscillators, effects, modulators, mappings;
    // The first scope follows the focused module, the second shows value source 1,
    // "Expression/VelEnv".
    MVEScopeComponent focusScope, sourceScope;
    MVESignalComponent signal;
    // The columns by section number, and the vertical ones in their order.
    std::array<MVEModuleColumnComponent*, synth_metapatch_section_count> columnOfSection;
    std::array<MVEModuleColumnComponent*, 4> columns;
    int lastDragDistance = 0;
    bool layingOut = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MVEAdvancedViewComponent)
};
