#include "views/status_bar.h"

#include "look/colour_ids.h"
#include "views/layout.h"

MVEStatusBarComponent::MVEStatusBarComponent()
{
    titleFont.setExtraKerningFactor(-0.03f);
    textFont.setExtraKerningFactor(-0.02f);
    setOpaque(true);
}

MVEStatusBarComponent::~MVEStatusBarComponent()
{
    // The children belong to the editor and may outlive the bar.
    for (auto* child : getChildren())
        child->removeComponentListener(this);
}

void MVEStatusBarComponent::showHelp(const juce::String& newTitle, const juce::String& newText)
{
    title = newTitle;
    text = newText;
    helpDidChange();
}

void MVEStatusBarComponent::hideHelp()
{
    title.clear();
    text.clear();
    helpDidChange();
}

void MVEStatusBarComponent::helpDidChange()
{
    if (!isTimerRunning())
        startTimer(repaintDelayMs);
}

void MVEStatusBarComponent::timerCallback()
{
    stopTimer();
    repaint();
}

void MVEStatusBarComponent::paint(juce::Graphics& g)
{
    g.fillAll(findColour(patchBarColourId));
    if (title.isEmpty() && text.isEmpty())
        return;
    const int titleWidth = titleFont.getStringWidth(title);
    const int textWidth = textFont.getStringWidth(text);
    auto box = juce::Rectangle<int>(2, 2, titleWidth + textWidth + 8, getHeight() - 4).reduced(4, 3);
    g.setColour(findColour(patchBarTextColourId));
    g.setFont(titleFont);
    g.drawText(title, box.removeFromLeft(titleWidth + 4), juce::Justification::left, true);
    g.setFont(textFont);
    g.drawFittedText(text, box, juce::Justification::left, 1);
}

void MVEStatusBarComponent::resized()
{
    auto area = getLocalBounds().reduced(MVELayout::statusBarMargin);
    for (auto* child : getChildren())
        if (child->isVisible())
            child->setBounds(area.removeFromRight(child->getWidth()));
}

void MVEStatusBarComponent::lookAndFeelChanged()
{
    repaint();
}

void MVEStatusBarComponent::childrenChanged()
{
    // Showing or hiding a child moves the ones to its left.
    for (auto* child : getChildren())
        child->addComponentListener(this);
    resized();
}

void MVEStatusBarComponent::componentVisibilityChanged(juce::Component&)
{
    resized();
}

void MVEStatusBarComponent::componentParentHierarchyChanged(juce::Component& child)
{
    if (child.getParentComponent() != this)
        child.removeComponentListener(this);
}
