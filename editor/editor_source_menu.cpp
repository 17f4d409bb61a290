// The menu of an object standing for a value source (the status bar's meters): a new mapping
// from the source to a chosen destination, or the mappings that already use it.
#include "editor/editor_component.h"

#include "views/shared.h"

juce::PopupMenu MVEEditorComponent::buildValueSourceMenu(uint8_t source)
{
    juce::PopupMenu menu;
    MVEPopupMenuAddValueSourceItems(menu, source, patch);
    return menu;
}

void MVEEditorComponent::handleValueSourceMenuResult(int result, uint8_t source, int menuPatchNumber)
{
    // The answer may come after the link or the patch changed: act only on the patch the menu
    // was built for.
    if (!isReady() || patchNumber != menuPatchNumber)
        return;
    MVEHandleValueSourceMenuResult(*this, source, result);
}

void MVEEditorComponent::onRightClickFromObjectRepresentingValueSource(uint8_t source)
{
    if (!isReady())
        return;
    auto menu = buildValueSourceMenu(source);
    if (menu.getNumItems() == 0)
        return;
    const auto options = juce::PopupMenu::Options().withTargetComponent(this).withMousePosition();
    menu.showMenuAsync(options, [safe = juce::Component::SafePointer<MVEEditorComponent>(this), source,
                                 menuPatchNumber = patchNumber](int result) {
        if (safe != nullptr)
            safe->handleValueSourceMenuResult(result, source, menuPatchNumber);
    });
}
