#pragma once
#include "views/hover_help.h"
#include "views/interfaces.h"
#include "views/menu_guard.h"
#include "views/schema_text.h"
#include "schema/records.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

struct synth_patch_snapshot_t;

// The base of every control that edits one parameter byte of the patch. It names the parameter
// in the help line while hovered, pushes set and reset transactions through the editor, owns the
// undo coalescence of its gestures and runs its context menu. It never writes patch bytes and
// takes no keyboard focus. The plain wheel goes on to the module and column, which scroll;
// controls that step by the wheel (`stepsByWheel`) take Ctrl+wheel, Shift+Ctrl finer, each run of
// wheel events one undo step.
class MVEParamComponent : public MVEHoverHelp<juce::Component> {
public:
    MVEParamComponent(MVEEditor& editor, synth_metapatch_param_coords_t coords, const synth_metapatch_param_t& param);
    ~MVEParamComponent() override;

    // The parameter's byte changed, or its module was refreshed.
    virtual void update(unsigned char value, int paramIndex);
    virtual void moduleFocusDidChange(bool focused);
    // Feedback stopped: show only the patch value again.
    virtual void clearFeedback();
    virtual void updateFeedbackWithSnapshot(const synth_patch_snapshot_t& snapshot);
    // Which feedback answers can change what the control shows: none, only those reporting its
    // parameter's byte (and the first one after, which no longer does), or every one.
    enum class FeedbackInterest { none, reportedValue, everyAnswer };
    virtual FeedbackInterest feedbackInterest() const { return FeedbackInterest::none; }
    // Push a set or reset of this parameter, unless the live byte already holds the result (a
    // push that changes nothing would still open an undo step and drop the redo history). True
    // when the edit was pushed: only then may a gesture's coalescence begin.
    virtual bool pushSetParamTransaction(unsigned char value);
    virtual bool pushResetParamTransaction();

    // The context menu. `buildMenu` makes it and records the patch it was made for;
    // `handleMenuResult` acts on a chosen item only while the control is enabled, the same patch
    // is edited with the same module bytes and the slot still holds this parameter. Item 1
    // resets the parameter.
    static constexpr int resetItemId = 1;
    virtual juce::PopupMenu buildMenu();
    virtual void handleMenuResult(int result);
    // The menu as shown: buildMenu's items and, last, the "Lock for variations" tick; and what a
    // choice from it does.
    juce::PopupMenu buildShownMenu();
    void handleShownMenuResult(int result);
    // Opens the menu at the mouse; the result arrives later, if the control still exists.
    void showMenu();

    synth_metapatch_param_coords_t getCoords() const { return coords; }
    // Where the control draws its face, in its own coordinates: its lock mark goes at the top
    // right of it. The whole control by default.
    virtual juce::Rectangle<int> faceArea() const { return getLocalBounds(); }
    // Whether the parameter is locked for variations (the module draws the mark over its controls,
    // so that a neighbour's bounds never hide it).
    bool isLockedForVariations() const;
    const synth_metapatch_param_t& getParam() const { return param; }
    bool isCoalescing() const { return coalescing; }

    void paint(juce::Graphics& g) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void enablementChanged() override;
    // For assistive technology: the live byte as a ranged value, and the context menu.
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

protected:
    // The live byte of this parameter, or null when the slot's module type has no such parameter.
    unsigned char* liveByte() const;
    // True while the slot of the live patch still holds this control's parameter record.
    bool recordIsLive() const;
    // Shows this control's byte as the live patch holds it (after a gesture or menu action, when
    // pushes may have been dropped or updates ignored).
    void resyncWithPatch();

    // Undo coalescence of one gesture: on after the gesture's first push that changed the patch
    // (before it, the gesture would join the previous, unrelated step), off when it ends.
    // Whatever turned it on turns it off: on release, when disabled and on destruction.
    void beginCoalescence();
    void endCoalescence();
    // Every menu of the control: records the patch as it is when the menu is built, and tells
    // whether a choice may still act (enabled, same patch and module bytes, record still live).
    void recordMenuGuard();
    bool menuChoiceCounts() const;

    // Called when the control is disabled mid-gesture; controls end their gesture state here.
    virtual void cancelGesture();
    // Whether Ctrl+wheel steps this control's value.
    virtual bool stepsByWheel() const { return false; }
    // Ends a Ctrl+wheel gesture and its undo step (the mouse left, a pause, another gesture).
    void endWheelGesture();

    // Shows the parameter's name and description in the help line: after the header of its row
    // where the module shows rows that look alike, followed by the control's hint.
    void showParamHelp();
    void showHoverHelp() override { showParamHelp(); }
    void hoverBegan(const juce::MouseEvent&) override { repaint(); }
    // The mouse left, or a menu took it: the wheel's undo step ends too.
    void hoverEnded() override;
    // The header of this parameter's row where its label is not unique in the module, or null.
    const char* rowHeader() const;
    // What the help line adds about using the control (how the wheel steps it, say); none here.
    virtual juce::String helpHint() const { return {}; }
    // The outline of a value box: dark while pressed, highlighted while hovered, faint otherwise.
    juce::Colour boxFrameColour(bool pressed) const;
    // A press on the control: a popup-menu click opens the context menu (false); otherwise true
    // for a left press on an enabled control, which the caller then handles.
    bool openMenuOrAcceptPress(const juce::MouseEvent& e);
    // During a press: hover := whether the mouse is over the control. True when it changed, so
    // a control dragged off un-highlights and its release does nothing.
    bool trackHoverWhilePressed(const juce::MouseEvent& e);

    MVEEditor& editor;
    const synth_metapatch_param_coords_t coords;
    const synth_metapatch_param_t& param;

private:
    struct WheelState;

    bool coalescing = false;
    // Made on the first Ctrl+wheel, as the menu guard is.
    std::unique_ptr<WheelState> wheel;
    // Made on the first menu, so that the hundreds of controls carry no copy of the patch.
    std::unique_ptr<MVEMenuGuard> menuGuard;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MVEParamComponent)
};
