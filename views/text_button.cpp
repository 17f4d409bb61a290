/*
 * Turns raw mouse events into a button that fires on release inside its bounds. A press sets
 * `pressed`, dragging keeps the hover state in step with the pointer while it is set, and the
 * release clears it before calling `onClick`. Painting derives its colours from hover, `active`
 * and `unlit`.
 */
#include "views/text_button.h"

#include "look/colour_ids.h"
#include "look/contrast.h"

MVETextButton::MVETextButton(MVEEditor& editor) : MVEHoverHelp(editor)
{
    setOpaque(true);
    setWantsKeyboardFocus(false);
    setMouseClickGrabsKeyboardFocus(false);
}

void MVETextButton::setText(const juce::String& t)
{
    text = t;
    setTitle(t);
    repaint();
}

void MVETextButton::setActive(bool a)
{
    if (a == active)
        return;
    active = a;
    repaint();
}

void MVETextButton::setUnlit(bool u)
{
    if (u == unlit)
        return;
    unlit = u;
    repaint();
}

void MVETextButton::paint(juce::Graphics& g)
{
    const auto fill = findColour(isHovered() || active ? patchDarkColourId : patchLightColourId);
    g.fillAll(fill);
    if (text.isEmpty())
        return;
    auto colour = findColour(isHovered() ? patchDarkTextColourId : patchLightTextColourId);
    // Halfway to the fill can be too faint, so the mixed colour goes through MVEReadableOn with
    // that same fill.
    if (unlit)
        colour = MVEReadableOn(colour.interpolatedWith(fill, 0.5f), fill);
    g.setColour(colour);
    g.setFont(juce::Font(11.0f, juce::Font::bold).withExtraKerningFactor(-0.05f));
    g.drawFittedText(text, getLocalBounds().reduced(2), juce::Justification::centred, 1);
}

void MVETextButton::mouseDown(const juce::MouseEvent& e)
{
    if (!isEnabled() || e.mods.isPopupMenu())
        return;
    pressed = true;
    repaint();
}

void MVETextButton::mouseDrag(const juce::MouseEvent& e)
{
    if (!pressed)
        return;
    // JUCE keeps sending drags to the component that was pressed even when the pointer has left
    // it, so the position is tested here.
    const bool over = getLocalBounds().contains(e.getPosition());
    if (over != isHovered()) {
        setHovered(over);
        repaint();
    }
}

void MVETextButton::mouseUp(const juce::MouseEvent& e)
{
    const bool click = pressed && isEnabled() && getLocalBounds().contains(e.getPosition());
    pressed = false;
    repaint();
    if (!click)
        return;
    endHover();
    // The callback may delete this button (a column rebuilt): nothing touches it afterwards.
    if (onClick)
        onClick();
}

void MVETextButton::enablementChanged()
{
    // Disabling in mid-press drops the press: enabling again before the release brings no click.
    if (!isEnabled())
        pressed = false;
    repaint();
}
