#pragma once
// The editor's views in its window: the children's layout, laid out once after a burst of
// resizes, the view container holding the advanced view, and starting and stopping the views.
// Owned by the editor, whose children it places.
#include "views/timer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class MVEAdvancedViewComponent;
class MVEEditorComponent;
class MVEEditorViewContainer;

class MVEEditorViewHosting {
public:
    explicit MVEEditorViewHosting(MVEEditorComponent& editor);
    ~MVEEditorViewHosting();

    // The children's rectangles in the editor's bounds.
    struct Layout {
        juce::Rectangle<int> bankList, leftTabs, remoteDisplay, statusBar, viewContainer, progress;
    };
    static Layout layoutFor(juce::Rectangle<int> bounds, bool remoteDisplayShown);

    // Makes the view container and the advanced view, and adds them and the remote display to
    // the editor.
    void init();
    void start();
    void stop();
    // Restarts the layout timer, so that a burst of resizes lays the children out once.
    void scheduleLayout();
    // Lays the children out now.
    void layOut();
    bool remoteDisplayShown() const;
    // Repaints the views, once they are made.
    void repaintViews();

    MVEAdvancedViewComponent& advancedView() { return *advanced; }
    MVEEditorViewContainer& container() { return *viewContainer; }

private:
    MVEEditorComponent& editor;
    std::unique_ptr<MVEEditorViewContainer> viewContainer;
    std::unique_ptr<MVEAdvancedViewComponent> advanced;
    MVETimer layoutTimer;
};
