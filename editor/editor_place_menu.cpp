// The bank list's menu: rename, export, copy, paste into and move a place. Storing into places
// goes through the confirmed store (editor_store.h); an action that needs a place's patch switches
// to it first and acts once the patch arrived, as a click on the row would.
#include "editor/editor_component.h"
#include "editor/editor_store.h"

#include "patch/strings.h"
#include "views/patchname.h"

namespace {

int menuId(MVEEditorComponent::PlaceAction action)
{
    return static_cast<int>(action) + 1;
}

} // namespace

void MVEEditorComponent::bankStorePatches(std::vector<synth_patch_t> patches, int firstPlace)
{
    store->storePatches(std::move(patches), firstPlace);
}

void MVEEditorComponent::swapBankPlaces(int a, int b)
{
    store->swapPlaces(a, b);
}

bool MVEEditorComponent::isStoringPatches() const
{
    return store->running();
}

void MVEEditorComponent::bankShowPopupMenuForPatch(int index, const juce::MouseEvent&)
{
    if (index < 0 || index >= bankSize || !isReady())
        return;
    const bool idle = isIdle() && !store->asking();
    synth_patch_t clipboardPatch {};
    juce::PopupMenu menu;
    menu.addSectionHeader("Place " + juce::String(index + 1));
    menu.addItem(menuId(PlaceAction::rename), "Rename...", idle);
    menu.addItem(menuId(PlaceAction::exportPatch), "Export patch...", idle);
    menu.addItem(menuId(PlaceAction::copy), "Copy patch", idle);
    menu.addItem(menuId(PlaceAction::paste), "Paste patch here", idle && MVEPatchFromClipboard(clipboardPatch));
    menu.addItem(menuId(PlaceAction::move), "Move to place...", idle);
    // A choice counts only on the link, patch and bank entry the menu was shown for.
    const auto link = linkGeneration;
    const auto generation = patchGeneration;
    const auto entry = bankEntries[static_cast<size_t>(index)];
    const auto options = juce::PopupMenu::Options().withTargetComponent(&bankList).withMousePosition();
    menu.showMenuAsync(options, [safe = juce::Component::SafePointer<MVEEditorComponent>(this), index, link,
                                 generation, entry](int result) {
        if (safe == nullptr || result <= 0 || !safe->isIdle() || safe->linkGeneration != link
            || safe->patchGeneration != generation)
            return;
        const auto& now = safe->bankEntries[static_cast<size_t>(index)];
        if (!str_compare(now.name, entry.name, synth_remote_name_bytes) || now.color != entry.color)
            return;
        safe->actOnPlace(index, static_cast<PlaceAction>(result - 1));
    });
}

void MVEEditorComponent::actOnPlace(int index, PlaceAction action)
{
    if (index < 0 || index >= bankSize || !isIdle() || store->asking())
        return;
    switch (action) {
    case PlaceAction::paste: {
        synth_patch_t pasted {};
        if (!MVEPatchFromClipboard(pasted)) {
            showHelp("The clipboard holds no patch", {});
            return;
        }
        store->storePatches({ pasted }, index);
        return;
    }
    case PlaceAction::move:
        askForPlaceToMoveTo(index);
        return;
    case PlaceAction::rename:
    case PlaceAction::exportPatch:
    case PlaceAction::copy:
        break;
    }
    if (index == patchNumber) {
        performPlaceAction(index, action);
        return;
    }
    // The place's patch comes with the switch; a question about the edited patch may come first.
    bankSelectPatch(index);
    if (patchNumber == index || askingToDiscard) {
        placeActionAwaited = index;
        placeActionWaiting = action;
    }
}

void MVEEditorComponent::takeAwaitedPlaceAction()
{
    const int awaited = std::exchange(placeActionAwaited, -1);
    if (awaited != patchNumber || !isIdle())
        return;
    // Acted on after the message that brought the patch, on the same patch only.
    const auto action = placeActionWaiting;
    const auto generation = patchGeneration;
    juce::Component::SafePointer<MVEEditorComponent> safe(this);
    juce::MessageManager::callAsync([safe, awaited, action, generation] {
        if (safe != nullptr && safe->isIdle() && safe->patchNumber == awaited && safe->patchGeneration == generation)
            safe->performPlaceAction(awaited, action);
    });
}

void MVEEditorComponent::performPlaceAction(int index, PlaceAction action)
{
    switch (action) {
    case PlaceAction::rename:
        fileWork.renameCurrentPatch();
        break;
    case PlaceAction::exportPatch:
        fileWork.exportCurrentPatch();
        break;
    case PlaceAction::copy:
        copyCurrentPatch();
        showHelp("Copied \"" + MVEPatchNameToString(bankEntries[static_cast<size_t>(index)].name) + "\"", {});
        break;
    case PlaceAction::paste:
    case PlaceAction::move:
        break;
    }
}

void MVEEditorComponent::askForPlaceToMoveTo(int index)
{
    if (movePlaceForTests) {
        const int place = movePlaceForTests();
        if (place >= 1 && place <= bankSize && place - 1 != index)
            swapBankPlaces(index, place - 1);
        return;
    }
    if (moveWindow != nullptr)
        return;
    const auto name = MVEPatchNameToString(bankEntries[static_cast<size_t>(index)].name);
    // The two patches swap places: the one at the typed place comes here.
    const auto description = "Swap \"" + name + "\" with the patch at place (1-200):";
    moveWindow = std::make_unique<juce::AlertWindow>("Move patch", description, juce::MessageBoxIconType::NoIcon);
    moveWindow->addTextEditor("place", {});
    if (auto* field = moveWindow->getTextEditor("place")) {
        field->setInputRestrictions(3, "0123456789");
    }
    moveWindow->addButton("Move", 1, juce::KeyPress(juce::KeyPress::returnKey));
    moveWindow->addButton("Cancel", 0, juce::KeyPress(juce::KeyPress::escapeKey));
    // "Move" closes the dialog only for another place of the bank; otherwise it says why and stays.
    for (auto* child : moveWindow->getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*>(child); button != nullptr && button->getButtonText() == "Move")
            button->onClick = [window = moveWindow.get(), index] {
                const int place = window->getTextEditorContents("place").getIntValue();
                if (place < 1 || place > bankSize || place - 1 == index) {
                    window->setMessage("Type a place from 1 to 200 other than " + juce::String(index + 1) + ".");
                    return;
                }
                window->exitModalState(1);
            };
    juce::Component::SafePointer<MVEEditorComponent> safe(this);
    const auto link = linkGeneration;
    moveWindow->enterModalState(true, juce::ModalCallbackFunction::create([safe, index, link](int result) {
        if (safe == nullptr)
            return;
        const std::unique_ptr<juce::AlertWindow> window = std::move(safe->moveWindow);
        const int place = window != nullptr ? window->getTextEditorContents("place").getIntValue() : 0;
        if (result != 1 || safe->linkGeneration != link || place < 1 || place > bankSize || place - 1 == index)
            return;
        // The swap asks its own question, naming both patches, and re-checks the editor there.
        safe->swapBankPlaces(index, place - 1);
    }), false);
    if (auto* field = moveWindow->getTextEditor("place"))
        field->grabKeyboardFocus();
}
