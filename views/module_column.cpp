/*
 * Lays modules out in one scrolling line, downward or sideways, below a strip of shortcut buttons
 * that each focus one module. The lists of modules and buttons grow together in addModule, so an
 * index means the same module in both, and updates and focus changes rely on that. Layout runs
 * from resized into resizeViewportContents, and again when a module changes size or visibility or
 * a scroll bar comes or goes; layingOut keeps the layout's own changes from starting it again.
 * Drags on the contents, or relayed from a module, become scroll steps measured in views.
 */
#include "views/module_column.h"

#include "look/colour_ids.h"
#include "patch/slots.h"
#include "schema/metapatch.h"
#include "views/layout.h"
#include "views/schema_text.h"

#include <algorithm>
#include <cmath>

namespace {

// The shift that moves a span [start, start + length) into [viewStart, viewStart + viewLength)
// the least; a span longer than the view is aligned with its start.
int leastShiftInto(int start, int length, int viewStart, int viewLength)
{
    if (start < viewStart)
        return viewStart - start;
    // Both candidates are negative here, and the larger one is the smaller move. For a view of 0
    // to 100, a span from 90 to 130 shifts by -30, so its end just fits; a span from 20 to 170
    // shifts by -20, which puts its start at 0 and leaves its end outside.
    if (start + length > viewStart + viewLength)
        return std::max(viewStart + viewLength - (start + length), viewStart - start);
    return 0;
}

bool mostlyHorizontal(const juce::MouseWheelDetails& wheel)
{
    // Equal deltas count as vertical, so a diagonal tie still scrolls a vertical column.
    return std::abs(wheel.deltaX) > std::abs(wheel.deltaY);
}

} // namespace

// Scroll bar ----------------------------------------------------------------------------------

MVEModuleColumnComponent::ColumnScrollBar::ColumnScrollBar(bool vertical, bool horizontalColumn)
    : juce::ScrollBar(vertical), columnIsHorizontal(horizontalColumn)
{
}

void MVEModuleColumnComponent::ColumnScrollBar::mouseWheelMove(const juce::MouseEvent& e,
                                                               const juce::MouseWheelDetails& wheel)
{
    if (!columnIsHorizontal && mostlyHorizontal(wheel))
        juce::Component::mouseWheelMove(e, wheel); // on to the parent
    else
        juce::ScrollBar::mouseWheelMove(e, wheel);
}

// Viewport ------------------------------------------------------------------------------------

MVEModuleColumnComponent::ColumnViewport::ColumnViewport(MVEModuleColumnComponent& c, bool h)
    : column(c), horizontal(h)
{
    recreateScrollbars(); // the base made its scroll bars before this class could
    setOpaque(true);
    setInterceptsMouseClicks(true, true);
    setWantsKeyboardFocus(false);
    // Only the bar along the column's axis may appear, and the two last arguments also rule out
    // scrolling an axis that has no bar.
    setScrollBarsShown(!horizontal, horizontal, false, false);
    // Under the mapping row's last row of controls, not over it.
    if (horizontal)
        setScrollBarThickness(MVELayout::mappingScrollBarThickness);
}

juce::ScrollBar* MVEModuleColumnComponent::ColumnViewport::createScrollBarComponent(bool vertical)
{
    // The constructor's recreateScrollbars call comes here after the initialiser list has set
    // horizontal, so the bars get the right direction.
    return new ColumnScrollBar(vertical, horizontal);
}

void MVEModuleColumnComponent::ColumnViewport::mouseWheelMove(const juce::MouseEvent& e,
                                                              const juce::MouseWheelDetails& wheel)
{
    // Returning without calling a base version ends the wheel event here: a disabled column does
    // not pass it on to its parent either.
    if (!isEnabled())
        return;
    // A mostly horizontal wheel over a vertical column scrolls the view instead.
    if (!horizontal && mostlyHorizontal(wheel))
        juce::Component::mouseWheelMove(e, wheel);
    else
        juce::Viewport::mouseWheelMove(e, wheel);
}

void MVEModuleColumnComponent::ColumnViewport::paint(juce::Graphics& g)
{
    g.fillAll(findColour(backgroundColourId));
}

// Contents --------------------------------------------------------------------------------------

MVEModuleColumnComponent::ColumnViewportContents::ColumnViewportContents(MVEModuleColumnComponent& c) : column(c)
{
    setOpaque(true);
}

void MVEModuleColumnComponent::ColumnViewportContents::paint(juce::Graphics& g)
{
    g.fillAll(findColour(backgroundColourId));
}

void MVEModuleColumnComponent::ColumnViewportContents::mouseDown(const juce::MouseEvent& e)
{
    // Drag events report the distance from the press, so the remembered distance must start from
    // zero with each press; otherwise the first step of a new drag would include the length of the
    // last one.
    lastX = 0;
    lastY = 0;
    MVEGestureForwarding::mouseDown(e);
}

void MVEModuleColumnComponent::ColumnViewportContents::mouseDrag(const juce::MouseEvent& e)
{
    const int x = e.getDistanceFromDragStartX(), y = e.getDistanceFromDragStartY();
    // Distances of 10 and then 25 give a second step of 15. The remembered distance moves on even
    // when the step mostly crosses the column's axis and scrolls nothing, so that movement is not
    // made up for later.
    const int dx = x - lastX, dy = y - lastY;
    lastX = x;
    lastY = y;
    // The column scrolls along its axis when the drag mostly follows it.
    if (column.horizontal && std::abs(dy) < std::abs(dx))
        column.scrollViewportBy(-static_cast<float>(dx) / static_cast<float>(std::max(1, column.getViewportWidth())));
    else if (!column.horizontal && std::abs(dx) < std::abs(dy))
        column.scrollViewportBy(-static_cast<float>(dy) / static_cast<float>(std::max(1, column.getViewportHeight())));
    MVEGestureForwarding::mouseDrag(e);
}

// Column --------------------------------------------------------------------------------------

MVEModuleColumnComponent::MVEModuleColumnComponent(MVEEditor& e, const juce::String& t, bool h, bool forwards)
    : editor(e), viewport(*this, h), contents(*this), title(t), horizontal(h), forwardsToParent(forwards)
{
    setOpaque(true);
    setInterceptsMouseClicks(true, true);
    // The false keeps ownership with the column: contents is a member, and the viewport must not
    // delete it.
    viewport.setViewedComponent(&contents, false);
    // The viewport has already replaced its scroll bars in its own constructor, so these listeners
    // are attached to the ones it keeps. They let a bar that appears or disappears start a new
    // layout.
    viewport.getVerticalScrollBar().addComponentListener(this);
    viewport.getHorizontalScrollBar().addComponentListener(this);
    addAndMakeVisible(viewport);
}

MVEModuleColumnComponent::~MVEModuleColumnComponent()
{
    // The listeners go before any member is destroyed, so that no bar or module can call back into
    // a column that is partly gone.
    viewport.getVerticalScrollBar().removeComponentListener(this);
    viewport.getHorizontalScrollBar().removeComponentListener(this);
    for (auto& module : modules)
        module->removeComponentListener(this);
    viewport.setViewedComponent(nullptr, false);
}

void MVEModuleColumnComponent::addModule(std::unique_ptr<MVEModuleComponent> module)
{
    // The reference stays good after the move below, since moving the unique_ptr does not move the
    // module it owns.
    auto& m = *module;
    m.setContainer(this);
    m.addComponentListener(this);
    contents.addAndMakeVisible(m);
    modules.push_back(std::move(module));

    const auto coords = m.moduleCoordinates();
    auto button = std::make_unique<MVETextButton>(editor);
    // The coordinates are captured by value, as the click comes long after this call has returned.
    button->onClick = [this, coords] { editor.focusOnModule(coords); };
    const auto& entry = synth_metapatch.module_list_values[synth_metapatch_module_list_value(coords)];
    const bool numbered = coords.section == synth_metapatch_section_id_t::mod
        || coords.section == synth_metapatch_section_id_t::mappings;
    // Modules count from zero but their buttons from one: module 0 of a numbered section reads
    // "1".
    button->setText(numbered ? juce::String(coords.module + 1) : MVESchemaText(entry.short_name));
    button->setHelp(MVESchemaText(entry.name), MVESchemaText(entry.description));
    addAndMakeVisible(*button);
    buttons.push_back(std::move(button));
    // Called only once both lists have their new entry, so the strip is shared among all the
    // buttons and the new module gets its place.
    resized();
}

void MVEModuleColumnComponent::resized()
{
    auto area = getLocalBounds();
    if (title.isNotEmpty())
        area.removeFromTop(MVELayout::columnTitleHeight);
    if (horizontal)
        area.removeFromBottom(MVELayout::columnSeparator);
    else
        area.removeFromRight(MVELayout::columnSeparator);
    const auto strip = area.removeFromTop(MVELayout::shortcutStripHeight);
    if (!buttons.empty()) {
        const float slice = static_cast<float>(strip.getWidth()) / static_cast<float>(buttons.size());
        for (size_t i = 0; i < buttons.size(); ++i) {
            // Both edges are rounded from the exact slice instead of adding up rounded widths, so
            // neighbours share an edge and the last button ends at the strip's end. Three buttons
            // on 100 pixels get edges 0, 33, 67 and 100.
            const int left = strip.getX() + juce::roundToInt(slice * static_cast<float>(i));
            const int right = strip.getX() + juce::roundToInt(slice * static_cast<float>(i + 1));
            buttons[i]->setBounds(left, strip.getY(), right - left, strip.getHeight());
        }
    }
    viewport.setBounds(area);
    resizeViewportContents();
}

void MVEModuleColumnComponent::resizeViewportContents()
{
    // Placing modules and sizing the contents calls this column's listener methods, which would
    // otherwise come back here in the middle of a pass.
    if (layingOut)
        return;
    const juce::ScopedValueSetter<bool> flag(layingOut, true);
    // Sizing the contents may show or hide a scroll bar, which changes the room left for the
    // modules: lay out again once with the new room.
    for (int pass = 0; pass < 2; ++pass) {
        // The state of the bars is noted before anything is placed, to be compared at the end of
        // the pass. Two passes are the limit, so a bar that keeps coming and going cannot hold the
        // loop.
        const bool verticalBar = viewport.getVerticalScrollBar().isVisible();
        const bool horizontalBar = viewport.getHorizontalScrollBar().isVisible();
        auto area = viewport.getLocalBounds();
        if (verticalBar)
            area.removeFromRight(viewport.getScrollBarThickness());
        if (horizontalBar)
            area.removeFromBottom(viewport.getScrollBarThickness());
        const int cross = horizontal ? area.getHeight() : area.getWidth();
        // The row shows whole mappings: as many as fit its width share it out, so that none is
        // cut at the right edge (at the start, and wherever a multiple of that many is first).
        const int perPage = horizontal ? std::max(1, area.getWidth() / MVELayout::mappingWidth) : 1;
        // Multiplying before dividing spreads the spare pixels. If mappingWidth were 100 and the
        // room 350, three mappings would fit, with edges at 0, 116, 233 and 350, so widths of 116,
        // 117 and 117.
        const auto pageEdge = [&area, perPage](int i) { return (i * area.getWidth()) / perPage; };
        int offset = 0;
        int shown = 0;
        for (auto& module : modules) {
            // Hidden modules take no room and are not counted in shown, so the visible ones close
            // up and keep to the page edges.
            if (!module->isVisible())
                continue;
            if (horizontal) {
                const int inPage = shown++ % perPage;
                // The lower limit matters when the room is narrower than one mapping: the mapping
                // then keeps its full width and the row scrolls.
                const int length = std::max(MVELayout::mappingWidth, pageEdge(inPage + 1) - pageEdge(inPage));
                module->setBounds(offset, 0, length, cross);
                offset += length;
            } else {
                // A vertical column imposes only the width; each module keeps the height it
                // already has.
                const int length = module->getHeight();
                module->setBounds(0, offset, cross, length);
                offset += length;
            }
        }
        // Across the axis the contents match the room exactly, so only the length of the line can
        // call for a scroll bar.
        if (horizontal)
            contents.setSize(offset, area.getHeight());
        else
            contents.setSize(area.getWidth(), offset);
        if (verticalBar == viewport.getVerticalScrollBar().isVisible()
            && horizontalBar == viewport.getHorizontalScrollBar().isVisible())
            break;
    }
}

void MVEModuleColumnComponent::componentMovedOrResized(juce::Component& component, bool, bool wasResized)
{
    // The scroll bars report here too, as the column listens to them; the cast leaves them out,
    // since only a module's new size moves the modules after it.
    if (wasResized && !layingOut && dynamic_cast<MVEModuleComponent*>(&component) != nullptr)
        resizeViewportContents();
}

void MVEModuleColumnComponent::componentVisibilityChanged(juce::Component&)
{
    // A module shown or hidden, or a scroll bar that appeared over the modules.
    if (!layingOut)
        resizeViewportContents();
}

void MVEModuleColumnComponent::paint(juce::Graphics& g)
{
    // The column is declared opaque, so the whole of it must be filled, including the separator
    // edge that no child covers.
    g.fillAll(findColour(patchDarkColourId));
    if (title.isEmpty())
        return;
    g.setColour(findColour(patchDarkTextColourId));
    g.setFont(juce::Font(MVELayout::columnTitleFontSize, juce::Font::bold)
                  .withExtraKerningFactor(MVELayout::columnTitleKerning));
    g.drawText(title,
               getLocalBounds().removeFromTop(MVELayout::columnTitleHeight).reduced(MVELayout::columnTitleInset),
               juce::Justification::centredLeft, false);
}

// Scrolling -------------------------------------------------------------------------------------

void MVEModuleColumnComponent::scrollViewportBy(float delta)
{
    // Positions are counted in views. With a view 200 high scrolled to 300, the position is 1.5; a
    // delta of 0.5 makes it 2.0, which scrollViewportTo turns back into 400 pixels. The minimum of
    // 1 avoids dividing by zero before the column has a size.
    const float position = horizontal ? static_cast<float>(viewport.getViewPositionX())
                                          / static_cast<float>(std::max(1, viewport.getViewWidth()))
                                      : static_cast<float>(viewport.getViewPositionY())
                                          / static_cast<float>(std::max(1, viewport.getViewHeight()));
    scrollViewportTo(std::max(0.0f, position + delta));
}

void MVEModuleColumnComponent::scrollViewportTo(float position)
{
    // There is no upper limit here because the viewport itself holds the position within its
    // contents.
    if (horizontal)
        viewport.setViewPosition(static_cast<int>(position * static_cast<float>(viewport.getViewWidth())), 0);
    else
        viewport.setViewPosition(0, static_cast<int>(position * static_cast<float>(viewport.getViewHeight())));
}

void MVEModuleColumnComponent::scrollToComponentVisible(juce::Component* component)
{
    if (component == nullptr)
        return;
    const auto view = viewport.getViewArea();
    // These bounds are relative to the component's parent, so they compare with the view area only
    // for a direct child of contents, as the modules are.
    const auto bounds = component->getBounds();
    if (view.contains(bounds))
        return;
    const int dx = leastShiftInto(bounds.getX(), bounds.getWidth(), view.getX(), view.getWidth());
    const int dy = leastShiftInto(bounds.getY(), bounds.getHeight(), view.getY(), view.getHeight());
    // The shift says how far the component should move, and the view moves the opposite way: a
    // shift of -30 scrolls 30 pixels further on.
    viewport.setViewPosition(viewport.getViewPosition() - juce::Point<int>(dx, dy));
}

// Gestures --------------------------------------------------------------------------------------

juce::Component* MVEModuleColumnComponent::gestureTarget()
{
    return forwardsToParent && isEnabled() ? getParentComponent() : nullptr;
}

void MVEModuleColumnComponent::autoScrollFromModule(const juce::MouseEvent& e)
{
    if (!isEnabled())
        return;
    // autoScroll measures the distance to the viewport's edges, so the point must be relative to
    // the viewport and not to the module that got the event.
    const auto p = e.getEventRelativeTo(&viewport).getPosition();
    viewport.autoScroll(p.x, p.y, MVELayout::autoScrollBorder, MVELayout::autoScrollSpeed);
}

void MVEModuleColumnComponent::mouseDownFromModule(const juce::MouseEvent& e)
{
    // Handing the press to contents resets its remembered distance, so it has to come before the
    // drags relayed by mouseDragFromModule.
    if (isEnabled())
        contents.mouseDown(e.getEventRelativeTo(&contents));
}

void MVEModuleColumnComponent::mouseDragFromModule(const juce::MouseEvent& e)
{
    if (isEnabled())
        contents.mouseDrag(e.getEventRelativeTo(&contents));
}

void MVEModuleColumnComponent::mouseUpFromModule(const juce::MouseEvent& e)
{
    if (isEnabled())
        contents.mouseUp(e.getEventRelativeTo(&contents));
}

// Changes, focus and feedback -------------------------------------------------------------------

void MVEModuleColumnComponent::patchDidUpdate(const synth_patch_update_t& update)
{
    size_t updated = 0;
    // The update is indexed by the module's place in the whole patch, not by its position in this
    // column.
    for (const auto& module : modules)
        updated += update[synth_metapatch_module_index(module->moduleCoordinates())].has_update() ? 1 : 0;
    if (updated == 0)
        return;
    // While several modules rebuild, the contents are hidden (unless they hold the keyboard
    // focus): every component placed while it shows asks the display whether the window is
    // minimised, a round trip to the display for each of the hundreds of controls a new patch
    // brings. Hidden or not, the column lays out the same (each module rebuilds at the width the
    // column gave it after the one before).
    const bool hide = updated > 1 && contents.isVisible() && !contents.hasKeyboardFocus(true);
    // Hiding a component takes the keyboard focus from whatever holds it inside, which is why
    // contents with the focus stay visible. The modules' own visible flags do not change, so a
    // layout in the meantime still counts them.
    if (hide)
        contents.setVisible(false);
    for (size_t i = 0; i < modules.size(); ++i) {
        const auto& entry = update[synth_metapatch_module_index(modules[i]->moduleCoordinates())];
        if (entry.has_update())
            modules[i]->moduleDidUpdate(entry, buttons[i].get());
    }
    // Shown again only if hidden above, so contents that were already invisible stay that way.
    if (hide)
        contents.setVisible(true);
}

void MVEModuleColumnComponent::moduleDidFocus(synth_metapatch_module_coords_t coords)
{
    // Every module is told, not just the focused one, so the one that had the focus drops it. When
    // the coordinates belong to no module here, all are unfocused and nothing scrolls.
    for (size_t i = 0; i < modules.size(); ++i) {
        const bool focused = modules[i]->moduleCoordinates() == coords;
        modules[i]->focusDidChange(focused);
        if (focused)
            scrollToComponentVisible(modules[i].get());
        buttons[i]->setActive(focused);
    }
}

void MVEModuleColumnComponent::updateFeedbackWithSnapshot(const synth_patch_snapshot_t& snapshot)
{
    // Visibility is not tested, so hidden modules receive the snapshot as well.
    for (auto& module : modules)
        module->updateFeedbackWithSnapshot(snapshot);
}

void MVEModuleColumnComponent::clearFeedback()
{
    for (auto& module : modules)
        module->clearFeedback();
}
