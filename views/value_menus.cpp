/*
 * Builds the popup menus for picking a named value, a mapping destination or an existing mapping,
 * and turns choices from the value source menu into edits. The builders walk the schema tables
 * together with the current patch, skip what does not apply, and pack the choice into the item id
 * by OR-ing it onto a base. A nested menu is filled first in a local variable and moved into its
 * header item only once it has entries. No state is kept between building and choosing, so a
 * result is decoded from its id alone and checked against the patch again before a new mapping is
 * pushed.
 */
#include "views/value_menus.h"

#include "look/colour_ids.h"
#include "patch/edit_step.h"
#include "views/interfaces.h"
#include "patch/operation.h"
#include "patch/slots.h"
#include "patch/transaction.h"
#include "schema/destinations.h"
#include "schema/sources.h"
#include "views/schema_text.h"

#include <cstring>
#include <iterator>

namespace {

// A ticked entry is shown by underlining its name. getIdealSize measures with the unticked form
// only, which works because underlining does not change the width of the text.
juce::Font nameFont(bool ticked)
{
    return juce::Font(14.0f, ticked ? juce::Font::bold | juce::Font::underlined : juce::Font::bold).withExtraKerningFactor(-0.03f);
}

juce::Font shortNameFont()
{
    return juce::Font(12.0f, juce::Font::bold).withExtraKerningFactor(-0.03f);
}

juce::Font detailFont()
{
    return juce::Font(11.0f, juce::Font::plain).withExtraKerningFactor(-0.02f);
}

} // namespace

// The true passed to the base class makes a click choose the item and close the menu without code
// here. The unnamed bool is ignored. Colours 0 to 8 are kept and anything larger becomes noColour,
// so paint can test for a swatch with one comparison.
MVEPopupMenuItem::MVEPopupMenuItem(juce::String n, juce::String s, juce::String d, bool, uint32_t c)
    : juce::PopupMenu::CustomComponent(true), name(std::move(n)), shortName(std::move(s)), detail(std::move(d)),
      colour(c <= 8 ? c : noColour)
{
}

bool MVEPopupMenuItem::opensSubMenu()
{
    // Submenu and tick are asked of the item at the time of use, not stored at construction: the
    // menu builders attach the submenu after this component has been created. The item is null
    // while no open menu holds the component.
    const auto* item = getItem();
    return item != nullptr && item->subMenu != nullptr;
}

bool MVEPopupMenuItem::isTicked()
{
    const auto* item = getItem();
    return item != nullptr && item->isTicked;
}

void MVEPopupMenuItem::getIdealSize(int& width, int& height)
{
    // The width passed in acts as a minimum. Text widths are rounded up and given 4 pixels: a name
    // of 50.2 and a short name of 20 need 55 + 24 = 79, or 95 with a submenu arrow. The 16 added
    // for the arrow must match the 16 that paint takes off on the right.
    height = detail.isEmpty() ? 20 : 34;
    int w = width;
    if (detail.isNotEmpty())
        w = std::max(w, juce::roundToInt(std::ceil(detailFont().getStringWidthFloat(detail))) + 4);
    int top = juce::roundToInt(std::ceil(nameFont(false).getStringWidthFloat(name))) + 4;
    top += juce::roundToInt(std::ceil(shortNameFont().getStringWidthFloat(shortName))) + 4;
    w = std::max(w, top);
    if (opensSubMenu())
        w += 16;
    width = w;
}

void MVEPopupMenuItem::paint(juce::Graphics& g)
{
    const bool highlighted = isItemHighlighted();
    if (highlighted)
        g.fillAll(findColour(patchLightColourId));
    const auto textColour = findColour(highlighted ? patchLightTextColourId : textColourId);

    // The rows are cut from this area in order, so the steps below depend on each other. At height
    // 34 the name takes y 3 to 15, and the detail row, 14 high and moved down by 4, takes 19 to
    // 33, just inside the item.
    auto area = getLocalBounds().toFloat().reduced(3.0f);
    // The swatch and its gap take 13 pixels off the left before any text row is cut, so name and
    // detail are indented alike.
    if (colour < noColour) {
        const auto swatch = area.removeFromLeft(8.0f).withSizeKeepingCentre(8.0f, 8.0f);
        g.setColour(MVELookAndFeelGetColorLight(colour));
        g.fillRoundedRectangle(swatch, 2.0f);
        g.setColour(MVELookAndFeelGetColorDark(colour));
        g.drawRoundedRectangle(swatch, 2.0f, 1.0f);
        area.removeFromLeft(5.0f);
    }

    const auto nameRow = area.removeFromTop(12.0f);
    g.setColour(textColour);
    g.setFont(nameFont(isTicked()));
    g.drawText(name, nameRow, juce::Justification::centredLeft, true);

    // A copy at full width places the arrow at the right edge, while area itself is narrowed
    // afterwards to keep the short name and detail clear of it. Going up by 6, half the name row,
    // centres the arrow in the whole item: at height 20 the rest is centred at 16, giving 10; at
    // height 34 it is centred at 23, giving 17.
    auto rest = area;
    if (opensSubMenu()) {
        const float right = rest.getRight();
        const float y = rest.getCentreY() - 6.0f;
        juce::Path arrow;
        arrow.addTriangle(right - 6.0f, y, right - 10.0f, y - 4.0f, right - 10.0f, y + 4.0f);
        g.setColour(textColour.withMultipliedAlpha(0.5f));
        g.fillPath(arrow);
        area.removeFromRight(16.0f);
    }

    // A short name equal to the name would only repeat it. nameRow was cut before the arrow's
    // space was removed, so its right edge is taken from area here.
    if (shortName != name && shortName.isNotEmpty()) {
        g.setColour(textColour.withMultipliedAlpha(0.5f));
        g.setFont(shortNameFont());
        g.drawText(shortName, nameRow.withRight(area.getRight()).reduced(0.0f, 2.0f), juce::Justification::centredRight, true);
    }

    if (detail.isNotEmpty()) {
        const auto detailRow = area.removeFromTop(14.0f).translated(0.0f, 4.0f);
        g.setColour(textColour.withMultipliedAlpha(0.75f));
        g.setFont(detailFont());
        g.drawFittedText(detail, detailRow.toNearestInt(), juce::Justification::centredLeft, 1);
    }
}

juce::PopupMenu::Item MVEPopupMenuMakeItem(int itemId, const juce::String& name, const juce::String& shortName,
                                           const juce::String& detail, uint32_t colour, bool ticked)
{
    juce::PopupMenu::Item item(name);
    item.itemID = itemId;
    item.isTicked = ticked;
    // The item holds the component through a reference-counted pointer, which takes ownership of
    // it.
    item.customComponent = new MVEPopupMenuItem(name, shortName, detail, false, colour);
    return item;
}

bool MVEPopupMenuAddItemFromOrdinalValueIfAvailable(juce::PopupMenu& menu, const synth_metapatch_type_ordinal_value_t& value,
                                                    const synth_metapatch_type_t& type, unsigned char current,
                                                    synth_patch_t& patch, unsigned int base, const char* title)
{
    // The defaults are set before the call, so a type without a text function shows its entry with
    // the schema's own texts.
    synth_metapatch_type_ordinal_value_format_data_t format {};
    format.use_defaults = true;
    format.available = true;
    if (type.ordinal_value_format != nullptr)
        type.ordinal_value_format(format, value.order, &type, patch.modules);
    // Leaves before the menu is touched; the false result lets a caller tell whether a group
    // gained an entry.
    if (!format.available)
        return false;

    // The text function's buffers may be full: read them only up to their size.
    const auto formatText = [](const char (&s)[64]) { return juce::String::fromUTF8(s, int(strnlen(s, sizeof s))); };
    juce::String name = MVESchemaText(value.name);
    juce::String detail = MVESchemaText(value.description);
    // Name and detail are replaced separately, and an empty text keeps the schema's one.
    if (!format.use_defaults) {
        if (const auto t = formatText(format.text); t.isNotEmpty())
            name = t;
        if (const auto d = formatText(format.detail); d.isNotEmpty())
            detail = d;
    }
    // The order is checked before it indexes the colour table, so an order of 9 or more gets no
    // swatch.
    const uint32_t colour = type.role == synth_metapatch_role_color && value.order < 9
                                ? uint32_t(MVEColourSchemeColorForPatchColor[value.order])
                                : MVEPopupMenuItem::noColour;
    // The base must have the bits used by the order clear, or two values could share an id: base
    // 0x100 with order 3 gives 0x103.
    const int id = int(base | value.order);
    const bool ticked = value.order == current;
    if (title != nullptr)
        menu.addItem(MVEPopupMenuMakeItem(id, MVESchemaText(title), {}, {}, colour, ticked));
    else
        menu.addItem(MVEPopupMenuMakeItem(id, name, MVESchemaText(value.short_name), detail, colour, ticked));
    return true;
}

juce::PopupMenu MVEPopupMenuFromOrdinalType(const synth_metapatch_type_t& type, unsigned char current,
                                            synth_patch_t& patch, unsigned int base, const char* title)
{
    juce::PopupMenu menu;
    if (type.ordinal_values == nullptr || type.ordinal_value_count == 0)
        return menu;

    // The schema lays the menu out; this adds the entries that are available now.
    synth_metapatch_menu_t layout;
    synth_metapatch_type_menu(&type, layout);
    const uint8_t currentGroup = synth_metapatch_type_menu_group_of(&type, current);
    juce::PopupMenu sub;
    // Values and separators go to whatever target points at: the main menu, or sub between a
    // group's begin and end entries.
    juce::PopupMenu* target = &menu;
    bool anyInGroup = false;
    for (size_t i = 0; i < layout.count; ++i) {
        const auto& entry = layout.items[i];
        switch (entry.kind) {
        case synth_metapatch_menu_value:
            // The |= always runs the call on its right; a short-circuiting || would stop adding
            // entries after the first available one. The title is passed only for value 0 while
            // the main menu is the target.
            if (entry.index < type.ordinal_value_count)
                anyInGroup |= MVEPopupMenuAddItemFromOrdinalValueIfAvailable(
                    *target, type.ordinal_values[entry.index], type, current, patch, base,
                    target == &menu && entry.index == 0 ? title : nullptr);
            break;
        case synth_metapatch_menu_separator:
            target->addSeparator();
            break;
        case synth_metapatch_menu_group_begin:
            // sub may have been moved from, or still hold the entries of a group that was left
            // out, so it starts afresh. The flag is reset too, since ungrouped values also set it.
            sub = juce::PopupMenu();
            target = &sub;
            anyInGroup = false;
            break;
        case synth_metapatch_menu_group_end: {
            // Going back to the main menu comes before the checks, so entries after a skipped
            // group do not land in its submenu.
            target = &menu;
            // A group with no available member is left out.
            if (!anyInGroup || entry.index >= type.ordinal_value_group_count)
                break;
            const auto& group = type.ordinal_value_groups[entry.index];
            // Headers get id 0, which JUCE reserves for no choice; they only open their submenu.
            auto item = MVEPopupMenuMakeItem(0, MVESchemaText(group.name), {}, MVESchemaText(group.description), MVEPopupMenuItem::noColour,
                                             entry.index == currentGroup);
            item.subMenu = std::make_unique<juce::PopupMenu>(std::move(sub));
            menu.addItem(std::move(item));
            break;
        }
        default:
            break;
        }
    }
    return menu;
}

juce::PopupMenu MVEPopupMenuForDestinationParam(unsigned char currentModule, unsigned char currentParam,
                                                synth_patch_t& patch, unsigned int base)
{
    juce::PopupMenu menu;
    // A module value outside the table gives no coordinates, so no section header is ticked and
    // the table is not read past its end.
    const auto* currentCoords = currentModule < synth_metapatch_slot_count
                                    ? &synth_metapatch_module_list_value_to_coords[currentModule]
                                    : nullptr;
    for (uint8_t s = 0; s < synth_metapatch_section_count; ++s) {
        const auto& section = synth_metapatch_section[s];
        juce::PopupMenu sectionMenu;
        for (uint8_t slot = 0; slot < section.slot_count; ++slot) {
            const synth_metapatch_module_coords_t coords { s, slot };
            const auto access = synth_metapatch_module_param(patch.modules, coords);
            const auto* module = access.module;
            // This test comes before the mapping test below, so bytes are read only for a slot
            // that has a module.
            if (module == nullptr || (section.typed && module->param_count == 1))
                continue;
            if (s == mappings && access.bytes[0] == 0) // an unassigned mapping
                continue;
            const uint8_t v = synth_metapatch_module_list_value(coords);
            juce::PopupMenu slotMenu;
            for (size_t k = 0; k < module->mapping_destination_count; ++k) {
                const uint8_t code = module->mapping_destination[k];
                // k counts positions in the destination list, including entries skipped below, so
                // an id keeps its meaning whatever is hidden. With base 0, v = 5 and k = 2 the id
                // is 0x0502. k has to fit in 8 bits or it would run into the module value.
                const int id = int(base | unsigned(v) << 8 | unsigned(k));
                const bool ticked = currentModule == v && currentParam == k;
                // One list holds two kinds of code. From synth_metapatch_additional_base upwards a
                // code, less that base, indexes the additional destinations; below it, the code is
                // a parameter index, offered only for a continuous, mappable type.
                if (code >= synth_metapatch_additional_base) {
                    const size_t a = code - synth_metapatch_additional_base;
                    if (a >= module->additional_destination_count)
                        continue;
                    const auto& d = module->additional_destination[a];
                    slotMenu.addItem(MVEPopupMenuMakeItem(id, MVESchemaText(d.name), MVESchemaText(d.short_name), MVESchemaText(d.description),
                                                          MVEPopupMenuItem::noColour, ticked));
                } else if (code < module->param_count) {
                    const auto& p = module->param[code];
                    if (p.type == nullptr || p.type->kind != synth_metapatch_kind_continuous || !p.type->mappable)
                        continue;
                    slotMenu.addItem(MVEPopupMenuMakeItem(id, MVESchemaText(p.name), MVESchemaText(p.short_name), MVESchemaText(p.description),
                                                          MVEPopupMenuItem::noColour, ticked));
                }
            }
            // Empty slots and, further down, empty sections get no header, so no submenu opens
            // onto nothing.
            if (slotMenu.getNumItems() == 0)
                continue;
            auto name = MVESchemaText(synth_metapatch.module_list_values[v].name);
            if (s == osc || s == fx || s == mod)
                name << " (" << MVESchemaText(module->name) << ")";
            // The slot and section headers are ticked along with the current destination, marking
            // the path to it through the closed menus.
            auto item = MVEPopupMenuMakeItem(0, name, {}, {}, MVEPopupMenuItem::noColour, currentModule == v);
            item.subMenu = std::make_unique<juce::PopupMenu>(std::move(slotMenu));
            sectionMenu.addItem(std::move(item));
        }
        if (sectionMenu.getNumItems() == 0)
            continue;
        auto item = MVEPopupMenuMakeItem(0, MVESchemaText(section.name), {}, {}, MVEPopupMenuItem::noColour,
                                         currentCoords != nullptr && currentCoords->section == s);
        item.subMenu = std::make_unique<juce::PopupMenu>(std::move(sectionMenu));
        menu.addItem(std::move(item));
    }
    return menu;
}

namespace {

juce::String mappingName(uint8_t slot)
{
    // Slots count from 0 and the labels from 1, so slot 0 reads "Mapping 1".
    return "Mapping " + juce::String(slot + 1);
}

} // namespace

juce::PopupMenu MVEPopupMenuForMappingsToParam(synth_metapatch_param_coords_t param, synth_patch_t& patch,
                                               unsigned int base)
{
    juce::PopupMenu menu;
    const auto list = synth_metapatch_mappings_reaching(patch.modules, param);
    // Without an answer the menu stays empty, which a caller cannot tell apart from no mapping
    // reaching the parameter.
    if (!list.answered())
        return menu;
    for (uint8_t i = 0; i < list.count; ++i) {
        const uint8_t slot = list.slots[i];
        // The source is read back from the patch for the detail line. If the parameter or its
        // named value is not found, the mapping is still listed, without detail.
        const auto* source = synth_patch_param(patch.modules, { mappings, slot, synth_patch_mapping_source });
        const auto* value = source != nullptr ? synth_metapatch_type_value(&synth_metapatch_type_value_source, *source) : nullptr;
        menu.addItem(MVEPopupMenuMakeItem(int(base | slot), mappingName(slot), {}, value != nullptr ? MVESchemaText(value->name) : juce::String(),
                                          MVEPopupMenuItem::noColour, false));
    }
    return menu;
}

juce::PopupMenu MVEPopupMenuForMappingsImplyingValueSource(uint8_t source, synth_patch_t& patch, unsigned int base)
{
    juce::PopupMenu menu;
    if (source >= synth_metapatch_value_source_count)
        return menu;
    // There is room for all mapping slots, which is enough because a mapping is reported once even
    // if it uses the source twice.
    uint8_t slots[synth_patch_mapping_count];
    const uint8_t count = synth_patch_mappings_with_source_or_sidechain(patch.modules, source, slots);
    for (uint8_t i = 0; i < count; ++i) {
        const uint8_t slot = slots[i];
        const uint8_t module = synth_patch_slot(patch.modules, mappings, slot)[synth_patch_mapping_destination_module];
        // The destination byte comes from the patch, so it is checked before indexing the name
        // table; a value out of range leaves the detail blank.
        const auto detail = module < synth_metapatch_slot_count ? MVESchemaText(synth_metapatch.module_list_values[module].name)
                                                                : juce::String();
        menu.addItem(MVEPopupMenuMakeItem(int(base | slot), mappingName(slot), {}, detail, MVEPopupMenuItem::noColour, false));
    }
    return menu;
}

// The source is not part of the item ids, so the same source must be handed to
// MVEHandleValueSourceMenuResult with the result. The two bases used here keep the kinds of item
// apart when that function decodes it.
void MVEPopupMenuAddValueSourceItems(juce::PopupMenu& menu, uint8_t source, synth_patch_t& patch)
{
    if (source == synth_metapatch_value_source_none || source >= synth_metapatch_value_source_count)
        return;
    // A result equal to or above the slot count means no mapping slot is free.
    if (synth_metapatch_first_unassigned_mapping_slot(patch.modules) < synth_metapatch_mappings_slot_count) {
        auto destinations = MVEPopupMenuForDestinationParam(0xFF, 0xFF, patch, synth_menu_base_destination);
        if (destinations.getNumItems() > 0)
            menu.addSubMenu("Add mapping to...", std::move(destinations));
    }
    auto mappingsOfSource = MVEPopupMenuForMappingsImplyingValueSource(source, patch, synth_menu_base_mapping_of_source);
    if (mappingsOfSource.getNumItems() > 0)
        menu.addSubMenu("Go to...", std::move(mappingsOfSource));
}

// True means the result belonged to this menu, not that something changed: it is also returned
// when the source is out of range, no slot is free or the destination has gone.
bool MVEHandleValueSourceMenuResult(MVEEditor& editor, uint8_t source, int result)
{
    const auto item = synth_menu_item_decode(result);
    switch (item.kind) {
    case synth_menu_item_destination: {
        if (source == synth_metapatch_value_source_none || source >= synth_metapatch_value_source_count)
            return true;
        // The free slot and the destination are found again: the patch may have changed while
        // the menu was open.
        const auto& patch = editor.currentPatch();
        const uint8_t free = synth_metapatch_first_unassigned_mapping_slot(patch.modules);
        // The resolved destination serves only as a test; the new mapping stores the module value
        // and list position taken from the id.
        synth_metapatch_destination_t destination {};
        if (free < synth_metapatch_mappings_slot_count
            && synth_metapatch_resolve_destination(patch.modules, item.a, item.b, destination))
            MVEPushNewMapping(editor, free, source, item.a, item.b);
        return true;
    }
    case synth_menu_item_mapping_of_source:
        if (item.a < synth_metapatch_mappings_slot_count)
            editor.focusOnModule({ mappings, item.a });
        return true;
    default:
        return false;
    }
}

void MVEPushNewMapping(MVEEditor& editor, uint8_t slot, uint8_t source, uint8_t destinationModule,
                       uint8_t destinationParam)
{
    if (slot >= synth_patch_mapping_count)
        return;
    // The whole mapping is composed first and then split into one transaction per parameter, so
    // values left in the slot by an earlier mapping do not carry over into the new one.
    unsigned char mapping[synth_patch_mapping_param_count];
    synth_patch_compose_mapping(source, destinationModule, destinationParam, synth_patch_mapping_full_amount, mapping);
    synth_patch_transaction_t transactions[synth_patch_mapping_param_count];
    synth_patch_mapping_transactions(slot, mapping, transactions);
    synth_patch_push_as_one_step(editor, transactions, std::size(transactions));
}
