/*
 * Shows one named value of a parameter type and lets the user choose another. update() stores the
 * raw value and derives the text and the `valid` flag from it; painting, help and menus rely on
 * that flag. A choice travels from buildPressMenu through the base class to handleMenuResult,
 * which pushes it and then resyncs with the patch. Feedback snapshots take a separate path: they
 * change only `lit` and `amount`, which tint the outline.
 */
#include "views/param_selector.h"

#include "link/core/snapshot_activity.h"
#include "look/colour_ids.h"
#include "look/contrast.h"
#include "schema/metapatch.h"
#include "schema/module_sources.h"
#include "views/value_menus.h"

#include <algorithm>
#include <cmath>

namespace {

// How far the outline moves toward the dark colour for a lit amount.
float shownAmount(float amount)
{
    // Amounts beyond an end look alike: 1.2 and 1.6 both give 1, so going from one to the other
    // needs no repaint.
    return std::clamp(amount, 0.0f, 1.0f);
}

} // namespace

// longNames reads `sources`, and members are initialised in the order of their declaration, so
// `sources` must stay declared before longNames.
MVEParamSelector::MVEParamSelector(MVEEditor& e, synth_metapatch_param_coords_t c, const synth_metapatch_param_t& p)
    : MVEParamMenuBox(e, c, p),
      moduleType(p.type != nullptr && p.type->role == synth_metapatch_role_module_type),
      sources(synth_patch_activity_kind_of(p.type)),
      longNames(sources == synth_patch_activity_value && c.section == mappings)
{
    // A selector showing live activity repaints too often for a buffer to pay off.
    setBufferedToImage(sources == synth_patch_activity_none);
}

MVEParamSelector::~MVEParamSelector() = default;

void MVEParamSelector::update(unsigned char v, int)
{
    value = v;
    updateValueText();
}

// Sets text and `valid` together. A missing type clears the text; a value at or past
// ordinal_value_count only clears `valid`. With 5 named values, 4 is the last valid one.
void MVEParamSelector::updateValueText()
{
    const auto* type = param.type;
    if (type == nullptr) {
        text.clear();
        valid = false;
        requestRepaint();
        return;
    }
    valid = value >= 0 && size_t(value) < type->ordinal_value_count;
    if (!valid) {
        // The old text stays, drawn faint.
        requestRepaint();
        return;
    }
    const auto& named = type->ordinal_values[value];
    text = MVESchemaText(longNames ? named.name : named.short_name);
    requestRepaint();
}

// Only paintModuleType reads `focused`, to choose between the dark and the light tab.
void MVEParamSelector::moduleFocusDidChange(bool f)
{
    focused = f;
    repaint();
}

void MVEParamSelector::updateFeedbackWithSnapshot(const synth_patch_snapshot_t& snapshot)
{
    if (sources == synth_patch_activity_none)
        return;
    // The last amount goes in with the clock and the snapshot, and the result replaces it below.
    const float a = synth_patch_snapshot_activity(sources, value, snapshot, juce::Time::getApproximateMillisecondCounter(), amount);
    if (a == amount)
        return;
    // The outline shows the amount only between 0 and 1: a change outside that repaints nothing.
    const bool visible = !lit || shownAmount(a) != shownAmount(amount);
    lit = true;
    amount = a;
    if (visible)
        requestRepaint();
}

// paint ignores `amount` while `lit` is false, so dropping the flag is enough to restore the plain
// outline.
void MVEParamSelector::clearFeedback()
{
    if (!lit)
        return;
    lit = false;
    requestRepaint();
}

// The lookup comes last in the condition: it needs a valid value, and `module` is returned only
// after the lookup has succeeded.
std::optional<synth_metapatch_module_coords_t> MVEParamSelector::sourceModule() const
{
    synth_metapatch_module_coords_t module {};
    if (sources != synth_patch_activity_value || !valid || !synth_metapatch_module_of_value_source(uint8_t(value), module))
        return std::nullopt;
    return module;
}

juce::PopupMenu MVEParamSelector::buildMenu()
{
    auto menu = MVEParamComponent::buildMenu();
    // Kept until the result arrives, so the jump goes to the module named in the item. Assigning
    // it on each build also drops the target of an earlier menu.
    goToTarget = sourceModule();
    if (goToTarget) {
        const auto listValue = synth_metapatch_module_list_value(*goToTarget);
        menu.addItem(goToItemId, "Go to " + MVESchemaText(synth_metapatch.module_list_values[listValue].short_name));
    }
    return menu;
}

juce::PopupMenu MVEParamSelector::buildPressMenu()
{
    // Pairs with menuChoiceCounts() in handleMenuResult and must run each time the menu is built,
    // or a choice would be checked against an older state.
    recordMenuGuard();
    if (param.type == nullptr)
        return {};
    // An invalid value is passed as 255, not as the out-of-range number itself.
    const auto current = valid ? uint8_t(value) : uint8_t(255);
    return MVEPopupMenuFromOrdinalType(*param.type, current, editor.currentPatch(), synth_menu_base_ordinal, nullptr);
}

void MVEParamSelector::handleMenuResult(int result)
{
    // A choice counts only for the patch and module bytes the menu was made from.
    const bool current = menuChoiceCounts();
    const auto item = synth_menu_item_decode(result);
    // Value choices are sorted out first, then "Go to"; what remains belongs to the base class.
    // Picking the value already shown pushes nothing, but still resyncs.
    if (item.kind == synth_menu_item_ordinal) {
        if (current && param.type != nullptr && item.a < param.type->ordinal_value_count && item.a != value)
            pushSetParamTransaction(item.a);
        // Shows what the patch holds: a push dropped while not ready leaves the old text.
        resyncWithPatch();
        requestRepaint();
        return;
    }
    if (result == goToItemId) {
        if (current && goToTarget)
            editor.focusOnModule(*goToTarget);
        return;
    }
    MVEParamComponent::handleMenuResult(result);
}

// For a control 40 pixels high the module-type tab answers from y 2 to 28, other selectors from 12
// to 28.
juce::Rectangle<int> MVEParamSelector::helpStrip() const
{
    const auto r = getLocalBounds().reduced(2);
    if (moduleType)
        return r.withBottom(r.getCentreY() + 8);
    return r.withSizeKeepingCentre(r.getWidth(), 16);
}

// At the same height of 40 this gives y 2 to 18 for the tab and 11 to 29 for other selectors.
juce::Rectangle<int> MVEParamSelector::pressStrip() const
{
    const auto r = getLocalBounds().reduced(2);
    if (moduleType)
        return r.withHeight(16);
    return r.withSizeKeepingCentre(r.getWidth(), 18);
}

// Indexes the table without a check: call it only while `valid` is true, which also implies that
// the type exists.
void MVEParamSelector::showValueHelp()
{
    const auto& named = param.type->ordinal_values[value];
    editor.showHelp(MVESchemaText(named.name), MVESchemaText(named.description));
}

// Replaces the base's immediate repaint(), so press, hover and menu changes are deferred together
// with the activity.
void MVEParamSelector::requestRepaint()
{
    scheduleDeferredRepaint();
}

void MVEParamSelector::paint(juce::Graphics& g)
{
    if (moduleType) {
        paintModuleType(g);
        return;
    }
    // A lit source selector's outline moves toward the dark colour with its activity.
    auto outline = boxFrameColour(pressed);
    if (lit && !pressed && amount > 0.0f)
        outline = outline.interpolatedWith(findColour(patchDarkColourId), shownAmount(amount));
    const bool armed = paintValueBox(g, outline);
    const auto armedText = findColour(patchDarkTextColourId);
    const float fontSize = boxFontSize();
    const auto box = valueBox();

    // The text runs from 4 pixels inside the box's left edge to 11 before its right edge, clear of
    // the arrow, which starts 9 before it. A box 60 wide leaves 45 for text.
    const auto band = box.withSizeKeepingCentre(box.getWidth() + 2.0f, 16.0f).withTrimmedRight(7.0f).reduced(5.0f, 0.0f);
    auto textColour = armed ? armedText : findColour(textColourId);
    if (!valid)
        textColour = textColour.withMultipliedAlpha(0.25f);
    if (valueFont.getHeight() != fontSize)
        valueFont = juce::Font(fontSize, juce::Font::bold).withExtraKerningFactor(-0.03f);
    const auto& font = valueFont;
    // These selectors have no component buffer (see the constructor), so their text goes through
    // an image of its own; the others draw it directly.
    if (sources != synth_patch_activity_none) {
        valueTextImage.draw(g, text, font, textColour, band, juce::Justification::centredLeft, true);
        return;
    }
    g.setColour(textColour);
    g.setFont(font);
    g.drawText(text, band, juce::Justification::centredLeft, true);
}

void MVEParamSelector::paintModuleType(juce::Graphics& g)
{
    g.fillAll(findColour(backgroundColourId));
    const auto r = getLocalBounds().toFloat().reduced(2.0f);
    const auto bottom = r.getY() + 16.0f;
    // Starts 4 pixels above the control, so the rounded top corners are cut off and only the lower
    // ones show. Its height of 22 brings the bottom to y 18.
    const auto tab = juce::Rectangle<float>(r.getX() + 2.0f, -4.0f, r.getWidth() - 4.0f, bottom + 4.0f);
    const auto dark = findColour(patchDarkColourId);
    const auto light = findColour(patchLightColourId);
    auto colour = focused ? dark : light;
    // "None" (an empty slot) fades the tab halfway into the background, like the slot's title bar.
    const bool none = valid && value == 0;
    if (none)
        colour = colour.interpolatedWith(findColour(backgroundColourId), 0.5f);
    // While armed, the tab shades from its own colour at y 0 to the opposite one of the dark and
    // light pair at y 10.
    const bool armed = pressed && isHovered();
    if (armed)
        g.setGradientFill(juce::ColourGradient::vertical(colour, r.getY() - 2.0f, focused ? light : dark, r.getY() + 8.0f));
    else
        g.setColour(colour);
    g.fillRoundedRectangle(tab, 2.0f);

    // The empty slot's tab has a faded colour, so its ink is fitted to that colour and not to the
    // full one.
    auto ink = findColour(armed ? patchDarkTextColourId : patchLightTextColourId);
    if (none)
        ink = MVEReadableOn(ink, colour);
    const auto strip = juce::Rectangle<float>(tab.getX(), r.getY(), tab.getWidth(), 16.0f);
    drawArrow(g, strip, valid ? ink : ink.withMultipliedAlpha(0.25f));
    g.setColour(valid ? ink : ink.withMultipliedAlpha(0.25f));
    g.setFont(juce::Font(10.0f, juce::Font::bold).withExtraKerningFactor(-0.04f));
    // One line at scale 1.0: a long name is cut short, not squeezed. The trimmed right side keeps
    // it off the arrow.
    g.drawFittedText(text, strip.reduced(3.0f, 0.0f).withTrimmedRight(9.0f).toNearestInt(),
                     juce::Justification::centredLeft, 1, 1.0f);
}
