/*
 * Handles the drawing, hover help and clicks of a text button. A press sets pressed, dragging
 * updates the hover, and a release inside the bounds ends the hover and then calls onClick.
 */
#include "views/text_button.h"

#include "look/colour_ids.h"
#include "look/contrast.h"

MVETextButton::MVETextButton(MVEEditor& e) : editor(e)
{
    setOpaque(true);
    // Clicking the button leaves the keyboard focus where it was.
    setWantsKeyboardFocus(false);
    setMouseClickGrabsKeyboardFocus(false);
}

void MVETextButton::setText(const juce::String& t)
{
    text = t;
    // Also sets the component title that JUCE gives to accessibility clients.
    setTitle(t);
    repaint();
}

void MVETextButton::setHelp(const juce::String& title, const juce::String& helpTextIn)
{
    helpTitle = title;
    helpText = helpTextIn;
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
    const auto fill = findColour(hovered || active ? patchDarkColourId : patchLightColourId);
    g.fillAll(fill);
    if (text.isEmpty())
        return;
    auto colour = findColour(hovered ? patchDarkTextColourId : patchLightTextColourId);
    if (unlit)
        colour = MVEReadableOn(colour.interpolatedWith(fill, 0.5f), fill);
    g.setColour(colour);
    g.setFont(juce::Font(11.0f, juce::Font::bold).withExtraKerningFactor(-0.05f));
    g.drawFittedText(text, getLocalBounds().reduced(2), juce::Justification::centred, 1);
}

void MVETextButton::mouseEnter(const juce::MouseEvent&)
{
    if (!isEnabled())
        return;
    hovered = true;
    editor.showHelp(helpTitle, helpText);
    repaint();
}

void MVETextButton::mouseExit(const juce::MouseEvent&)
{
    // Also while disabled: hover and help must not stick.
    endHover();
}

void MVETextButton::mouseDown(const juce::MouseEvent& e)
{
    if (!isEnabled() || e.mods.isPopupMenu())
        return;
    // A release counts only after a press accepted here.
    pressed = true;
    repaint();
}

void MVETextButton::mouseDrag(const juce::MouseEvent& e)
{
    if (!pressed)
        return;
    // JUCE keeps sending drags to the pressed component when the mouse is outside it, so the hover
    // state is worked out from the position.
    const bool over = getLocalBounds().contains(e.getPosition());
    if (over != hovered) {
        hovered = over;
        repaint();
    }
}

void MVETextButton::mouseUp(const juce::MouseEvent& e)
{
    // Decided before pressed is cleared, since it depends on it.
    const bool click = pressed && isEnabled() && getLocalBounds().contains(e.getPosition());
    pressed = false;
    repaint();
    if (!click)
        return;
    // Uses members and the editor, so it has to come before the callback.
    endHover();
    // The callback may delete this button (a column rebuilt): nothing touches it afterwards.
    if (onClick)
        onClick();
}

void MVETextButton::enablementChanged()
{
    // Disabling the button during a press cancels the click, even if it is enabled again before
    // the release.
    if (!isEnabled())
        pressed = false;
    repaint();
}

void MVETextButton::endHover()
{
    hovered = false;
    editor.hideHelp();
    repaint();
}
