// The module component: its change handling, title bar, painting, focus and mouse. The layouts
// of its contents are in module_layout.cpp, its menu in module_menu.cpp.
#include "views/module_component.h"

#include "look/colour_ids.h"
#include "look/contrast.h"
#include "patch/slots.h"
#include "schema/metapatch.h"
#include "views/layout.h"
#include "views/lock_mark.h"
#include "views/text_button.h"

#include <algorithm>
#include <cmath>

// Keeps one module slot's title bar and controls in step with the editor's current patch, and
// turns mouse input into column scrolling, module focus or a move transaction. Patch changes enter
// through moduleDidUpdate, which refreshes one control, refreshes all of them, or rebuilds the
// contents when the slot's first byte has changed. The controls vector owns the controls, while
// the slot and feedback tables hold raw pointers to them, so clearContents must empty them
// together. The empty, dimmed and draggable flags follow from the patch; painting, the title bar's
// mouse handling and dragging read them.
MVEModuleComponent::MVEModuleComponent(MVEEditor& e, synth_metapatch_module_coords_t c)
    : editor(e), titlebar(*this), coords(c), typed(synth_patch_section(c.section).typed)
{
    // Opaque tells JUCE to paint nothing behind this component, so paint() has to keep filling the
    // whole area.
    setOpaque(true);
    // With no controls built yet, this only gives the component the height of its title bar.
    clearContents();
    addAndMakeVisible(titlebar);
}

MVEModuleComponent::~MVEModuleComponent()
{
    // A control may be held or hovered at this moment, in which case clearContents calls the
    // editor, so the editor must still exist here.
    clearContents();
}

const synth_metapatch_section_t& MVEModuleComponent::section() const
{
    return synth_patch_section(coords.section);
}

// Looked up afresh on each call because the answer depends on the patch's current bytes; callers
// must handle null.
const synth_metapatch_module_t* MVEModuleComponent::module() const
{
    return synth_metapatch_module(editor.currentPatch().modules, coords);
}

const synth_metapatch_module_t* MVEModuleComponent::shownModule() const
{
    const auto* m = module();
    if (m == nullptr && typed && section().module_count > 0)
        return &section().modules[0];
    return m;
}

// Null has two meanings here: the index lies outside the table, or no control was registered for
// that byte.
MVEParamComponent* MVEModuleComponent::controlForParam(int index) const
{
    return index >= 0 && index < static_cast<int>(slots.size()) ? slots[static_cast<size_t>(index)] : nullptr;
}

// Changes --------------------------------------------------------------------------------------

void MVEModuleComponent::moduleDidUpdate(synth_patch_update_module_t entry, MVETextButton* button)
{
    // Parameter 0 of a typed or mapping slot is its type or source: a new value changes the
    // controls, so even a one-value edit of it takes the whole-module path.
    const bool firstByteDecidesContents = typed || isMappingSection();
    // An edit of parameter 3 refreshes one control and stops here. An edit of parameter 0 does so
    // too in a section that is neither typed nor mapping, but otherwise falls through to the type
    // check below.
    if (entry.is_param_index() && !(entry.value == 0 && firstByteDecidesContents)) {
        updateModuleParam(entry.value);
        return;
    }
    // Returning here leaves firstBuildPending set, so a later update that finds a module still
    // builds the controls.
    const auto* shown = shownModule();
    if (shown == nullptr)
        return;
    // Set before any refresh or rebuild, since updateModule takes its loop limit from it.
    paramCount = static_cast<int>(shown->param_count);
    bool typeChanged = false;
    if (firstByteDecidesContents) {
        // Comparing with the byte seen last time spares a rebuild when only other values changed:
        // 2 to 5 rebuilds the controls, 5 to 5 just refreshes them.
        const int first = *synth_metapatch_slot_bytes(editor.currentPatch().modules, coords);
        if (first != lastFirstByte) {
            lastFirstByte = first;
            // A type byte that names no type shows as an empty slot.
            empty = first == 0 || module() == nullptr;
            typeChanged = true;
        }
    }
    // The first build cannot rely on a changed byte: sections without a deciding first byte never
    // set typeChanged, and are built only through firstBuildPending.
    if (!typeChanged && !firstBuildPending) {
        updateModule();
        return;
    }
    firstBuildPending = false;
    rebuildContents();
    // The title bar and the button both read empty, so they follow the type check that sets it.
    updateTitlebar();
    updateShortcutButton(button);
    repaint();
}

// Replaces all the controls, so no pointer to one obtained earlier may be used afterwards.
void MVEModuleComponent::rebuildContents()
{
    clearContents();
    if (isMappingSection()) {
        buildAndLayoutMappingContents();
        layoutMappingContents(); // for the width the row gave the mapping
    } else {
        buildAndLayoutGenericContents();
    }
    updateModule();
    // The selector is a new object, and focusDidChange ignores calls that don't change the focus,
    // so it has to be told the current state here.
    if (typed)
        if (auto* selector = controlForParam(0))
            selector->moduleFocusDidChange(focused);
}

// The index serves both as the byte's offset in the slot and as the parameter number handed to the
// control. The loop stops at the shorter of the parameter count and the table, and passes over
// bytes that have no control.
void MVEModuleComponent::updateModule()
{
    auto* bytes = synth_metapatch_slot_bytes(editor.currentPatch().modules, coords);
    for (int i = 0; i < paramCount && i < static_cast<int>(slots.size()); ++i)
        if (auto* control = slots[static_cast<size_t>(i)])
            control->update(bytes[i], i);
}

// An edit of a byte without a control is ignored. If the patch lookup finds no byte, the control
// keeps what it shows.
void MVEModuleComponent::updateModuleParam(int index)
{
    auto* control = controlForParam(index);
    if (control == nullptr)
        return;
    const synth_metapatch_param_coords_t c { coords.section, coords.module, static_cast<uint8_t>(index) };
    if (const auto* byte = synth_patch_param(editor.currentPatch().modules, c))
        control->update(*byte, index);
}

void MVEModuleComponent::clearContents()
{
    // A control deleted under a held mouse button never sees its release: end its gesture's undo
    // step here, or every later edit would join it.
    bool heldControl = false;
    // Nor does a control deleted under the mouse see it leave: the help line would keep its name.
    bool hoveredControl = false;
    // Mouse state has to be read while the controls are still alive; the editor is told of it only
    // after they are gone. Passing true counts the controls' child components too.
    for (const auto& control : controls) {
        heldControl = heldControl || control->isMouseButtonDown(true);
        hoveredControl = hoveredControl || control->isHovered() || control->isMouseOver(true);
    }
    // The raw pointers go before the controls they point to. fedControls needs no clearing, as a
    // fedCount of zero makes its entries unread.
    slots.fill(nullptr);
    everyAnswerControls.clear();
    reportedValueControls.fill(nullptr);
    fedCount = 0;
    for (const auto& control : controls)
        removeChildComponent(control.get());
    for (const auto& component : passive)
        removeChildComponent(component.get());
    controls.clear();
    passive.clear();
    if (heldControl)
        editor.setTransactionCoalescence(false);
    if (hoveredControl)
        editor.hideHelp();
    // The width stays as it was. This comes last so that a resized() it sets off finds no pointer
    // to a deleted control.
    setSize(getWidth(), MVELayout::titlebarHeight);
}

// The feedback interest is asked for once, here, so a later change of it would go unnoticed. A
// control that wants every answer is registered even with an index outside the table, while one
// that wants reported values needs a valid index.
void MVEModuleComponent::addParamComponent(std::unique_ptr<MVEParamComponent> control, int index)
{
    const auto interest = control->feedbackInterest();
    if (interest == MVEParamComponent::FeedbackInterest::everyAnswer)
        everyAnswerControls.push_back(control.get());
    if (index >= 0 && index < static_cast<int>(slots.size())) {
        slots[static_cast<size_t>(index)] = control.get();
        if (interest == MVEParamComponent::FeedbackInterest::reportedValue)
            reportedValueControls[static_cast<size_t>(index)] = control.get();
    }
    addAndMakeVisible(*control);
    // Ownership moves last, because the lines above still use the pointer.
    controls.push_back(std::move(control));
}

// These components are owned and shown until the next clearContents, but receive neither parameter
// values nor feedback.
void MVEModuleComponent::addPassiveComponent(std::unique_ptr<juce::Component> component)
{
    addAndMakeVisible(*component);
    passive.push_back(std::move(component));
}

// Title bar and shortcut button -----------------------------------------------------------------

void MVEModuleComponent::updateTitlebar()
{
    const auto& listValue = synth_metapatch.module_list_values[synth_metapatch_module_list_value(coords)];
    const auto* shown = shownModule();
    const auto name = shown != nullptr ? MVESchemaText(shown->name) : juce::String();
    const auto description = shown != nullptr ? MVESchemaText(shown->description) : juce::String();
    // A mapping slot is titled by its place in the list and can be dragged even when empty, when
    // it is merely dimmed.
    if (isMappingSection()) {
        titlebar.setTitle(MVESchemaText(listValue.name), {});
        titlebar.setHelp(MVESchemaText(listValue.name), {});
        draggable = true;
        dimmed = empty;
    } else if (!typed) {
        titlebar.setTitle(name, shown != nullptr ? MVESchemaText(shown->short_name) : juce::String());
        titlebar.setHelp(name, description);
        draggable = false;
        dimmed = false;
    } else {
        // The name is withheld for an empty slot because shownModule would supply that of the
        // section's first module; the slot's own short name remains.
        titlebar.setTitle(empty ? juce::String() : name, MVESchemaText(listValue.short_name));
        titlebar.setHelp(empty ? juce::String() : name, empty ? juce::String() : description);
        draggable = true;
        dimmed = empty;
    }
    // The enabled state also reaches the popup menu, through the title bar's mouseDown.
    titlebar.setEnabled(!dimmed);
    repaint();
}

// A filled typed slot describes the module in it; other slots describe their place in the list,
// falling back on the shown module's description when the list has none.
void MVEModuleComponent::updateShortcutButton(MVETextButton* button)
{
    if (button == nullptr)
        return;
    const auto* shown = shownModule();
    button->setUnlit((typed || isMappingSection()) && empty);
    if (typed && !empty && shown != nullptr) {
        button->setHelp(MVESchemaText(shown->name), MVESchemaText(shown->description));
        return;
    }
    const auto& listValue = synth_metapatch.module_list_values[synth_metapatch_module_list_value(coords)];
    const char* description = listValue.description;
    if (description == nullptr && shown != nullptr)
        description = shown->description;
    button->setHelp(MVESchemaText(listValue.name), MVESchemaText(description));
}

// Focus and feedback ----------------------------------------------------------------------------

void MVEModuleComponent::focusDidChange(bool f)
{
    // Repeated calls with the same state cost no repaint.
    if (f == focused)
        return;
    focused = f;
    if (typed)
        if (auto* selector = controlForParam(0))
            selector->moduleFocusDidChange(focused);
    repaint();
}

// Goes to every control rather than just those in fedControls, since the ones that take every
// answer are not recorded there.
void MVEModuleComponent::clearFeedback()
{
    fedCount = 0;
    for (const auto& control : controls)
        control->clearFeedback();
}

// Gives each snapshot to the controls that want every answer, then to those whose bytes it reports
// and those that it has stopped reporting. If A and B were fed last time and B and C are reported
// now, A is updated so that it goes dark, B and C show their values, and B and C are remembered.
void MVEModuleComponent::updateFeedbackWithSnapshot(const synth_patch_snapshot_t& snapshot)
{
    for (auto* control : everyAnswerControls)
        control->updateFeedbackWithSnapshot(snapshot);

    // The controls whose bytes this answer reports, each once. Positions outside this slot's
    // bytes (or beyond the module bytes) find none.
    const auto* modules = editor.currentPatch().modules;
    // The snapshot's positions count from the start of all module bytes, so this slot's offset is
    // subtracted from them. With a base of 40 and a size of 16, positions 40 to 55 belong here,
    // and 43 is parameter 3.
    const auto base = static_cast<size_t>(synth_metapatch_slot_bytes(modules, coords) - modules);
    const size_t size = std::min<size_t>(section().slot_size, reportedValueControls.size());
    std::array<MVEParamComponent*, synth_patch_snapshot_param_count> reported;
    // Only the first count entries of reported are set; the rest is uninitialised and must not be
    // read.
    size_t count = 0;
    for (const uint16_t position : snapshot.param_positions) {
        if (position < base || position - base >= size)
            continue;
        auto* control = reportedValueControls[position - base];
        if (control != nullptr && std::find(reported.begin(), reported.begin() + count, control) == reported.begin() + count)
            reported[count++] = control;
    }
    // Those reported last time and no longer go dark; the others show the reported values.
    for (size_t i = 0; i < fedCount; ++i)
        if (std::find(reported.begin(), reported.begin() + count, fedControls[i]) == reported.begin() + count)
            fedControls[i]->updateFeedbackWithSnapshot(snapshot);
    for (size_t i = 0; i < count; ++i)
        reported[i]->updateFeedbackWithSnapshot(snapshot);
    // Remembered for the next snapshot. The pointers stay usable until clearContents, which resets
    // the count before deleting the controls.
    std::copy(reported.begin(), reported.begin() + count, fedControls.begin());
    fedCount = count;
}

// Painting ------------------------------------------------------------------------------------

void MVEModuleComponent::resized()
{
    // Placed before the width check, so the title bar is also right after a change of height
    // alone, which need not lay out the contents again.
    titlebar.setBounds(0, 0, getWidth(), MVELayout::titlebarHeight);
    // A column or the mapping row given more width spreads the contents over it.
    if (getWidth() == laidOutWidth)
        return;
    if (isMappingSection())
        layoutMappingContents();
    else
        layoutGenericContents();
}

void MVEModuleComponent::paint(juce::Graphics& g)
{
    g.fillAll(findColour(backgroundColourId));
}

// The order matters: the veil dims the lock marks and frame beneath it, while the drop line comes
// last and keeps its full strength. Without a container only the lock marks are drawn.
void MVEModuleComponent::paintOverChildren(juce::Graphics& g)
{
    // Lock marks over the controls locked for variations, at the top right of each one's face.
    for (const auto& control : controls)
        if (control != nullptr && control->isVisible() && control->isLockedForVariations())
            MVEDrawLockMark(g, control->faceArea() + control->getPosition(), findColour(textColourId),
                            findColour(backgroundColourId));
    if (container == nullptr)
        return;
    const auto bounds = getLocalBounds();
    if (focused) {
        g.setColour(findColour(patchDarkColourId));
        g.drawRect(bounds, MVELayout::focusFrameThickness);
    }
    const bool horizontal = container->isHorizontal();
    // In a row this one-pixel line separates a module from its right-hand neighbour.
    if (horizontal) {
        g.setColour(findColour(focused ? patchDarkColourId : patchLightColourId));
        g.fillRect(bounds.getRight() - 1, 0, 1, bounds.getHeight());
    }
    if (dimmed) {
        // The title bar and the type tab draw their own faded look with text kept readable; a
        // veil over them would fade their text too far.
        juce::RectangleList<int> veiled(bounds.withTrimmedTop(MVELayout::titlebarHeight));
        if (typed)
            if (const auto* tab = controlForParam(0))
                veiled.subtract(tab->getBounds());
        // The clip is restored afterwards because a drop line can lie in the title bar, which the
        // veil's clip leaves out.
        g.saveState();
        g.reduceClipRegion(veiled);
        g.fillAll(findColour(backgroundColourId).withMultipliedAlpha(0.5f));
        g.restoreState();
    }
    if (dropShown) {
        g.setColour(findColour(textColourId));
        const int t = MVELayout::dropLineThickness;
        auto edge = bounds;
        if (horizontal)
            g.fillRect(dropBefore ? edge.removeFromLeft(t) : edge.removeFromRight(t));
        else
            g.fillRect(dropBefore ? edge.removeFromTop(t) : edge.removeFromBottom(t));
    }
}

// Mouse on the background: dragging it scrolls the column ---------------------------------------

void MVEModuleComponent::mouseDown(const juce::MouseEvent& e)
{
    // The title bar of a module that can't be dragged forwards its events here too. Positions are
    // converted to this component's coordinates, so the container gets them in one system
    // whichever child was pressed.
    if (container != nullptr)
        container->mouseDownFromModule(e.getEventRelativeTo(this));
}

void MVEModuleComponent::mouseDrag(const juce::MouseEvent& e)
{
    if (container != nullptr)
        container->mouseDragFromModule(e.getEventRelativeTo(this));
}

void MVEModuleComponent::mouseUp(const juce::MouseEvent& e)
{
    if (container != nullptr)
        container->mouseUpFromModule(e.getEventRelativeTo(this));
}

// Dragging a module by its title bar -----------------------------------------------------------

bool MVEModuleComponent::titlebarMouseDrag(const juce::MouseEvent& e)
{
    // The result is true only for the event that starts a drag, which tells the title bar to turn
    // on repeated drag events.
    if (!draggable || container == nullptr)
        return false;
    auto* dragContainer = juce::DragAndDropContainer::findParentDragContainerFor(this);
    if (dragContainer == nullptr)
        return false;
    // Once the drag runs, each further event, repeated ones included, serves to scroll the
    // container.
    if (dragging) {
        container->autoScrollFromModule(e);
        return false;
    }
    if (!dragContainer->isDragAndDropActive()
        && e.position.getDistanceFrom(e.mouseDownPosition) > static_cast<float>(MVELayout::dragThreshold)) {
        // The text is a placeholder, as the drop methods below identify the module by its source
        // component. The empty image makes JUCE draw a snapshot of the module.
        dragContainer->startDragging("(unused)", this, juce::ScaledImage {}, false);
        dragging = true;
        return true;
    }
    return false;
}

// Taking the module out shifts the later slots down by one, hence the decrement when it moves
// forward. Slot 1 dropped after slot 3 gives 4, then 3; slot 3 dropped before slot 1 gives 1. Slot
// 2 dropped before slot 3 gives 3, then 2, which is no move.
int MVEModuleComponent::dropDestination(int from, int target, bool before)
{
    int to = target + (before ? 0 : 1);
    if (from < to)
        --to;
    return to;
}

// Only modules of the same section are accepted, since the move transaction names one section for
// both slots. A source deleted during the drag yields null and is refused.
bool MVEModuleComponent::isInterestedInDragSource(const SourceDetails& details)
{
    const auto* source = dynamic_cast<MVEModuleComponent*>(details.sourceComponent.get());
    return source != nullptr && source != this && source->coords.section == coords.section;
}

void MVEModuleComponent::itemDragEnter(const SourceDetails& details)
{
    updateDragFeedback(details, true);
}

void MVEModuleComponent::itemDragMove(const SourceDetails& details)
{
    updateDragFeedback(details, false);
}

void MVEModuleComponent::itemDragExit(const SourceDetails&)
{
    dropShown = false;
    repaint();
}

// The half of the module under the pointer decides the side: in a row 200 wide, x of 99 means
// before and 100 means after. Entering repaints even if the side is unchanged, because the line
// was hidden until then.
void MVEModuleComponent::updateDragFeedback(const SourceDetails& details, bool entering)
{
    if (container == nullptr)
        return;
    dropShown = true;
    const auto centre = getLocalBounds().getCentre();
    const bool before = container->isHorizontal() ? details.localPosition.x < centre.x
                                                  : details.localPosition.y < centre.y;
    if (entering || before != dropBefore) {
        dropBefore = before;
        repaint();
    }
}

// The line is hidden before any early return, so a refused drop leaves none behind. The side is
// the one updateDragFeedback chose last, so the module lands where the line was shown.
void MVEModuleComponent::itemDropped(const SourceDetails& details)
{
    dropShown = false;
    repaint();
    const auto* source = dynamic_cast<MVEModuleComponent*>(details.sourceComponent.get());
    if (source == nullptr || source->coords.section != coords.section)
        return;
    const int from = source->coords.module;
    const int to = dropDestination(from, coords.module, dropBefore);
    if (from == to)
        return;
    // No component is reordered here; the move is made in the patch alone.
    editor.pushTransaction(synth_patch_transaction_move_module(coords.section, static_cast<uint8_t>(from),
                                                               static_cast<uint8_t>(to)));
}

// Title bar -----------------------------------------------------------------------------------

MVEModuleComponent::Titlebar::Titlebar(MVEModuleComponent& m) : MVEHoverHelp(m.editor), module(m)
{
    setOpaque(true);
    // Clicks leave the keyboard focus where it is; mouseUp asks the editor to focus the module
    // instead.
    setWantsKeyboardFocus(false);
    setMouseClickGrabsKeyboardFocus(false);
}

void MVEModuleComponent::Titlebar::setTitle(const juce::String& t, const juce::String& s)
{
    title = t;
    subtitle = s;
    // The qualifier is needed because the two-argument setTitle hides JUCE's own, which sets the
    // accessible title. A title "Filter" with subtitle "F2" becomes "F2 Filter".
    juce::Component::setTitle(s.isEmpty() ? t : s + " " + t);
    repaint();
}

void MVEModuleComponent::Titlebar::paint(juce::Graphics& g)
{
    const bool focused = module.isFocused();
    auto background = findColour(focused ? patchDarkColourId : patchLightColourId);
    auto text = findColour(focused ? patchDarkTextColourId : patchLightTextColourId);
    auto subtitleColour = background.interpolatedWith(text, 0.5f);
    // The background is faded first, since the text is then mixed with the result and checked
    // against it. The subtitle takes the checked colour, as its half-way mix might be too faint.
    if (module.isDimmed()) {
        // Faded halfway into the view's background, its text still readable on it.
        background = background.interpolatedWith(findColour(backgroundColourId), 0.5f);
        text = MVEReadableOn(text.interpolatedWith(background, 0.5f), background);
        subtitleColour = text;
    }
    g.fillAll(background);
    auto area = getLocalBounds().reduced(MVELayout::titlebarInset);
    if (subtitle.isNotEmpty()) {
        const auto font = juce::Font(MVELayout::titleFontSize, juce::Font::bold)
                              .withExtraKerningFactor(MVELayout::subtitleKerning);
        // Rounded up so that the last letter isn't cut: 20.3 pixels become 21, plus the gap.
        // Taking this strip off the area makes the title start after it.
        const int width = static_cast<int>(std::ceil(font.getStringWidthFloat(subtitle))) + MVELayout::subtitleGap;
        g.setFont(font);
        g.setColour(subtitleColour);
        g.drawText(subtitle, area.removeFromLeft(width), juce::Justification::centredLeft, false);
    }
    if (title.isNotEmpty()) {
        const auto font = juce::Font(MVELayout::titleFontSize, juce::Font::bold)
                              .withExtraKerningFactor(MVELayout::titleKerning);
        const int width = static_cast<int>(std::ceil(font.getStringWidthFloat(title)));
        g.setFont(font);
        g.setColour(text);
        g.drawText(title, area.removeFromLeft(width), juce::Justification::centredLeft, false);
    }
    // Uses the colours worked out above, so the mark fades along with a dimmed title bar. It is
    // centred vertically, less one pixel: a height of 20 and a mark of 8 trim 5 from the top.
    if (module.editor.isModuleLockedForVariations(module.coords))
        MVEDrawLockMark(g, getLocalBounds().withTrimmedTop((getHeight() - MVELockMarkSize) / 2 - 1).withTrimmedRight(2),
                        text, background);
}

void MVEModuleComponent::Titlebar::mouseDown(const juce::MouseEvent& e)
{
    // A disabled title bar (an empty slot) still opens the menu, with only Copy and Paste.
    if (e.mods.isPopupMenu()) {
        endHover();
        module.showModulePopupMenu(e.getEventRelativeTo(&module), isEnabled());
        return;
    }
    // An interval of zero keeps repeated drag events off until a drag has really begun.
    if (module.draggable)
        beginDragAutoRepeat(0);
    else
        module.mouseDown(e.getEventRelativeTo(&module));
}

void MVEModuleComponent::Titlebar::mouseDrag(const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu())
        return;
    // The module passes these on to its container, so a title bar that can't be dragged scrolls
    // the column as the background does.
    if (!module.draggable) {
        module.mouseDrag(e.getEventRelativeTo(&module));
        return;
    }
    // Repeated events keep the column scrolling while the pointer is held still during a drag.
    if (module.titlebarMouseDrag(e.getEventRelativeTo(&module)))
        beginDragAutoRepeat(MVELayout::dragRepeatMs);
}

void MVEModuleComponent::Titlebar::mouseUp(const juce::MouseEvent& e)
{
    // Cleared before the popup check can return, or the next press would scroll instead of
    // starting a new drag.
    module.dragging = false;
    if (e.mods.isPopupMenu())
        return;
    if (!module.draggable)
        module.mouseUp(e.getEventRelativeTo(&module));
    // A still click focuses the module; one that moved by a pixel does not.
    if (e.mods.isLeftButtonDown() && e.getDistanceFromDragStartX() == 0 && e.getDistanceFromDragStartY() == 0)
        module.editor.focusOnModule(module.coords);
}
