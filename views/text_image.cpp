/*
 * Keeps one rendered line of text as an image and copies it on later paints. A draw ends early
 * when nothing would show, bypasses the image in a scaled context, and otherwise renders again
 * only when an argument differs from those recorded at the last rendering.
 */
#include "views/text_image.h"

#include <cmath>

namespace {

// Room around the text's area for glyphs that reach past it (accents, descenders, overhangs).
constexpr int margin = 4;

} // namespace

bool MVETextImage::matches(const juce::String& text, const juce::Font& font, juce::Colour colour,
                           juce::Rectangle<float> area, juce::Justification justification, bool useEllipses) const
{
    // A cleared image is invalid and so never matches; the font and the string are compared last.
    return image.isValid() && colour == drawnColour && area == drawnArea && justification == drawnJustification
           && useEllipses == drawnWithEllipses && font == drawnFont && text == drawnText;
}

void MVETextImage::draw(juce::Graphics& g, const juce::String& text, const juce::Font& font, juce::Colour colour,
                        juce::Rectangle<float> area, juce::Justification justification, bool useEllipses)
{
    if (text.isEmpty() || !g.clipRegionIntersects(area.getSmallestIntegerContainer()))
        return;
    if (g.getInternalContext().getPhysicalPixelScaleFactor() != 1.0f) {
        g.setColour(colour);
        g.setFont(font);
        g.drawText(text, area, justification, useEllipses);
        return;
    }
    if (!matches(text, font, colour, area, justification, useEllipses)) {
        // Rounds outwards to whole pixels: an area from x 10.3 to 50.6 gives origin 6, right edge
        // 55 and width 49.
        origin = { static_cast<int>(std::floor(area.getX())) - margin, static_cast<int>(std::floor(area.getY())) - margin };
        const int width = static_cast<int>(std::ceil(area.getRight())) + margin - origin.x;
        const int height = static_cast<int>(std::ceil(area.getBottom())) + margin - origin.y;
        // An image of the same size is reused, but must be wiped or the old glyphs would show
        // through.
        if (!image.isValid() || image.getWidth() != width || image.getHeight() != height)
            image = juce::Image(juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
        else
            image.clear(image.getBounds());
        juce::Graphics ig(image);
        ig.setColour(colour);
        ig.setFont(font);
        // Only whole pixels are subtracted: 10.3 becomes 4.3 and keeps its fraction.
        ig.drawText(text, area - origin.toFloat(), justification, useEllipses);
        drawnText = text;
        drawnFont = font;
        drawnColour = colour;
        drawnArea = area;
        drawnJustification = justification;
        drawnWithEllipses = useEllipses;
    }
    // The image holds the colour already: copied at full opacity.
    g.setOpacity(1.0f);
    g.drawImageAt(image, origin.x, origin.y);
}
