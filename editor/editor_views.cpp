// The editor's view hosting: its children's layout, the layout timer and the view container.
#include "editor/editor_view_container.h"

#include "link/core/patch_file.h"
#include "look/colour_ids.h"
#include "views/advanced_view.h"
#include "views/layout.h"

// Layout --------------------------------------------------------------------------------------

MVEEditorComponent::Layout MVEEditorComponent::layoutFor(juce::Rectangle<int> bounds, bool showsRemoteDisplay)
{
    using namespace MVELayout;
    Layout layout;
    // Each removeFrom call cuts its strip off the rectangle and returns it, so the order decides
    // who gets the corners: the status bar spans the full width, and the left column ends above
    // it.
    layout.statusBar = bounds.removeFromBottom(statusBarHeight);
    auto left = bounds.removeFromLeft(bankListWidth);
    // Without the remote display its rectangle stays empty, and the list gains that height.
    if (showsRemoteDisplay)
        layout.remoteDisplay = left.removeFromBottom(remoteDisplayHeight);
    // The tabs go under the list, so that its rows stay where they were without them.
    layout.leftTabs = left.removeFromBottom(leftTabsHeight);
    layout.bankList = left;
    layout.viewContainer = bounds;
    // Centred on what is left for the view, not on the whole editor, and not clipped if that area
    // is smaller than the progress size.
    layout.progress = juce::Rectangle<int>(progressWidth, progressHeight).withCentre(bounds.getCentre());
    return layout;
}

void MVEEditorComponent::initViews()
{
    advancedView = std::make_unique<MVEAdvancedViewComponent>(*this);
    viewContainer = std::make_unique<EditorViewContainer>(*this);
    viewContainer->addAndMakeVisible(*advancedView);
    addAndMakeVisible(*viewContainer);
    // Added without being made visible: remoteDisplayShown() reads that flag, so the first layout
    // leaves it no room unless it is shown before then.
    addChildComponent(remoteDisplay);
    // JUCE calls this only when the state changes, so the first call is made by hand to bring
    // mouse interception in line. It follows the adding because isEnabled() also depends on the
    // parents.
    viewContainer->enablementChanged();
    view = advancedView.get();
    // The callback stops its own timer, so one start leads to one layout instead of a repeating
    // one.
    layoutTimer.setCallback([this] {
        layoutTimer.stopTimer();
        performResized();
    });
}

void MVEEditorComponent::startViews()
{
    // Modules lay their contents out at the width they have when the first patch arrives, which
    // may be before the layout timer fires: lay out now.
    performResized();
    advancedView->start();
}

void MVEEditorComponent::stopViews()
{
    // Stopped first, so that no layout still pending runs once the view has stopped.
    layoutTimer.stopTimer();
    advancedView->stop();
}

bool MVEEditorComponent::remoteDisplayShown() const
{
    return remoteDisplay.isVisible();
}

void MVEEditorComponent::resized()
{
    // Every resize starts the wait afresh: the children keep their old bounds until no resize has
    // come for layoutDelayMs, and the layout then uses the size the editor has at that moment.
    layoutTimer.stopTimer();
    layoutTimer.startTimer(MVELayout::layoutDelayMs);
}

void MVEEditorComponent::performResized()
{
    // Needs initViews() to have run, as viewContainer is dereferenced below; resized() touches
    // only the timer.
    const auto layout = layoutFor(getLocalBounds(), remoteDisplayShown());
    bankList.setBounds(layout.bankList);
    // The library gets the same rectangle as the bank list, so the two share one place; only the
    // tabs have a strip of their own.
    libraryHosting.layOut(layout.bankList, layout.leftTabs.reduced(MVELayout::leftTabsInset));
    statusBar.setBounds(layout.statusBar);
    viewContainer->setBounds(layout.viewContainer);
    bankTransfers.placeProgressWindow();
    // Empty while the display is hidden, so showing it takes another layout before it has any
    // size.
    remoteDisplay.setBounds(layout.remoteDisplay);
}

// View container --------------------------------------------------------------------------------

MVEEditorComponent::EditorViewContainer::EditorViewContainer(MVEEditorComponent& e) : editor(e)
{
    setOpaque(true);
}

void MVEEditorComponent::EditorViewContainer::paint(juce::Graphics& g)
{
    g.fillAll(findColour(backgroundColourId));
}

void MVEEditorComponent::EditorViewContainer::paintOverChildren(juce::Graphics& g)
{
    if (fileOver || !isEnabled())
        g.fillAll(findColour(backgroundColourId).withMultipliedAlpha(0.5f));
}

void MVEEditorComponent::EditorViewContainer::resized()
{
    // Children are stacked at the full size, in the container's own coordinates, whose origin is
    // its top left corner.
    for (auto* child : getChildren())
        child->setBounds(getLocalBounds());
}

void MVEEditorComponent::EditorViewContainer::enablementChanged()
{
    // Disabled components still receive the mouse: keep it from the whole view instead.
    setInterceptsMouseClicks(isEnabled(), isEnabled());
    repaint();
}

bool MVEEditorComponent::EditorViewContainer::isInterestedInFileDrag(const juce::StringArray& files)
{
    // The count is tested first, so that files[0] below exists.
    if (files.size() != 1 || !editor.isReady())
        return false;
    const auto name = files[0].toStdString();
    return synth_file_kind_of(name.c_str(), name.size()) == synth_file_kind::patch;
}

void MVEEditorComponent::EditorViewContainer::fileDragEnter(const juce::StringArray&, int, int)
{
    editor.showHelp("Import patch", "Release the mouse button to import the dragged patch");
    fileOver = true;
    repaint();
}

void MVEEditorComponent::EditorViewContainer::fileDragExit(const juce::StringArray&)
{
    endFileDrag();
}

void MVEEditorComponent::EditorViewContainer::filesDropped(const juce::StringArray& files, int, int)
{
    endFileDrag();
    if (files.size() == 1 && editor.isReady())
        editor.fileWork.importPatchFromFilename(files[0]);
}

void MVEEditorComponent::EditorViewContainer::endFileDrag()
{
    editor.hideHelp();
    fileOver = false;
    repaint();
}
