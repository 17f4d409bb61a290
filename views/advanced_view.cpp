/*
 * Builds the editor's full patch view, lays it out, scrolls its columns and passes the editor's
 * notifications on to its parts. The constructor makes one module component per slot, and sizing
 * then divides the window between the fixed parts and the scrolling columns. Layout and the scroll
 * bar depend on each other: sizing the columns can show or hide the bar, which calls back into the
 * layout, so a flag and a second pass settle it. Drags become relative scroll steps measured in
 * visible widths.
 */
#include "views/advanced_view.h"

#include "look/colour_ids.h"
#include "patch/slots.h"
#include "views/layout.h"

#include <algorithm>
#include <cmath>

// Viewport and contents ------------------------------------------------------------------------

MVEAdvancedViewComponent::AdvancedViewViewport::AdvancedViewViewport(MVEAdvancedViewComponent& v) : view(v)
{
    setInterceptsMouseClicks(true, true);
    setWantsKeyboardFocus(false);
    // Only the horizontal bar is ever shown; the last argument keeps sideways scrolling possible
    // even while that bar is hidden.
    setScrollBarsShown(false, true, false, true);
}

MVEAdvancedViewComponent::AdvancedViewViewportContents::AdvancedViewViewportContents(MVEAdvancedViewComponent& v)
    : view(v)
{
    // Only its columns take clicks; gestures forwarded from them arrive here directly.
    setInterceptsMouseClicks(false, true);
}

// View ------------------------------------------------------------------------------------------

MVEAdvancedViewComponent::MVEAdvancedViewComponent(MVEEditor& e)
    : editor(e), viewport(*this), contents(*this),
      general(e, "GENERAL", false, true),
      oscillators(e, "OSCILLATORS", false, true),
      effects(e, "EFFECTS", false, true),
      modulators(e, "MODULATORS", false, true),
      mappings(e, {}, true, false),
      focusScope(e), sourceScope(e), signal(e),
      columnOfSection { &general, &oscillators, &effects, &modulators, &mappings },
      columns { &general, &oscillators, &effects, &modulators }
{
    setOpaque(true);
    focusScope.followFocus();
    sourceScope.setValueSource(synth_patch_source_expression);
    // False leaves ownership with this view: the contents are a member, so the viewport must not
    // delete them.
    viewport.setViewedComponent(&contents, false);
    viewport.getHorizontalScrollBar().addComponentListener(this);
    initColumns();
}

MVEAdvancedViewComponent::~MVEAdvancedViewComponent()
{
    // Undone before the members are destroyed, so that hiding the bar can't call back into a
    // half-destroyed view and the viewport lets go of the contents, which are destroyed before it.
    viewport.getHorizontalScrollBar().removeComponentListener(this);
    viewport.setViewedComponent(nullptr, false);
}

void MVEAdvancedViewComponent::initColumns()
{
    // Slots are added in ascending order because getModule() uses the slot number as an index into
    // the column's modules.
    for (uint8_t s = 0; s < synth_metapatch_section_count; ++s)
        for (uint8_t slot = 0; slot < synth_patch_section(s).slot_count; ++slot)
            columnOfSection[s]->addModule(std::make_unique<MVEModuleComponent>(editor,
                                                                               synth_metapatch_module_coords_t { s, slot }));
    for (auto* column : columns)
        contents.addAndMakeVisible(*column);
    // A child of the view, not of the scrolling contents, so the mapping row stays put while the
    // columns move.
    addAndMakeVisible(mappings);
    resizeViewportContents();
    addAndMakeVisible(viewport);
    addAndMakeVisible(focusScope);
    addAndMakeVisible(sourceScope);
    addAndMakeVisible(signal);
}

MVEModuleComponent& MVEAdvancedViewComponent::getModule(synth_metapatch_module_coords_t coords)
{
    // The section and slot must both exist in the patch layout; neither is checked here.
    return *columnOfSection[coords.section]->getModules()[coords.module];
}

void MVEAdvancedViewComponent::paint(juce::Graphics& g)
{
    g.fillAll(findColour(backgroundColourId));
}

void MVEAdvancedViewComponent::resized()
{
    // The order of the cuts matters: the mapping row takes the full width first, the scopes come
    // out of the top strip, and the viewport gets what is left.
    auto area = getLocalBounds();
    mappings.setBounds(area.removeFromBottom(MVELayout::mappingRowHeight));
    auto strip = area.removeFromTop(MVELayout::topStripHeight);
    auto scopes = strip.removeFromRight(MVELayout::scopeAreaWidth);
    focusScope.setBounds(scopes.removeFromTop(MVELayout::upperScopeHeight));
    sourceScope.setBounds(scopes);
    signal.setBounds(strip);
    viewport.setBounds(area);
    resizeViewportContents();
}

void MVEAdvancedViewComponent::resizeViewportContents()
{
    // Changing the contents' size below can toggle the scroll bar and re-enter through
    // componentVisibilityChanged().
    if (layingOut)
        return;
    const juce::ScopedValueSetter<bool> flag(layingOut, true);
    // Sizing the contents may show or hide the scroll bar under the columns: then again.
    for (int pass = 0; pass < 2; ++pass) {
        const bool bar = viewport.getHorizontalScrollBar().isVisible();
        auto area = viewport.getLocalBounds();
        if (bar)
            area.removeFromBottom(viewport.getScrollBarThickness());
        // A view wider than the columns need gives them the extra width, so no dead space
        // stays right of the last one.
        const int count = static_cast<int>(columns.size());
        // Rounding down keeps the widened columns within the view: 1003 pixels for four columns
        // gives 250 each, 1000 in total, so widening alone never calls for a scroll bar.
        const int width = std::max(MVELayout::columnWidth, area.getWidth() / count);
        int x = 0;
        for (auto* column : columns) {
            column->setBounds(x, 0, width, area.getHeight());
            x += width;
        }
        contents.setSize(x, area.getHeight());
        // The height used was right if the bar did not change. Otherwise one more pass uses the
        // new state, and the limit of two stops a bar that keeps toggling from looping forever.
        if (bar == viewport.getHorizontalScrollBar().isVisible())
            break;
    }
}

// Listens to the horizontal bar alone, so the argument needs no check.
void MVEAdvancedViewComponent::componentVisibilityChanged(juce::Component&)
{
    // The scroll bar appeared or went: the columns get their new height.
    if (!layingOut)
        resizeViewportContents();
}

// Scrolling -------------------------------------------------------------------------------------

void MVEAdvancedViewComponent::mouseDown(const juce::MouseEvent&)
{
    if (isEnabled())
        lastDragDistance = 0;
}

void MVEAdvancedViewComponent::mouseDrag(const juce::MouseEvent& e)
{
    if (!isEnabled())
        return;
    // The distance counts from the press, so each move scrolls by the difference from the last
    // one. Dragging right to 10 and then 25 pixels gives -10 and -15, and the columns follow the
    // pointer.
    const int distance = e.getDistanceFromDragStartX();
    const int delta = lastDragDistance - distance;
    lastDragDistance = distance;
    if (distance != 0)
        scrollViewportBy(static_cast<float>(delta) / static_cast<float>(std::max(1, viewport.getWidth())));
}

void MVEAdvancedViewComponent::scrollViewportBy(float delta)
{
    // A position of 1 is one visible width from the left, not the end of the contents. In an 800
    // pixel view at 200, the position is 0.25, and a delta of 0.5 leads to pixel 600.
    const float position = static_cast<float>(viewport.getViewPositionX())
        / static_cast<float>(std::max(1, viewport.getViewWidth()));
    scrollViewportTo(std::clamp(position + delta, 0.0f, 1.0f));
}

void MVEAdvancedViewComponent::scrollViewportTo(float position)
{
    viewport.setViewPosition(static_cast<int>(position * static_cast<float>(viewport.getViewWidth())), 0);
}

// What the editor tells the view ----------------------------------------------------------------

void MVEAdvancedViewComponent::patchDidUpdate(const synth_patch_update_t& update)
{
    // Goes through columnOfSection because columns leaves out the mapping row.
    for (auto* column : columnOfSection)
        column->patchDidUpdate(update);
    focusScope.patchDidUpdate(update);
    sourceScope.patchDidUpdate(update);
    signal.patchDidUpdate(update);
}

void MVEAdvancedViewComponent::moduleDidFocus(synth_metapatch_module_coords_t coords)
{
    for (auto* column : columnOfSection)
        column->moduleDidFocus(coords);
    focusScope.moduleDidFocus(coords);
    sourceScope.moduleDidFocus(coords);
    signal.moduleDidFocus(coords);
}

void MVEAdvancedViewComponent::updateFeedbackWithSnapshot(const synth_patch_snapshot_t& snapshot)
{
    for (auto* column : columnOfSection)
        column->updateFeedbackWithSnapshot(snapshot);
    focusScope.updateFeedbackWithSnapshot(snapshot);
    sourceScope.updateFeedbackWithSnapshot(snapshot);
    signal.updateFeedbackWithSnapshot(snapshot);
}

void MVEAdvancedViewComponent::clearFeedback()
{
    // Reaches the same parts as updateFeedbackWithSnapshot(), so none is left showing old
    // feedback; a part added to one belongs in the other.
    for (auto* column : columnOfSection)
        column->clearFeedback();
    focusScope.clearFeedback();
    sourceScope.clearFeedback();
    signal.clearFeedback();
}
