/*
 * Paints a box with a cross whose colours follow the on, armed, hovered and pressed state kept by
 * the toggle base class. The cross is drawn in both states and merely fades towards the background
 * when off.
 */
#include "views/param_checkbox.h"

#include "look/colour_ids.h"

#include <algorithm>

void MVEParamCheckbox::paint(juce::Graphics& g)
{
    const auto background = findColour(backgroundColourId);
    const auto control = findColour(patchControlColourId);
    const auto highlight = findColour(patchControlHighlightColourId);
    g.fillAll(background);

    const auto r = getLocalBounds().toFloat().reduced(2.0f);
    // A 40 by 36 control leaves 36 by 32 after the inset, so the box is 24 wide and the cross 12.
    const float s = std::min(r.getWidth(), r.getHeight()) - 8.0f;
    if (s <= 0.0f)
        return;
    const auto box = r.withSizeKeepingCentre(s, s);
    const bool armed = isArmed();
    if (armed) {
        g.setColour(highlight.interpolatedWith(background, 0.87f));
        g.fillRoundedRectangle(box, 2.0f);
    }
    g.setColour(isHovered() ? highlight : control.interpolatedWith(background, 0.67f));
    g.drawRoundedRectangle(box, 2.0f, 2.0f);

    juce::Colour crossColour = control;
    if (!on && !armed)
        crossColour = highlight.interpolatedWith(background, isHovered() || pressed ? 0.67f : 0.87f);
    const auto square = r.withSizeKeepingCentre(s - 12.0f, s - 12.0f);
    // The path is a member reused by each paint; uncleared, it would gather segments.
    cross.clear();
    cross.startNewSubPath(square.getTopLeft());
    cross.lineTo(square.getBottomRight());
    cross.startNewSubPath(square.getTopRight());
    cross.lineTo(square.getBottomLeft());
    g.setColour(crossColour);
    g.strokePath(cross, juce::PathStrokeType(2.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
