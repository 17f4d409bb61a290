// The menu of an object standing for a value source (the status bar's meters): a new mapping
// from the source to a chosen destination, or the mappings that already use it.
#include "editor/editor_source_menu.h"

#include "editor/editor_component.h"
#include "views/menu_guard.h"
#include "views/value_menus.h"

#include <memory>

juce::PopupMenu MVEEditorSourceMenu::build(uint8_t source) const
{
    juce::PopupMenu menu;
    MVEPopupMenuAddValueSourceItems(menu, source, editor.currentPatch());
    return menu;
}

void MVEEditorSourceMenu::handleResult(int result, uint8_t source, const MVEMenuGuard& guard)
{
    // The answer may come after the link or the patch changed: act only on the patch and module
    // bytes the menu was built from.
    if (!editor.isReady() || !guard.holds(editor))
        return;
    MVEHandleValueSourceMenuResult(editor, source, result);
}

void MVEEditorSourceMenu::show(uint8_t source)
{
    if (!editor.isReady())
        return;
    auto menu = build(source);
    if (menu.getNumItems() == 0)
        return;
    const auto options = juce::PopupMenu::Options().withTargetComponent(&editor).withMousePosition();
    menu.showMenuAsync(options, [safe = juce::Component::SafePointer<MVEEditorComponent>(&editor), source,
                                 guard = std::make_shared<const MVEMenuGuard>(editor)](int result) {
        if (safe != nullptr)
            safe->sourceMenu().handleResult(result, source, *guard);
    });
}
