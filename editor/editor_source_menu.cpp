// The menu of an object standing for a value source (the status bar's meters): a new mapping
// from the source to a chosen destination, or the mappings that already use it.
#include "editor/editor_component.h"

#include "views/menu_guard.h"
#include "views/value_menus.h"

#include <memory>

juce::PopupMenu MVEEditorComponent::buildValueSourceMenu(uint8_t source)
{
    juce::PopupMenu menu;
    MVEPopupMenuAddValueSourceItems(menu, source, patch);
    return menu;
}

void MVEEditorComponent::handleValueSourceMenuResult(int result, uint8_t source, const MVEMenuGuard& guard)
{
    // The answer may come after the link or the patch changed: act only on the patch and module
    // bytes the menu was built from.
    if (!isReady() || !guard.holds(*this))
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
                                 guard = std::make_shared<const MVEMenuGuard>(*this)](int result) {
        if (safe != nullptr)
            safe->handleValueSourceMenuResult(result, source, *guard);
    });
}
