/*
 * Shows and edits a mapping's destination, held as two neighbouring patch bytes. Incoming bytes
 * reach update(), which stores them and has updateValueTexts() resolve the pair against the
 * current patch into the texts that paint() draws. A press opens the menu from buildPressMenu(),
 * the context menu comes from buildMenu(), and handleMenuResult() takes the results of both. Both
 * builders call recordMenuGuard() first, and handleMenuResult() asks menuChoiceCounts() before it
 * acts. An edit is pushed as a transaction and then read back, so the texts follow the patch and
 * not the choice.
 */
#include "views/param_destination_selector.h"

#include "look/colour_ids.h"
#include "patch/edit_step.h"
#include "patch/transaction.h"
#include "schema/destinations.h"
#include "views/value_menus.h"

MVEParamDestinationSelector::MVEParamDestinationSelector(MVEEditor& e, synth_metapatch_param_coords_t c,
                                                         const synth_metapatch_param_t& p)
    : MVEParamMenuBox(e, c, p)
{
    setBufferedToImage(true);
}

void MVEParamDestinationSelector::update(unsigned char value, int index)
{
    // The two bytes arrive in separate calls, so between them the pair can mix a new module with
    // an old position. Such a pair may fail to resolve, which fades the old texts until the second
    // byte arrives.
    if (index == coords.param)
        destinationModule = value;
    else if (index == coords.param + 1)
        destinationParam = value;
    updateValueTexts();
}

void MVEParamDestinationSelector::updateValueTexts()
{
    // A module byte of 64 or more (raw from the synthesizer) names no slot: the old texts stay, faint.
    synth_metapatch_destination_t d {};
    // The range test comes before the casts, because a value such as 256 would wrap to 0 in
    // uint8_t and name another module.
    if (destinationModule < 0 || destinationModule > 255 || destinationParam < 0 || destinationParam > 255
        || !synth_metapatch_resolve_destination(editor.currentPatch().modules, uint8_t(destinationModule),
                                                uint8_t(destinationParam), d)) {
        valid = false;
        repaint();
        return;
    }
    if (d.param != nullptr) {
        paramText = MVESchemaText(d.param->name);
        helpText = MVESchemaText(d.param->description);
    } else if (d.additional != nullptr) {
        paramText = MVESchemaText(d.additional->name);
        helpText = MVESchemaText(d.additional->description);
    } else {
        valid = false;
        repaint();
        return;
    }
    moduleText = MVESchemaText(synth_metapatch.module_list_values[d.module_list_value].name);
    combinedText = moduleText + " > " + paramText;
    valid = true;
    repaint();
}

juce::PopupMenu MVEParamDestinationSelector::buildMenu()
{
    recordMenuGuard();
    // Cleared first, so that a target from an earlier menu is not kept when the module byte now
    // names no slot, as with the initial 255. The menu is then empty.
    goToTarget.reset();
    juce::PopupMenu menu;
    if (destinationModule >= 0 && destinationModule < synth_metapatch_slot_count) {
        goToTarget = synth_metapatch_module_list_value_to_coords[destinationModule];
        menu.addItem(goToItemId,
                     "Go to " + MVESchemaText(synth_metapatch.module_list_values[destinationModule].short_name));
    }
    return menu;
}

juce::PopupMenu MVEParamDestinationSelector::buildPressMenu()
{
    recordMenuGuard();
    if (param.type == nullptr)
        return {};
    return MVEPopupMenuForDestinationParam(uint8_t(destinationModule), uint8_t(destinationParam),
                                           editor.currentPatch(), synth_menu_base_destination);
}

void MVEParamDestinationSelector::handleMenuResult(int result)
{
    // A choice counts only for the patch and module bytes the menu was made from.
    if (!menuChoiceCounts()) {
        repaint();
        return;
    }
    // For example, 0x10305 stands for module 3 and position 5. The result goToItemId is no
    // destination item and falls through to the last test.
    const auto item = synth_menu_item_decode(result);
    if (item.kind == synth_menu_item_destination) {
        // Only destinations that exist now: a slot below 64 and a position in its list.
        synth_metapatch_destination_t d {};
        if (!synth_metapatch_resolve_destination(editor.currentPatch().modules, item.a, item.b, d)) {
            repaint();
            return;
        }
        // The module byte, when choosing it changes the patch, and the position byte, as one step.
        synth_patch_transaction_t edits[2];
        size_t count = 0;
        const auto moduleEdit = synth_patch_transaction_set_param(coords, item.a);
        // With module 3 and position 5 shown, choosing 3 and 7 pushes the position alone, while
        // choosing 4 and 7 can push both bytes.
        if (item.a != destinationModule && synth_patch_transaction_would_change(editor.currentPatch().modules, moduleEdit))
            edits[count++] = moduleEdit;
        if (item.b != destinationParam)
            edits[count++] = synth_patch_transaction_set_param({ coords.section, coords.module, uint8_t(coords.param + 1) }, item.b);
        synth_patch_push_as_one_step(editor, edits, count);
        // Shows what the patch holds, in case a push was dropped.
        const unsigned char* bytes = synth_patch_param(editor.currentPatch().modules, coords);
        if (bytes != nullptr) {
            destinationModule = bytes[0];
            destinationParam = bytes[1];
        }
        updateValueTexts();
        return;
    }
    if (result == goToItemId && goToTarget)
        editor.focusOnModule(*goToTarget);
}

juce::Rectangle<int> MVEParamDestinationSelector::strip(int height) const
{
    const auto r = getLocalBounds().reduced(2);
    return r.withSizeKeepingCentre(r.getWidth(), height);
}

void MVEParamDestinationSelector::paint(juce::Graphics& g)
{
    const bool armed = paintValueBox(g, boxFrameColour(pressed));
    const auto armedText = findColour(patchDarkTextColourId);
    const float fontSize = boxFontSize();
    const auto box = valueBox();

    const float alpha = valid ? 1.0f : 0.25f;
    const auto band = box.withSizeKeepingCentre(box.getWidth() + 2.0f, 16.0f).withTrimmedRight(7.0f);
    const auto bold = juce::Font(fontSize, juce::Font::bold).withExtraKerningFactor(-0.03f);
    g.setFont(bold);
    g.setColour((armed ? armedText : findColour(patchControlColourId)).withMultipliedAlpha(alpha));
    g.drawText(moduleText, band.reduced(5.0f, 0.0f), juce::Justification::centredLeft, true);
    // Measured in the bold font that drew the module name. Both texts are inset by 5, so a name 40
    // wide ends at 45 and the parameter name starts at 47.
    const float used = bold.getStringWidthFloat(moduleText) + 2.0f;
    g.setFont(juce::Font(fontSize, juce::Font::plain).withExtraKerningFactor(-0.03f));
    g.setColour((armed ? armedText : findColour(textColourId)).withMultipliedAlpha(alpha));
    g.drawText(paramText, band.withTrimmedLeft(used).reduced(5.0f, 0.0f), juce::Justification::centredLeft, true);
}
