#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// One line of text drawn once into an image and then copied from it while the text, its font,
// colour and place stay the same. Drawing text glyph by glyph is the dearest part of painting the
// small controls that live feedback repaints many times a second; copying the image draws the same
// pixels (the glyphs keep their fractions of a pixel, as the image sits on whole pixels). A context
// that scales or turns what it draws gets the text drawn directly.
class MVETextImage {
public:
    // As `juce::Graphics::drawText(text, area, justification, useEllipses)` with `font` and
    // `colour`.
    void draw(juce::Graphics& g, const juce::String& text, const juce::Font& font, juce::Colour colour,
              juce::Rectangle<float> area, juce::Justification justification, bool useEllipses);

    // Forgets the image (after a change of appearance, or to save its memory).
    void clear() { image = {}; }

private:
    bool matches(const juce::String& text, const juce::Font& font, juce::Colour colour, juce::Rectangle<float> area,
                 juce::Justification justification, bool useEllipses) const;

    juce::Image image;
    juce::Point<int> origin; // where the image's top left corner goes
    juce::String drawnText;
    juce::Font drawnFont;
    juce::Colour drawnColour;
    juce::Rectangle<float> drawnArea;
    juce::Justification drawnJustification { juce::Justification::left };
    bool drawnWithEllipses = false;
};
