/*
 * Draws one line of bold text over a filled background and keeps it as a cached image, which the
 * setters invalidate through repaint.
 */
#include "views/label_component.h"

#include "look/colour_ids.h"

MVELabelComponent::MVELabelComponent(MVEEditor& editor) : MVEHoverHelp(editor)
{
    setOpaque(true);
    setBufferedToImage(true);
    setWantsKeyboardFocus(false);
    // Refusing focus alone is not enough: a click would still offer it to the parent.
    setMouseClickGrabsKeyboardFocus(false);
}

void MVELabelComponent::setText(const juce::String& t)
{
    text = t;
    setTitle(t);
    repaint();
}

void MVELabelComponent::setFontSize(float size)
{
    if (size == fontSize)
        return;
    fontSize = size;
    repaint();
}

void MVELabelComponent::setJustificationType(juce::Justification j)
{
    if (j == justification)
        return;
    justification = j;
    repaint();
}

void MVELabelComponent::setUnderline(bool u)
{
    if (u == underline)
        return;
    underline = u;
    repaint();
}

void MVELabelComponent::paint(juce::Graphics& g)
{
    // Being opaque, the label must cover its whole bounds, as nothing behind it is drawn.
    g.fillAll(findColour(backgroundColourId));
    // Without a positive fixed size, text follows the height: 12 pixels high gives size 9.
    const float size = fontSize > 0.0f ? fontSize : 0.75f * static_cast<float>(getHeight());
    const int style = juce::Font::bold | (underline ? juce::Font::underlined : 0);
    g.setFont(juce::Font(size, style).withExtraKerningFactor(-0.04f));
    g.setColour(findColour(textColourId));
    g.drawFittedText(text, getLocalBounds(), justification, 1);
}
