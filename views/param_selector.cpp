#include "views/param_selector.h"

#include "link/core/snapshot.h"
#include "look/colour_ids.h"
#include "look/contrast.h"
#include "schema/metapatch.h"
#include "schema/sources.h"
#include "views/shared.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t triggerFade = 500; // milliseconds a trigger's flash takes to fade
constexpr uint8_t lastLevelSource = 46;
constexpr uint8_t lastGateSource = 10;
constexpr uint8_t triggerSourceCount = 26;
constexpr uint8_t lastModulatorSource = 27;

uint8_t sourcesOf(const synth_metapatch_param_t& param)
{
    if (param.type == nullptr)
        return MVEParamSelector::noSource;
    switch (param.type->role) {
    case synth_metapatch_role_value_source:
        return MVEParamSelector::valueSource;
    case synth_metapatch_role_gate_source:
        return MVEParamSelector::gateSource;
    case synth_metapatch_role_trigger_source:
        return MVEParamSelector::triggerSource;
    default:
        return MVEParamSelector::noSource;
    }
}

// How far the outline moves toward the dark colour for a lit amount.
float shownAmount(float amount)
{
    return std::clamp(amount, 0.0f, 1.0f);
}

} // namespace

MVEParamSelector::MVEParamSelector(MVEEditor& e, synth_metapatch_param_coords_t c, const synth_metapatch_param_t& p)
    : MVEParamMenuBox(e, c, p),
      moduleType(p.type != nullptr && p.type->role == synth_metapatch_role_module_type),
      sources(sourcesOf(p)),
      longNames(sources == valueSource && c.section == mappings)
{
    // A selector showing live activity repaints too often for a buffer to pay off.
    setBufferedToImage(sources == noSource);
}

MVEParamSelector::~MVEParamSelector() = default;

void MVEParamSelector::update(unsigned char v, int)
{
    value = v;
    updateValueText();
}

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

void MVEParamSelector::moduleFocusDidChange(bool f)
{
    focused = f;
    repaint();
}

float MVEParamSelector::activity(uint8_t kinds, int v, const synth_patch_snapshot_t& s, uint32_t now, float previous)
{
    if (v < 0)
        return previous;
    if ((kinds & valueSource) != 0 && v <= lastLevelSource)
        return s.source_levels[v];
    if ((kinds & gateSource) != 0 && v <= lastGateSource)
        return s.gates[v] ? 1.0f : 0.0f;
    if ((kinds & triggerSource) != 0 && v < triggerSourceCount) {
        const uint32_t elapsed = now - s.trigger_times[v];
        if (elapsed == 0 || elapsed >= triggerFade)
            return 0.0f;
        return 1.0f - float(elapsed) / float(triggerFade);
    }
    return previous;
}

void MVEParamSelector::updateFeedbackWithSnapshot(const synth_patch_snapshot_t& snapshot)
{
    if (sources == noSource)
        return;
    const float a = activity(sources, value, snapshot, juce::Time::getApproximateMillisecondCounter(), amount);
    if (a == amount)
        return;
    // The outline shows the amount only between 0 and 1: a change outside that repaints nothing.
    const bool visible = !lit || shownAmount(a) != shownAmount(amount);
    lit = true;
    amount = a;
    if (visible)
        requestRepaint();
}

void MVEParamSelector::clearFeedback()
{
    if (!lit)
        return;
    lit = false;
    requestRepaint();
}

std::optional<synth_metapatch_module_coords_t> MVEParamSelector::sourceModule() const
{
    if (sources != valueSource || !valid)
        return std::nullopt;
    if (value >= synth_metapatch_value_source_mod1 && value <= lastModulatorSource)
        return synth_metapatch_module_coords_t { mod, uint8_t(value - synth_metapatch_value_source_mod1) };
    if (value >= synth_metapatch_value_source_macro1 && value <= synth_metapatch_value_source_macro14)
        return synth_metapatch_module_coords_t { general, synth_metapatch_general_slot_macros };
    return std::nullopt;
}

juce::PopupMenu MVEParamSelector::buildMenu()
{
    auto menu = MVEParamComponent::buildMenu();
    goToTarget = sourceModule();
    if (goToTarget) {
        const auto listValue = synth_metapatch_module_list_value(*goToTarget);
        menu.addItem(goToItemId, "Go to " + MVESchemaText(synth_metapatch.module_list_values[listValue].short_name));
    }
    return menu;
}

juce::PopupMenu MVEParamSelector::buildPressMenu()
{
    recordMenuGuard();
    if (param.type == nullptr)
        return {};
    const auto current = valid ? uint8_t(value) : uint8_t(255);
    return MVEPopupMenuFromOrdinalType(*param.type, current, editor.currentPatch(), synth_menu_base_ordinal, nullptr);
}

void MVEParamSelector::handleMenuResult(int result)
{
    // A choice counts only for the patch and module bytes the menu was made from.
    const bool current = menuChoiceCounts();
    const auto item = synth_menu_item_decode(result);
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

juce::Rectangle<int> MVEParamSelector::helpStrip() const
{
    const auto r = getLocalBounds().reduced(2);
    if (moduleType)
        return r.withBottom(r.getCentreY() + 8);
    return r.withSizeKeepingCentre(r.getWidth(), 16);
}

juce::Rectangle<int> MVEParamSelector::pressStrip() const
{
    const auto r = getLocalBounds().reduced(2);
    if (moduleType)
        return r.withHeight(16);
    return r.withSizeKeepingCentre(r.getWidth(), 18);
}

void MVEParamSelector::showValueHelp()
{
    const auto& named = param.type->ordinal_values[value];
    editor.showHelp(MVESchemaText(named.name), MVESchemaText(named.description));
}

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
    const auto background = findColour(backgroundColourId);
    const auto dark = findColour(patchDarkColourId);
    g.fillAll(background);
    const auto frame = boxFrameColour(pressed);

    const float fontSize = boxFontSize();
    const auto box = valueBox();
    const bool armed = pressed && hover;
    if (armed) {
        g.setColour(dark);
        g.fillRoundedRectangle(box, 2.0f);
        g.drawRoundedRectangle(box, 2.0f, 2.0f);
    } else {
        auto outline = frame;
        if (lit && !pressed && amount > 0.0f)
            outline = outline.interpolatedWith(dark, shownAmount(amount));
        g.setColour(outline);
        g.drawRoundedRectangle(box, 2.0f, 2.0f);
    }
    const auto armedText = findColour(patchDarkTextColourId);
    drawArrow(g, box, armed ? armedText : frame);

    const auto band = box.withSizeKeepingCentre(box.getWidth() + 2.0f, 16.0f).withTrimmedRight(7.0f).reduced(5.0f, 0.0f);
    auto textColour = armed ? armedText : findColour(textColourId);
    if (!valid)
        textColour = textColour.withMultipliedAlpha(0.25f);
    g.setColour(textColour);
    g.setFont(juce::Font(fontSize, juce::Font::bold).withExtraKerningFactor(-0.03f));
    g.drawText(text, band, juce::Justification::centredLeft, true);
}

void MVEParamSelector::paintModuleType(juce::Graphics& g)
{
    g.fillAll(findColour(backgroundColourId));
    const auto r = getLocalBounds().toFloat().reduced(2.0f);
    const auto bottom = r.getY() + 16.0f;
    const auto tab = juce::Rectangle<float>(r.getX() + 2.0f, -4.0f, r.getWidth() - 4.0f, bottom + 4.0f);
    const auto dark = findColour(patchDarkColourId);
    const auto light = findColour(patchLightColourId);
    auto colour = focused ? dark : light;
    // "None" (an empty slot) fades the tab halfway into the background, like the slot's title bar.
    const bool none = valid && value == 0;
    if (none)
        colour = colour.interpolatedWith(findColour(backgroundColourId), 0.5f);
    const bool armed = pressed && hover;
    if (armed)
        g.setGradientFill(juce::ColourGradient::vertical(colour, r.getY() - 2.0f, focused ? light : dark, r.getY() + 8.0f));
    else
        g.setColour(colour);
    g.fillRoundedRectangle(tab, 2.0f);

    auto ink = findColour(armed ? patchDarkTextColourId : patchLightTextColourId);
    if (none)
        ink = MVEReadableOn(ink, colour);
    const auto strip = juce::Rectangle<float>(tab.getX(), r.getY(), tab.getWidth(), 16.0f);
    drawArrow(g, strip, valid ? ink : ink.withMultipliedAlpha(0.25f));
    g.setColour(valid ? ink : ink.withMultipliedAlpha(0.25f));
    g.setFont(juce::Font(10.0f, juce::Font::bold).withExtraKerningFactor(-0.04f));
    g.drawFittedText(text, strip.reduced(3.0f, 0.0f).withTrimmedRight(9.0f).toNearestInt(),
                     juce::Justification::centredLeft, 1, 1.0f);
}
