/*
 * Draws the padlock from filled and stroked shapes that are all placed from one square box, set
 * one pixel in from the area's top right corner.
 */
#include "views/lock_mark.h"

void MVEDrawLockMark(juce::Graphics& g, juce::Rectangle<int> area, juce::Colour colour, juce::Colour backing)
{
    const auto box = juce::Rectangle<float>(static_cast<float>(area.getRight() - MVELockMarkSize - 1),
                                            static_cast<float>(area.getY() + 1), static_cast<float>(MVELockMarkSize),
                                            static_cast<float>(MVELockMarkSize));
    g.setColour(backing);
    g.fillEllipse(box.expanded(1.5f));
    // Body: the lower half; shackle: an arch over it.
    const auto body = box.withTrimmedTop(box.getHeight() * 0.45f).reduced(0.5f, 0.0f);
    g.setColour(colour);
    g.fillRoundedRectangle(body, 1.0f);
    const float w = box.getWidth() * 0.5f;
    juce::Path shackle;
    // The arc is centred on the body's top edge and runs from -90 to 90 degrees, with 0 at the
    // top, so both of its ends meet the body.
    shackle.addCentredArc(box.getCentreX(), body.getY(), w * 0.5f, box.getHeight() * 0.32f, 0.0f,
                          -juce::MathConstants<float>::halfPi, juce::MathConstants<float>::halfPi, true);
    g.strokePath(shackle, juce::PathStrokeType(1.3f));
}
