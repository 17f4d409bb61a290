/*
 * Turns wheel, menu and accessibility input for one patch parameter into transactions, and brings
 * the control back in step with the patch afterwards. Edits pass through two push methods that
 * drop a transaction which would change nothing. The wheel steps of one gesture are coalesced into
 * one undo step, from the first push that changed the patch until the gesture ends. The slot may
 * come to hold another module type while the control exists, so the live byte is reached only
 * after recordIsLive has matched the parameter record.
 */
#include "views/param_component.h"

#include "look/colour_ids.h"
#include "views/lock_mark.h"
#include "patch/transaction.h"
#include "patch/wheel_gesture.h"
#include "schema/metapatch.h"
#include "schema/param_rows.h"
#include "views/timer.h"

#include <algorithm>
#include <cmath>

// Made on the first stepping wheel move, so a control that never gets one holds just a null
// pointer.
struct MVEParamComponent::WheelState {
    synth_wheel_gesture_t gesture;
    MVETimer pause;
};

MVEParamComponent::MVEParamComponent(MVEEditor& e, synth_metapatch_param_coords_t c, const synth_metapatch_param_t& p)
    : MVEHoverHelp(e), editor(e), coords(c), param(p)
{
    // Opaque tells JUCE not to draw what lies behind, so paint, and any override of it, must cover
    // the whole bounds.
    setOpaque(true);
    setWantsKeyboardFocus(false);
    setMouseClickGrabsKeyboardFocus(false);
    setTitle(MVESchemaText(param.name));
    setDescription(MVESchemaText(param.description));
}

MVEParamComponent::~MVEParamComponent()
{
    // A control destroyed in mid-gesture would otherwise leave the editor coalescing, and later
    // edits could join its undo step.
    endCoalescence();
}

void MVEParamComponent::mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& details)
{
    // Without Ctrl the wheel must go on scrolling, and with a mouse button down another gesture
    // may be under way.
    const bool steps = e.mods.isCtrlDown() && stepsByWheel() && isEnabled() && param.type != nullptr
        && !e.mods.isAnyMouseButtonDown();
    if (!steps) {
        juce::Component::mouseWheelMove(e, details); // on to the module and column
        return;
    }
    if (wheel == nullptr) {
        wheel = std::make_unique<WheelState>();
        wheel->pause.setCallback([this] { endWheelGesture(); });
    }
    // The axis that moved more wins, with the horizontal one negated: deltaY 0.1 and deltaX -0.3
    // give 0.3, which isReversed turns into -0.3.
    float delta = std::abs(details.deltaY) >= std::abs(details.deltaX) ? details.deltaY : -details.deltaX;
    if (details.isReversed)
        delta = -delta;
    const int minimum = param.type->min;
    // An ordinal's range comes from its number of values: 5 values end at 4.
    const int maximum = param.type->kind == synth_metapatch_kind_ordinal
        ? static_cast<int>(param.type->ordinal_value_count) - 1
        : param.type->max;
    const auto now = static_cast<uint32_t>(e.eventTime.toMilliseconds());
    const auto step = synth_wheel_gesture_move(wheel->gesture, now, delta, maximum - minimum, e.mods.isShiftDown());
    // A new gesture closes the previous one's coalescence, so that each gets its own undo step.
    if (step.begins)
        endCoalescence();
    // Started again even when the move yields no step yet, so the pause is counted from the last
    // movement.
    wheel->pause.startTimer(static_cast<int>(synth_wheel_gesture_t::gap_ms));
    const unsigned char* byte = liveByte();
    if (step.change == 0 || byte == nullptr)
        return;
    // From 126 a change of 3 stops at a maximum of 127. A further step up then changes nothing, so
    // no transaction is pushed.
    const int target = std::clamp(static_cast<int>(*byte) + step.change, minimum, maximum);
    // As for a drag: coalescence begins after the gesture's first push that changed the patch.
    if (pushSetParamTransaction(static_cast<unsigned char>(target)))
        beginCoalescence();
    resyncWithPatch();
}

void MVEParamComponent::endWheelGesture()
{
    if (wheel == nullptr)
        return;
    wheel->pause.stopTimer();
    // Coalescence is ended only if a wheel gesture was running; an unconditional call could also
    // cut short what a drag had begun.
    if (synth_wheel_gesture_end(wheel->gesture))
        endCoalescence();
}

// Empty defaults for subclasses to override. Until update is overridden, resyncWithPatch has no
// visible effect.
void MVEParamComponent::update(unsigned char, int) {}
void MVEParamComponent::moduleFocusDidChange(bool) {}
void MVEParamComponent::clearFeedback() {}
void MVEParamComponent::updateFeedbackWithSnapshot(const synth_patch_snapshot_t&) {}

// Returns whether a transaction was pushed; the wheel relies on this to begin coalescence only
// after a real change.
bool MVEParamComponent::pushSetParamTransaction(unsigned char value)
{
    const auto transaction = synth_patch_transaction_set_param(coords, value);
    if (!synth_patch_transaction_would_change(editor.currentPatch().modules, transaction))
        return false;
    editor.pushTransaction(transaction);
    return true;
}

bool MVEParamComponent::pushResetParamTransaction()
{
    const auto transaction = synth_patch_transaction_reset_param(coords);
    if (!synth_patch_transaction_would_change(editor.currentPatch().modules, transaction))
        return false;
    editor.pushTransaction(transaction);
    return true;
}

juce::PopupMenu MVEParamComponent::buildMenu()
{
    // The guard must be recorded as the menu is built. A builder that leaves this out has its
    // choices ignored, or judged by an older record.
    recordMenuGuard();
    juce::PopupMenu menu;
    menu.addItem(resetItemId, "Reset");
    return menu;
}

void MVEParamComponent::handleMenuResult(int result)
{
    // JUCE reports 0 when the menu is dismissed without a choice.
    if (result == 0 || !menuChoiceCounts())
        return;
    if (result == resetItemId)
        pushResetParamTransaction();
    resyncWithPatch();
}

void MVEParamComponent::recordMenuGuard()
{
    if (menuGuard == nullptr)
        menuGuard = std::make_unique<MVEMenuGuard>();
    menuGuard->record(editor);
}

bool MVEParamComponent::menuChoiceCounts() const
{
    return isEnabled() && menuGuard != nullptr && menuGuard->holds(editor) && recordIsLive();
}

// The lock item is added here and not in buildMenu, so menus from overrides get it too. A menu
// without items stays empty, and showMenu then shows nothing.
juce::PopupMenu MVEParamComponent::buildShownMenu()
{
    auto menu = buildMenu();
    if (menu.getNumItems() > 0 && param.type != nullptr) {
        menu.addSeparator();
        menu.addItem(MVELockItemId, MVELockForVariationsText, true, editor.isLockedForVariations(coords));
    }
    return menu;
}

void MVEParamComponent::handleShownMenuResult(int result)
{
    if (result != MVELockItemId) {
        handleMenuResult(result);
        return;
    }
    // A lock is no edit of the patch: it needs only the control to still stand for the parameter.
    if (!recordIsLive())
        return;
    editor.setLockedForVariations(coords, !editor.isLockedForVariations(coords));
    // The mark is drawn by the module over its controls.
    if (auto* parent = getParentComponent())
        parent->repaint(getBounds());
}

void MVEParamComponent::showMenu()
{
    endHover();
    auto menu = buildShownMenu();
    if (menu.getNumItems() == 0)
        return;
    auto options = juce::PopupMenu::Options().withTargetComponent(this).withMousePosition();
    // The menu is asynchronous and the control may be deleted while it is open, for instance when
    // the module rebuilds its contents; the SafePointer is then null.
    menu.showMenuAsync(options, [safe = juce::Component::SafePointer<MVEParamComponent>(this)](int result) {
        if (safe != nullptr)
            safe->handleShownMenuResult(result);
    });
}

void MVEParamComponent::paint(juce::Graphics& g)
{
    g.fillAll(findColour(backgroundColourId));
}

bool MVEParamComponent::isLockedForVariations() const
{
    return param.type != nullptr && editor.isLockedForVariations(coords);
}

void MVEParamComponent::hoverEnded()
{
    // Leaving the control ends the wheel gesture at once, without waiting for the pause timer.
    endWheelGesture();
    repaint();
}

void MVEParamComponent::enablementChanged()
{
    if (isEnabled())
        return;
    // A subclass first drops its own gesture, then the wheel's ends, and last any coalescence
    // still on is closed, whichever gesture began it.
    cancelGesture();
    endWheelGesture();
    endCoalescence();
}

std::unique_ptr<juce::AccessibilityHandler> MVEParamComponent::createAccessibilityHandler()
{
    struct Value : juce::AccessibilityRangedNumericValueInterface {
        explicit Value(MVEParamComponent& c) : control(c) {}
        bool isReadOnly() const override { return control.param.type == nullptr; }
        double getCurrentValue() const override
        {
            // Read from the patch at each query; 0 stands in when the slot no longer holds this
            // parameter.
            const unsigned char* byte = control.liveByte();
            return byte != nullptr ? *byte : 0.0;
        }
        void setValue(double v) override
        {
            if (isReadOnly() || !control.isEnabled())
                return;
            control.pushSetParamTransaction(static_cast<unsigned char>(juce::jlimit(0, 127, juce::roundToInt(v))));
            control.resyncWithPatch();
        }
        AccessibleValueRange getRange() const override
        {
            const auto* type = control.param.type;
            if (type == nullptr || type->min >= type->max)
                return {};
            return { { static_cast<double>(type->min), static_cast<double>(type->max) }, 1.0 };
        }
        MVEParamComponent& control;
    };
    auto actions = juce::AccessibilityActions().addAction(juce::AccessibilityActionType::showMenu, [this] {
        if (isEnabled())
            showMenu();
    });
    return std::make_unique<juce::AccessibilityHandler>(*this, juce::AccessibilityRole::slider, std::move(actions),
                                                        juce::AccessibilityHandler::Interfaces { std::make_unique<Value>(*this) });
}

// Null when the slot holds another parameter, so callers must check. The pointer leads into the
// current patch and is fetched anew for each use.
unsigned char* MVEParamComponent::liveByte() const
{
    return recordIsLive() ? synth_patch_param(editor.currentPatch().modules, coords) : nullptr;
}

bool MVEParamComponent::recordIsLive() const
{
    // Compares addresses, not contents: the control counts as live only while the slot's module
    // type yields the very schema record it was made with.
    return synth_metapatch_param(editor.currentPatch().modules, coords) == &param;
}

void MVEParamComponent::resyncWithPatch()
{
    if (const unsigned char* byte = liveByte())
        update(*byte, coords.param);
}

void MVEParamComponent::beginCoalescence()
{
    // The flag makes repeated calls harmless and lets a control switch off only the coalescence it
    // switched on itself.
    if (coalescing)
        return;
    coalescing = true;
    editor.setTransactionCoalescence(true);
}

void MVEParamComponent::endCoalescence()
{
    if (!coalescing)
        return;
    coalescing = false;
    editor.setTransactionCoalescence(false);
}

void MVEParamComponent::cancelGesture() {}

juce::Colour MVEParamComponent::boxFrameColour(bool pressed) const
{
    if (pressed)
        return findColour(patchDarkColourId);
    if (isHovered())
        return findColour(patchControlHighlightColourId);
    return findColour(patchControlColourId).interpolatedWith(findColour(backgroundColourId), 0.67f);
}

// Returns true only for a left press on an enabled control, which the caller should then act on.
// The menu test comes first because on macOS a Ctrl-click is both a left press and a menu request.
bool MVEParamComponent::openMenuOrAcceptPress(const juce::MouseEvent& e)
{
    // A press begins another gesture: the wheel's undo step ends before it.
    endWheelGesture();
    if (!isEnabled())
        return false;
    if (e.mods.isPopupMenu()) {
        showMenu();
        repaint();
        return false;
    }
    return e.mods.isLeftButtonDown();
}

// While a button is held, JUCE keeps sending drags to the pressed component even outside its
// bounds, so hover is worked out from the position. True means it changed and a repaint is due.
bool MVEParamComponent::trackHoverWhilePressed(const juce::MouseEvent& e)
{
    const bool over = getLocalBounds().contains(e.getPosition());
    if (over == isHovered())
        return false;
    setHovered(over);
    return true;
}

void MVEParamComponent::showParamHelp()
{
    // Row header "A", description "Level" and hint "Drag" make "A: Level - Drag"; the dash is left
    // out when no text precedes the hint.
    juce::String text = MVESchemaText(param.description);
    if (const char* row = rowHeader())
        text = juce::String(row) + ": " + text;
    const auto hint = helpHint();
    if (hint.isNotEmpty())
        text << (text.isEmpty() ? "" : " - ") << hint;
    editor.showHelp(MVESchemaText(param.name), text);
}

const char* MVEParamComponent::rowHeader() const
{
    // With another module type in the slot, the header found would belong to a different
    // parameter.
    if (!recordIsLive())
        return nullptr;
    return synth_metapatch_param_row_header(synth_metapatch_module(editor.currentPatch().modules, coords.module_coords()),
                                            coords.param);
}
