#include "views/param_destination_selector.h"

#include "look/colour_ids.h"
#include "patch/transaction.h"
#include "schema/destinations.h"
#include "views/shared.h"

MVEParamDestinationSelector::MVEParamDestinationSelector(MVEEditor& e, synth_metapatch_param_coords_t c,
                                                         const synth_metapatch_param_t& p)
    : MVEParamComponent(e, c, p)
{
    setBufferedToImage(true);
}

void MVEParamDestinationSelector::update(unsigned char value, int index)
{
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

void MVEParamDestinationSelector::pushSetParamTransaction2(unsigned char value)
{
    auto next = coords;
    next.param = uint8_t(coords.param + 1);
    editor.pushTransaction(synth_patch_transaction_set_param(next, value));
}

juce::PopupMenu MVEParamDestinationSelector::buildMenu()
{
    openedPatchNumber = editor.currentPatchNumber();
    goToTarget.reset();
    juce::PopupMenu menu;
    if (destinationModule >= 0 && destinationModule < synth_metapatch_slot_count) {
        goToTarget = synth_metapatch_module_list_value_to_coords[destinationModule];
        menu.addItem(goToItemId,
                     "Go to " + MVESchemaText(synth_metapatch.module_list_values[destinationModule].short_name));
    }
    return menu;
}

juce::PopupMenu MVEParamDestinationSelector::buildDestinationMenu()
{
    openedPatchNumber = editor.currentPatchNumber();
    if (param.type == nullptr)
        return {};
    return MVEPopupMenuForDestinationParam(uint8_t(destinationModule), uint8_t(destinationParam),
                                           editor.currentPatch(), synth_menu_base_destination);
}

void MVEParamDestinationSelector::handleMenuResult(int result)
{
    // A choice counts only for the patch and slot the menu was made for.
    if (!isEnabled() || editor.currentPatchNumber() != openedPatchNumber || !recordIsLive()) {
        repaint();
        return;
    }
    const auto item = synth_menu_item_decode(result);
    if (item.kind == synth_menu_item_destination) {
        // Only destinations that exist now: a slot below 64 and a position in its list.
        synth_metapatch_destination_t d {};
        if (!synth_metapatch_resolve_destination(editor.currentPatch().modules, item.a, item.b, d)) {
            repaint();
            return;
        }
        const bool moduleChanged = item.a != destinationModule;
        const bool paramChanged = item.b != destinationParam;
        if (moduleChanged)
            pushSetParamTransaction(item.a);
        if (paramChanged) {
            if (moduleChanged)
                editor.setTransactionCoalescence(true);
            pushSetParamTransaction2(item.b);
            if (moduleChanged)
                editor.setTransactionCoalescence(false);
        }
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

void MVEParamDestinationSelector::updateHoverOnControl(juce::Point<int> p, bool force)
{
    const bool over = strip(16).contains(p);
    if (over == overStrip && !force)
        return;
    overStrip = over;
    if (!over && hover)
        showParamHelp();
    if (over && valid)
        editor.showHelp(combinedText, helpText);
}

void MVEParamDestinationSelector::mouseDown(const juce::MouseEvent& e)
{
    if (!acceptPress(e))
        return;
    pressed = true;
    repaint();
    auto menu = buildDestinationMenu();
    if (menu.getNumItems() == 0) {
        cancelGesture();
        return;
    }
    menuOpen = true;
    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent(this)
                             .withTargetScreenArea(localAreaToGlobal(strip(18)))
                             .withStandardItemHeight(16);
    menu.showMenuAsync(options, [safe = juce::Component::SafePointer<MVEParamDestinationSelector>(this)](int result) {
        if (safe == nullptr)
            return;
        safe->menuOpen = false;
        safe->pressed = false;
        safe->overStrip = false;
        safe->clearHover();
        safe->handleMenuResult(result);
        safe->repaint();
    });
}

void MVEParamDestinationSelector::mouseDrag(const juce::MouseEvent& e)
{
    if (pressed && !menuOpen && trackHoverWhilePressed(e))
        repaint();
}

void MVEParamDestinationSelector::mouseUp(const juce::MouseEvent&)
{
    if (menuOpen)
        return;
    cancelGesture();
}

void MVEParamDestinationSelector::mouseMove(const juce::MouseEvent& e)
{
    if (isEnabled())
        updateHoverOnControl(e.getPosition(), false);
}

void MVEParamDestinationSelector::mouseEnter(const juce::MouseEvent& e)
{
    MVEParamComponent::mouseEnter(e);
    if (isEnabled())
        updateHoverOnControl(e.getPosition(), true);
    repaint();
}

void MVEParamDestinationSelector::mouseExit(const juce::MouseEvent& e)
{
    MVEParamComponent::mouseExit(e);
    overStrip = false;
    repaint();
}

void MVEParamDestinationSelector::cancelGesture()
{
    pressed = false;
    repaint();
}

void MVEParamDestinationSelector::paint(juce::Graphics& g)
{
    const auto background = findColour(backgroundColourId);
    const auto dark = findColour(patchDarkColourId);
    const auto armedText = findColour(patchDarkTextColourId);
    g.fillAll(background);
    const auto frame = boxFrameColour(pressed);
    const float fontSize = getHeight() > 36 ? float(getHeight()) / 3.0f : 11.0f;
    const auto r = getLocalBounds().toFloat().reduced(2.0f);
    const auto box = r.withSizeKeepingCentre(r.getWidth() - 2.0f, fontSize + 5.0f);
    const bool armed = pressed && hover;
    if (armed) {
        g.setColour(dark);
        g.fillRoundedRectangle(box, 2.0f);
    }
    g.setColour(armed ? dark : frame);
    g.drawRoundedRectangle(box, 2.0f, 2.0f);
    const float right = box.getRight(), y = box.getCentreY();
    arrow.clear();
    arrow.addTriangle(right - 9.0f, y - 2.0f, right - 3.0f, y - 2.0f, right - 6.0f, y + 2.0f);
    g.setColour(armed ? armedText : frame);
    g.fillPath(arrow);

    const float alpha = valid ? 1.0f : 0.25f;
    const auto band = r.withSizeKeepingCentre(r.getWidth(), 16.0f).withTrimmedRight(7.0f);
    const auto bold = juce::Font(fontSize, juce::Font::bold).withExtraKerningFactor(-0.03f);
    g.setFont(bold);
    g.setColour((armed ? armedText : findColour(patchControlColourId)).withMultipliedAlpha(alpha));
    g.drawText(moduleText, band.reduced(5.0f, 0.0f), juce::Justification::centredLeft, true);
    const float used = bold.getStringWidthFloat(moduleText) + 2.0f;
    g.setFont(juce::Font(fontSize, juce::Font::plain).withExtraKerningFactor(-0.03f));
    g.setColour((armed ? armedText : findColour(textColourId)).withMultipliedAlpha(alpha));
    g.drawText(paramText, band.withTrimmedLeft(used).reduced(5.0f, 0.0f), juce::Justification::centredLeft, true);
}
