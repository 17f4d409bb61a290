/*
 * Draws the Library panel's filters and turns clicks into state for the next search. The colour
 * row keeps its choice as a 9-bit mask: a click flips one bit, repaints and then calls onChange,
 * while a mask set from code changes without that call. The toggle leaves its state to
 * juce::Button and paints it as a filled or plain box.
 */
#include "views/library_filters.h"

#include "look/colour_ids.h"
#include "views/layout.h"

#include <cmath>

namespace {

constexpr float cornerSize = 3.0f;
constexpr float fadedAlpha = 0.3f;
constexpr float ringGap = 2.0f; // between a swatch that is on and its ring
constexpr float toggleStarSize = 14.0f;
constexpr int starPoints = 5;

} // namespace

const juce::Path& MVELibraryStarPath()
{
    static const juce::Path star = [] {
        juce::Path p;
        for (int i = 0; i < 2 * starPoints; ++i) {
            // Even points are the tips and odd ones the notches, 36 degrees apart, starting
            // straight up. Point 0 lands at (0.5, 0.02), point 5 at (0.5, 0.72).
            const float radius = (i % 2 == 0) ? 0.5f : 0.2f;
            const float angle = juce::MathConstants<float>::pi * static_cast<float>(i) / starPoints;
            const juce::Point<float> point(0.5f + radius * std::sin(angle), 0.52f - radius * std::cos(angle));
            if (i == 0)
                p.startNewSubPath(point);
            else
                p.lineTo(point);
        }
        p.closeSubPath();
        return p;
    }();
    return star;
}

MVELibraryColourFilter::MVELibraryColourFilter()
{
    setTitle("Colours");
    setDescription("Shows only the sounds of the colours turned on; all while none is");
}

void MVELibraryColourFilter::setSelection(uint16_t bits)
{
    // Bits above the ninth have no swatch: 0xFFFF is kept as 0x1FF.
    bits &= 0x1FF;
    if (bits == selection)
        return;
    selection = bits;
    repaint();
}

// Multiplying before dividing spreads the remainder, so neighbouring cells share an edge and the
// last one ends at the full width: at width 100 the first is 0 to 11, the last 88 to 100.
juce::Rectangle<int> MVELibraryColourFilter::swatchBounds(int colour) const
{
    // Nine equal cells across the width, each swatch centred in its own.
    const int x0 = colour * getWidth() / colourCount, x1 = (colour + 1) * getWidth() / colourCount;
    const int size = MVELayout::librarySwatchSize;
    return { (x0 + x1 - size) / 2, (getHeight() - size) / 2, size, size };
}

void MVELibraryColourFilter::paint(juce::Graphics& g)
{
    for (int c = 0; c < colourCount; ++c) {
        const bool on = (selection >> c) & 1;
        const float alpha = selection != 0 && !on ? fadedAlpha : 1.0f;
        const auto tint = static_cast<uint32_t>(MVEColourSchemeColorForPatchColor[c]);
        const auto box = swatchBounds(c).toFloat();
        g.setColour(MVELookAndFeelGetColorLight(tint).withMultipliedAlpha(alpha));
        g.fillRoundedRectangle(box, cornerSize);
        g.setColour(MVELookAndFeelGetColorDark(tint).withMultipliedAlpha(alpha));
        g.drawRoundedRectangle(box, cornerSize, 1.0f);
        if (on) {
            g.setColour(findColour(::textColourId));
            g.drawRoundedRectangle(box.expanded(ringGap), cornerSize + ringGap, 1.5f);
        }
    }
}

void MVELibraryColourFilter::mouseDown(const juce::MouseEvent& e)
{
    if (!isEnabled())
        return;
    for (int c = 0; c < colourCount; ++c) {
        // The same cells as in swatchBounds, at full height, so a click between two swatches still
        // counts.
        const int x0 = c * getWidth() / colourCount, x1 = (c + 1) * getWidth() / colourCount;
        if (e.x >= x0 && e.x < x1) {
            // Stored before onChange runs, because the panel's search reads the mask back. With
            // colours 0 and 2 on (5), a click on colour 2 leaves 1.
            setSelection(static_cast<uint16_t>(selection ^ (1u << c)));
            if (onChange)
                onChange();
            return;
        }
    }
}

MVELibraryFilterToggle::MVELibraryFilterToggle(const juce::String& text, const juce::String& tooltip, bool star)
    : juce::Button(text), drawsStar(star)
{
    setTooltip(tooltip);
    setDescription(tooltip);
    setClickingTogglesState(true);
    // Focus stays in the search field or the list, so typing and the arrow keys go on working
    // there after a click.
    setWantsKeyboardFocus(false);
    setMouseClickGrabsKeyboardFocus(false);
    setTitle(text);
}

void MVELibraryFilterToggle::paintButton(juce::Graphics& g, bool highlighted, bool down)
{
    const bool on = getToggleState();
    const auto box = getLocalBounds().toFloat().reduced(1.0f);
    auto fill = on ? findColour(patchLightColourId) : findColour(::backgroundColourId);
    if (down)
        fill = fill.contrasting(0.2f);
    else if (highlighted)
        fill = fill.contrasting(0.05f);
    g.setColour(fill.withMultipliedAlpha(isEnabled() ? 1.0f : 0.5f));
    g.fillRoundedRectangle(box, cornerSize);
    g.setColour(findColour(on ? patchDarkColourId : lineColourId));
    g.drawRoundedRectangle(box, cornerSize, 1.0f);
    g.setColour(findColour(on ? patchLightTextColourId : ::textColourId).withMultipliedAlpha(isEnabled() ? 1.0f : 0.5f));
    if (drawsStar) {
        const auto star = box.withSizeKeepingCentre(toggleStarSize, toggleStarSize);
        // Scaled first, then moved: the other order would scale the position too. The outline is
        // stroked after this transform, so it stays 1.2 thick.
        const auto place = juce::AffineTransform::scale(star.getWidth(), star.getHeight()).translated(star.getX(), star.getY());
        if (on)
            g.fillPath(MVELibraryStarPath(), place);
        else
            g.strokePath(MVELibraryStarPath(), juce::PathStrokeType(1.2f), place);
        return;
    }
    g.setFont(font);
    g.drawText(getButtonText(), getLocalBounds().reduced(3, 0), juce::Justification::centred, true);
}
