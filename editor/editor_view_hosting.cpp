// The editor's view hosting: its children's layout, the layout timer and the views.
#include "editor/editor_view_hosting.h"
#include "editor/editor_parts.h"
#include "editor/editor_view_container.h"

#include "views/advanced_view.h"
#include "views/layout.h"

// Layout --------------------------------------------------------------------------------------

MVEEditorViewHosting::MVEEditorViewHosting(MVEEditorComponent& e) : editor(e)
{
}

MVEEditorViewHosting::~MVEEditorViewHosting() = default;

MVEEditorViewHosting::Layout MVEEditorViewHosting::layoutFor(juce::Rectangle<int> bounds, bool showsRemoteDisplay)
{
    using namespace MVELayout;
    Layout layout;
    layout.statusBar = bounds.removeFromBottom(statusBarHeight);
    auto left = bounds.removeFromLeft(bankListWidth);
    if (showsRemoteDisplay)
        layout.remoteDisplay = left.removeFromBottom(remoteDisplayHeight);
    // The tabs go under the list, so that its rows stay where they were without them.
    layout.leftTabs = left.removeFromBottom(leftTabsHeight);
    layout.bankList = left;
    layout.viewContainer = bounds;
    layout.progress = juce::Rectangle<int>(progressWidth, progressHeight).withCentre(bounds.getCentre());
    return layout;
}

void MVEEditorViewHosting::init()
{
    advanced = std::make_unique<MVEAdvancedViewComponent>(editor);
    viewContainer = std::make_unique<MVEEditorViewContainer>(editor);
    viewContainer->addAndMakeVisible(*advanced);
    editor.addAndMakeVisible(*viewContainer);
    editor.addChildComponent(editor.parts->remoteDisplay);
    viewContainer->enablementChanged();
    editor.view = advanced.get();
    layoutTimer.setCallback([this] {
        layoutTimer.stopTimer();
        layOut();
    });
}

void MVEEditorViewHosting::start()
{
    // Modules lay their contents out at the width they have when the first patch arrives, which
    // may be before the layout timer fires: lay out now.
    layOut();
    advanced->start();
}

void MVEEditorViewHosting::stop()
{
    layoutTimer.stopTimer();
    advanced->stop();
}

bool MVEEditorViewHosting::remoteDisplayShown() const
{
    return editor.parts->remoteDisplay.isVisible();
}

void MVEEditorViewHosting::repaintViews()
{
    if (viewContainer != nullptr)
        viewContainer->repaint();
}

void MVEEditorViewHosting::scheduleLayout()
{
    layoutTimer.stopTimer();
    layoutTimer.startTimer(MVELayout::layoutDelayMs);
}

void MVEEditorViewHosting::layOut()
{
    const auto layout = layoutFor(editor.getLocalBounds(), remoteDisplayShown());
    editor.parts->bankList.setBounds(layout.bankList);
    editor.parts->libraryHosting.layOut(layout.bankList, layout.leftTabs.reduced(MVELayout::leftTabsInset));
    editor.parts->statusBar.setBounds(layout.statusBar);
    viewContainer->setBounds(layout.viewContainer);
    editor.parts->bankTransfers.placeProgressWindow();
    editor.parts->remoteDisplay.setBounds(layout.remoteDisplay);
}
