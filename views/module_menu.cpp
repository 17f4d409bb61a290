// The module component's context menu: Copy, Paste, Reset and, for a module that is a value
// source, the value source items shared with the other source menus; shown asynchronously and
// acted on only while the patch is the one the menu was built for.
#include "views/module_component.h"

#include "patch/slots.h"
#include "schema/metapatch.h"
#include "schema/sources.h"
#include "views/shared.h"


MVEModuleComponent::MenuContext MVEModuleComponent::makeMenuContext(bool enabled) const
{
    MenuContext context;
    context.enabled = enabled;
    context.canCopy = editor.canCopyModule(coords);
    context.canPaste = context.canCopy && editor.canPasteToModule(coords);
    // A modulator with a type, and the velocity envelope, are value sources mappings can use.
    if (coords.section == synth_metapatch_section_id_t::mod && !empty && !firstBuildPending)
        context.source = synth_metapatch_value_source_of_mod_slot(coords.module);
    else if (coords.section == synth_metapatch_section_id_t::general && coords.module == 1)
        context.source = synth_patch_source_expression;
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

void MVEModuleComponent::showModulePopupMenu(const juce::MouseEvent&, bool enabled)
{
    auto context = std::make_shared<const MenuContext>(makeMenuContext(enabled));
    auto menu = buildModuleMenu(*context);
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

void MVEModuleComponent::pushCoalesced(const std::vector<synth_patch_transaction_t>& transactions)
{
    for (size_t i = 0; i < transactions.size(); ++i) {
        editor.pushTransaction(transactions[i]);
        if (i == 0)
            editor.setTransactionCoalescence(true);
    }
    if (!transactions.empty())
        editor.setTransactionCoalescence(false);
}

void MVEModuleComponent::handleMenuResult(int result, const MenuContext& context)
{
    if (result == 0)
        return;
    if (!context.guard.holds(editor))
        return;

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
        const auto* shown = shownModule();
        if (!context.enabled || shown == nullptr || shown->param_count == 0)
            return;
        auto param = [this](int index) {
            return synth_metapatch_param_coords_t { coords.section, coords.module, static_cast<uint8_t>(index) };
        };
        // In a typed slot the type's default resets the whole module.
        if (typed) {
            editor.pushTransaction(synth_patch_transaction_set_param(param(0), shown->param[0].default_value));
            return;
        }
        std::vector<synth_patch_transaction_t> transactions;
        for (size_t i = 0; i < shown->param_count; ++i)
            transactions.push_back(synth_patch_transaction_set_param(param(static_cast<int>(i)),
                                                                     shown->param[i].default_value));
        pushCoalesced(transactions);
        return;
    }
    if (context.enabled && context.source != synth_metapatch_value_source_none)
        MVEHandleValueSourceMenuResult(editor, context.source, result);
}
