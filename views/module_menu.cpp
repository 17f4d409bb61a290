// The module component's context menu: Copy, Paste, Reset and, for a module that is a value
// source, the value source items shared with the other source menus; shown asynchronously and
// acted on only while the patch is the one the menu was built for.
#include "views/module_component.h"

#include "patch/edit_step.h"
#include "patch/module_reset.h"
#include "schema/module_sources.h"
#include "views/lock_mark.h"
#include "views/value_menus.h"


MVEModuleComponent::MenuContext MVEModuleComponent::makeMenuContext(bool enabled) const
{
    MenuContext context;
    context.enabled = enabled;
    context.canCopy = editor.canCopyModule(coords);
    context.canPaste = context.canCopy && editor.canPasteToModule(coords);
    // A modulator with a type, and the velocity envelope, are value sources mappings can use.
    const bool emptyModulator = coords.section == synth_metapatch_section_id_t::mod && (empty || firstBuildPending);
    if (!emptyModulator)
        context.source = synth_metapatch_value_sources_of_module(coords).mapped;
    context.guard.record(editor);
    return context;
}

juce::PopupMenu MVEModuleComponent::buildModuleMenu(const MenuContext& context) const
{
    juce::PopupMenu menu;
    if (context.canCopy) {
        menu.addItem(copyItem, "Copy", context.enabled);
        menu.addItem(pasteItem, "Paste", context.canPaste);
    }
    if (context.enabled) {
        menu.addItem(resetItem, "Reset");
        if (context.source != synth_metapatch_value_source_none)
            MVEPopupMenuAddValueSourceItems(menu, context.source, editor.currentPatch());
    }
    return menu;
}

juce::PopupMenu MVEModuleComponent::buildShownModuleMenu(const MenuContext& context) const
{
    auto menu = buildModuleMenu(context);
    if (menu.getNumItems() > 0) {
        menu.addSeparator();
        menu.addItem(MVELockItemId, MVELockForVariationsText, true, editor.isModuleLockedForVariations(coords));
    }
    return menu;
}

void MVEModuleComponent::showModulePopupMenu(const juce::MouseEvent&, bool enabled)
{
    auto context = std::make_shared<const MenuContext>(makeMenuContext(enabled));
    auto menu = buildShownModuleMenu(*context);
    if (menu.getNumItems() == 0)
        return;
    juce::Component::SafePointer<MVEModuleComponent> safe(this);
    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent(&titlebar)
                             .withMousePosition();
    menu.showMenuAsync(options, [safe, context](int result) {
        if (safe != nullptr)
            safe->handleMenuResult(result, *context);
    });
}

void MVEModuleComponent::handleMenuResult(int result, const MenuContext& context)
{
    if (result == 0)
        return;
    if (!context.guard.holds(editor))
        return;

    if (result == MVELockItemId) {
        // Every control of the module shows its lock mark, and the title bar too.
        editor.setModuleLockedForVariations(coords, !editor.isModuleLockedForVariations(coords));
        repaint();
        return;
    }
    if (result == copyItem) {
        if (context.canCopy && context.enabled)
            editor.copyModule(coords);
        return;
    }
    if (result == pasteItem) {
        if (context.canPaste)
            editor.pasteToModule(coords);
        return;
    }
    if (result == resetItem) {
        if (!context.enabled)
            return;
        synth_patch_transaction_t transactions[synth_patch_max_slot_size];
        const size_t count = synth_patch_module_reset(editor.currentPatch().modules, coords, transactions);
        synth_patch_push_as_one_step(editor, transactions, count);
        return;
    }
    if (context.enabled && context.source != synth_metapatch_value_source_none)
        MVEHandleValueSourceMenuResult(editor, context.source, result);
}
