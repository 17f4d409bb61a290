#pragma once
// The bank list's menu on a place: rename, export, copy, paste into and move a place. Storing
// into places goes through the confirmed store (editor_store.h); an action that needs a place's
// patch switches to it first and acts once the patch arrived, as a click on the row would.
// Owned by the editor, whose bank entries, patch and link state it reads.
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class MVEEditorComponent;

class MVEEditorPlaceMenu {
public:
    explicit MVEEditorPlaceMenu(MVEEditorComponent& editor) : editor(editor) {}

    // The menu of place `index` at the mouse; nothing while the editor is not ready.
    void show(int index);
    // The menu's actions on place `index`; one on another place than the edited one switches to
    // it first and acts once its patch arrived.
    enum class Action { rename, exportPatch, copy, paste, move };
    void actOn(int index, Action action);
    // Performs the waiting action once its place's patch arrived (the patch was received).
    void takeAwaitedAction();
    // Another switch drops the action waiting for its place.
    void forgetAwaitedAction() { awaited = -1; }
    // Stands in for the "Move to place..." field (tests): returns the typed place (1..200), or 0.
    std::function<int()> movePlaceForTests;

private:
    void perform(int index, Action action);
    void askForPlaceToMoveTo(int index);

    MVEEditorComponent& editor;
    // An action waiting for the switch to its place: the place, or -1 for none.
    int awaited = -1;
    Action waiting = Action::copy;
    std::unique_ptr<juce::AlertWindow> moveWindow;
};
