// The bank list's menu on a place (editor_place_menu.h).
#include "editor/editor_place_menu.h"

#include "editor/editor_parts.h"
#include "editor/editor_store.h"
#include "editor/editor_utilities.h"

#include "patch/strings.h"
#include "views/patchname.h"

namespace {

using Action = MVEEditorPlaceMenu::Action;

// A dismissed popup menu answers 0, so the ids start at 1: rename, with value 0, gets 1 and move,
// with value 4, gets 5. The callback in show subtracts the 1 again.
int menuId(Action action)
{
    return static_cast<int>(action) + 1;
}

} // namespace

void MVEEditorPlaceMenu::show(int index)
{
    auto& e = editor;
    if (index < 0 || index >= MVEEditorComponent::bankSize || !e.isReady())
        return;
    // A ready but busy editor still gets the menu, with its items greyed out.
    const bool idle = e.isIdle() && !e.parts->store->asking();
    synth_patch_t clipboardPatch {};
    juce::PopupMenu menu;
    menu.addSectionHeader("Place " + juce::String(index + 1));
    menu.addItem(menuId(Action::rename), "Rename...", idle);
    menu.addItem(menuId(Action::exportPatch), "Export patch...", idle);
    menu.addItem(menuId(Action::copy), "Copy patch", idle);
    // The clipboard is parsed here just to enable the item, and not at all while busy. The patch
    // to store is read again in actOn, as the clipboard can change while the menu is open.
    menu.addItem(menuId(Action::paste), "Paste patch here", idle && MVEPatchFromClipboard(clipboardPatch));
    menu.addItem(menuId(Action::move), "Move to place...", idle);
    // A choice counts only on the link, patch and bank entry the menu was shown for.
    const auto link = e.linkGeneration;
    const auto generation = e.patchGeneration;
    // A copy, not a reference, so that the callback can tell whether the bank entry has changed
    // since.
    const auto entry = e.bankEntries[static_cast<size_t>(index)];
    const auto options = juce::PopupMenu::Options().withTargetComponent(&e.parts->bankList).withMousePosition();
    menu.showMenuAsync(options, [safe = juce::Component::SafePointer<MVEEditorComponent>(&e), index, link,
                                 generation, entry](int result) {
        if (safe == nullptr || result <= 0 || !safe->isIdle() || safe->linkGeneration != link
            || safe->patchGeneration != generation)
            return;
        const auto& now = safe->bankEntries[static_cast<size_t>(index)];
        if (!str_compare(now.name, entry.name, synth_remote_name_bytes) || now.color != entry.color)
            return;
        safe->placeMenu().actOn(index, static_cast<Action>(result - 1));
    });
}

// Paste and move work on bank places through the store and need no switch. The other actions work
// on the edited patch, so they run at once on its own place and otherwise wait for the switch.
void MVEEditorPlaceMenu::actOn(int index, Action action)
{
    auto& e = editor;
    if (index < 0 || index >= MVEEditorComponent::bankSize || !e.isIdle() || e.parts->store->asking())
        return;
    switch (action) {
    case Action::paste: {
        synth_patch_t pasted {};
        if (!MVEPatchFromClipboard(pasted)) {
            e.showHelp("The clipboard holds no patch", {});
            return;
        }
        e.parts->store->storePatches({ pasted }, index);
        return;
    }
    case Action::move:
        askForPlaceToMoveTo(index);
        return;
    case Action::rename:
    case Action::exportPatch:
    case Action::copy:
        break;
    }
    if (index == e.patchNumber) {
        perform(index, action);
        return;
    }
    // The place's patch comes with the switch; a question about the edited patch may come first.
    e.bankSelectPatch(index);
    // Set after bankSelectPatch, which clears any waiting action as its first step. The place is
    // recorded if the switch has begun or its question is open; a refused switch leaves nothing
    // waiting.
    if (e.patchNumber == index || e.askingToDiscard) {
        awaited = index;
        waiting = action;
    }
}

void MVEEditorPlaceMenu::takeAwaitedAction()
{
    // Cleared before the checks, so an action is taken at most once and the arrival of another
    // place's patch drops it.
    const int place = std::exchange(awaited, -1);
    if (place != editor.patchNumber || !editor.isIdle())
        return;
    // Acted on after the message that brought the patch, on the same patch only.
    const auto action = waiting;
    // The place number alone is not enough: leaving the place and coming back raises the
    // generation, say from 7 to 8, and the queued action is then dropped.
    const auto generation = editor.patchGeneration;
    juce::Component::SafePointer<MVEEditorComponent> safe(&editor);
    juce::MessageManager::callAsync([safe, place, action, generation] {
        if (safe != nullptr && safe->isIdle() && safe->patchNumber == place && safe->patchGeneration == generation)
            safe->placeMenu().perform(place, action);
    });
}

// Expects the place at index to be the edited one already: rename, export and copy act on the
// current patch, and index just picks the name for the message.
void MVEEditorPlaceMenu::perform(int index, Action action)
{
    switch (action) {
    case Action::rename:
        editor.files().renameCurrentPatch();
        break;
    case Action::exportPatch:
        editor.files().exportCurrentPatch();
        break;
    case Action::copy:
        editor.utilities().copyCurrentPatch();
        editor.showHelp("Copied \"" + MVEPatchNameToString(editor.bankEntries[static_cast<size_t>(index)].name) + "\"",
                        {});
        break;
    // actOn deals with these two before it gets here.
    case Action::paste:
    case Action::move:
        break;
    }
}

void MVEEditorPlaceMenu::askForPlaceToMoveTo(int index)
{
    constexpr int bankSize = MVEEditorComponent::bankSize;
    if (movePlaceForTests) {
        // Typed places count from 1 and indices from 0, so a typed 12 means index 11.
        const int place = movePlaceForTests();
        if (place >= 1 && place <= bankSize && place - 1 != index)
            editor.parts->store->swapPlaces(index, place - 1);
        return;
    }
    if (moveWindow != nullptr)
        return;
    const auto name = MVEPatchNameToString(editor.bankEntries[static_cast<size_t>(index)].name);
    // The two patches swap places: the one at the typed place comes here.
    const auto description = "Swap \"" + name + "\" with the patch at place (1-200):";
    moveWindow = std::make_unique<juce::AlertWindow>("Move patch", description, juce::MessageBoxIconType::NoIcon);
    moveWindow->addTextEditor("place", {});
    if (auto* field = moveWindow->getTextEditor("place")) {
        // Three digits still allow 0 or 999, so the range is checked when the button is clicked.
        field->setInputRestrictions(3, "0123456789");
    }
    moveWindow->addButton("Move", 1, juce::KeyPress(juce::KeyPress::returnKey));
    moveWindow->addButton("Cancel", 0, juce::KeyPress(juce::KeyPress::escapeKey));
    // "Move" closes the dialog only for another place of the bank; otherwise it says why and stays.
    for (auto* child : moveWindow->getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*>(child); button != nullptr && button->getButtonText() == "Move")
            button->onClick = [window = moveWindow.get(), index] {
                // An empty field reads as 0 and is refused like any place out of range. For index
                // 4, typing 5 is refused too, as that is the same place.
                const int place = window->getTextEditorContents("place").getIntValue();
                if (place < 1 || place > bankSize || place - 1 == index) {
                    window->setMessage("Type a place from 1 to 200 other than " + juce::String(index + 1) + ".");
                    return;
                }
                window->exitModalState(1);
            };
    juce::Component::SafePointer<MVEEditorComponent> safe(&editor);
    const auto link = editor.linkGeneration;
    moveWindow->enterModalState(true, juce::ModalCallbackFunction::create([safe, index, link](int result) {
        if (safe == nullptr)
            return;
        auto& menu = safe->placeMenu();
        // Taken out of the member before any check, so that Cancel also frees it for the next
        // dialog. The window lives until this callback returns, long enough to read its field; the
        // false passed to enterModalState leaves its deletion to this pointer.
        const std::unique_ptr<juce::AlertWindow> window = std::move(menu.moveWindow);
        const int place = window != nullptr ? window->getTextEditorContents("place").getIntValue() : 0;
        if (result != 1 || safe->linkGeneration != link || place < 1 || place > bankSize || place - 1 == index)
            return;
        // The swap asks its own question, naming both patches, and re-checks the editor there.
        safe->parts->store->swapPlaces(index, place - 1);
    }), false);
    if (auto* field = moveWindow->getTextEditor("place"))
        field->grabKeyboardFocus();
}
