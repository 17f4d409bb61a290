// The menu of an object standing for a value source (the status bar's meters): a new mapping
// from the source to a chosen destination, or the mappings that already use it.
#include "editor/editor_component.h"

#include "patch/operation.h"
#include "schema/destinations.h"
#include "schema/menu_ids.h"
#include "schema/sources.h"
#include "views/shared.h"

juce::PopupMenu MVEEditorComponent::buildValueSourceMenu(uint8_t source)
{
    juce::PopupMenu menu;
    if (source >= synth_metapatch_value_source_count)
        return menu;
    if (synth_metapatch_first_unassigned_mapping_slot(patch.modules) < synth_metapatch_mappings_slot_count) {
        auto destinations = MVEPopupMenuForDestinationParam(0xFF, 0xFF, patch, synth_menu_base_destination);
        if (destinations.getNumItems() > 0)
            menu.addSubMenu("Add mapping to...", std::move(destinations));
    }
    auto mappingsOfSource = MVEPopupMenuForMappingsImplyingValueSource(source, patch, synth_menu_base_mapping_of_source);
    if (mappingsOfSource.getNumItems() > 0)
        menu.addSubMenu("Go to...", std::move(mappingsOfSource));
    return menu;
}

void MVEEditorComponent::handleValueSourceMenuResult(int result, uint8_t source, int menuPatchNumber)
{
    // The answer may come after the link or the patch changed: act only on the patch the menu
    // was built for.
    if (!isReady() || patchNumber != menuPatchNumber || source >= synth_metapatch_value_source_count)
        return;
    const auto item = synth_menu_item_decode(result);
    switch (item.kind) {
    case synth_menu_item_destination: {
        // The free slot and the destination are found again: the patch may have changed while
        // the menu was open.
        const uint8_t free = synth_metapatch_first_unassigned_mapping_slot(patch.modules);
        synth_metapatch_destination_t destination {};
        if (free >= synth_metapatch_mappings_slot_count
            || !synth_metapatch_resolve_destination(patch.modules, item.a, item.b, destination))
            return;
        MVEPushNewMapping(*this, free, source, item.a, item.b);
        break;
    }
    case synth_menu_item_mapping_of_source:
        if (item.a < synth_metapatch_mappings_slot_count)
            focusOnModule({ mappings, item.a });
        break;
    default:
        break;
    }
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
