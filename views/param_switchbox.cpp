/*
 * Draws a two-valued parameter as a box around the text of its current value, on top of the press
 * handling of MVEParamToggle. measureValueTexts prepares the font, both texts and their widths,
 * and paint sizes the box from them. Hover tracking swaps the help between the parameter and the
 * shown value as the mouse enters or leaves the control strip.
 */
#include "views/param_switchbox.h"

#include "look/colour_ids.h"

MVEParamSwitchbox::MVEParamSwitchbox(MVEEditor& e, synth_metapatch_param_coords_t c, const synth_metapatch_param_t& p)
    : MVEParamToggle(e, c, p)
{
    // Buffered, so a change of state shows only after a repaint().
    setBufferedToImage(true);
    measureValueTexts();
}

void MVEParamSwitchbox::measureValueTexts()
{
    // Depends on the height at the time of the call: 60 pixels give a font size of 22, and 36 or
    // less give 11. The font must be made before the widths are measured with it.
    fontSize = getHeight() > 36 ? static_cast<float>(getHeight()) * 1.1f / 3.0f : 11.0f;
    font = juce::Font(fontSize, juce::Font::bold).withExtraKerningFactor(-0.03f);
    const auto* type = param.type;
    if (type != nullptr && type->ordinal_value_count >= 2) {
        text1 = MVESchemaText(type->ordinal_values[1].short_name);
        text0 = MVESchemaText(type->ordinal_values[0].short_name);
        width1 = font.getStringWidthFloat(text1);
        width0 = font.getStringWidthFloat(text0);
    }
}

// Uses shownValue() as paint does, so both name the same text.
const juce::String& MVEParamSwitchbox::getShownText() const
{
    return shownValue() ? text1 : text0;
}

// Spans the control's width less 2 pixels a side, so it does not change with the length of the
// text.
juce::Rectangle<int> MVEParamSwitchbox::controlStrip() const
{
    const auto reduced = getLocalBounds().reduced(2);
    return reduced.withSizeKeepingCentre(reduced.getWidth(), 16);
}

// `force` refreshes the help even if the mouse has not crossed the strip's edge, as when the value
// flips under it.
void MVEParamSwitchbox::updateHoverOnControl(juce::Point<int> position, bool force)
{
    const bool over = controlStrip().contains(position);
    if (over == overControl && !force)
        return;
    overControl = over;
    if (!over) {
        if (isHovered())
            showParamHelp();
    } else if (param.type != nullptr && param.type->ordinal_value_count >= 2) {
        const auto& shown = param.type->ordinal_values[on ? 1 : 0];
        editor.showHelp(MVESchemaText(shown.name), MVESchemaText(shown.description));
    }
}

void MVEParamSwitchbox::paint(juce::Graphics& g)
{
    const auto background = findColour(backgroundColourId);
    const auto frame = boxFrameColour(pressed);
    g.fillAll(background);

    const bool shown = shownValue();
    const bool armed = isArmed();
    const float w = shown ? width1 : width0;
    const auto reduced = getLocalBounds().toFloat().reduced(2.0f);
    // Fits the shown text: a width of 30 at font size 11 makes a box of 38 by 16, so the box can
    // change width with the value.
    const auto box = reduced.withSizeKeepingCentre(w + 8.0f, fontSize + 5.0f);
    if (armed) {
        g.setColour(findColour(patchDarkColourId));
        g.fillRoundedRectangle(box, 2.0f);
    }
    g.setColour(frame);
    g.drawRoundedRectangle(box, 2.0f, 2.0f);

    g.setFont(font);
    g.setColour(findColour(armed ? patchDarkTextColourId : textColourId));
    g.drawFittedText(shown ? text1 : text0, reduced.withSizeKeepingCentre(w + 6.0f, 16.0f).toNearestInt(),
                     juce::Justification::centred, 1);
}

void MVEParamSwitchbox::lookAndFeelChanged()
{
    measureValueTexts();
    repaint();
}

void MVEParamSwitchbox::mouseMove(const juce::MouseEvent& e)
{
    if (isEnabled())
        updateHoverOnControl(e.getPosition(), false);
}

void MVEParamSwitchbox::hoverBegan(const juce::MouseEvent& e)
{
    MVEParamToggle::hoverBegan(e);
    // Forced, because a hover that begins off the strip matches overControl's resting state and
    // would be skipped.
    updateHoverOnControl(e.getPosition(), true);
}

void MVEParamSwitchbox::hoverEnded()
{
    MVEParamToggle::hoverEnded();
    overControl = false;
}

void MVEParamSwitchbox::mouseUp(const juce::MouseEvent& e)
{
    // The base goes first, so the help below is chosen from the state the release leaves behind.
    MVEParamToggle::mouseUp(e);
    if (isEnabled())
        updateHoverOnControl(e.getPosition(), true);
}
