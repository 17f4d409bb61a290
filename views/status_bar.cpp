/*
 * Lays out the bar's children at the right and paints one line of text at the left, a message
 * before help and help before the notice. The text setters store their text and call
 * helpDidChange, whose one-shot timer gathers quick changes into one repaint, while a second timer
 * ends a message. The bar listens to its children so that it can lay them out again when one is
 * shown or hidden.
 */
#include "views/status_bar.h"

#include "look/colour_ids.h"
#include "views/layout.h"

#include <algorithm>

MVEStatusBarComponent::MVEStatusBarComponent()
{
    titleFont.setExtraKerningFactor(-0.03f);
    textFont.setExtraKerningFactor(-0.02f);
    setOpaque(true);
    messageTimer.setCallback([this] { showMessage({}); });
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

void MVEStatusBarComponent::setNotice(const juce::String& newNotice)
{
    if (newNotice == noticeText)
        return;
    noticeText = newNotice;
    helpDidChange();
}

void MVEStatusBarComponent::showMessage(const juce::String& newMessage)
{
    // Stopped first, so an earlier message's timer cannot cut this one short. Help set while a
    // message is up is kept and appears when the message ends.
    messageTimer.stopTimer();
    if (newMessage.isNotEmpty()) {
        title.clear();
        text.clear();
        messageTimer.startTimer(messageMs);
    }
    messageText = newMessage;
    helpDidChange();
}

void MVEStatusBarComponent::helpDidChange()
{
    // A running timer is not restarted, since steady mouse movement would then keep putting the
    // repaint off. A hide at 0 ms and a show at 20 ms give one repaint at about 100 ms, with the
    // new help.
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
    const bool messageShown = messageText.isNotEmpty();
    const bool helpShown = !messageShown && (title.isNotEmpty() || text.isNotEmpty());
    if (!messageShown && !helpShown && noticeText.isEmpty())
        return;
    const juce::String lineTitle = messageShown ? messageText : helpShown ? title : noticeText;
    const juce::String shownText = helpShown ? text : juce::String();
    const int titleWidth = titleFont.getStringWidth(lineTitle);
    const int textWidth = textFont.getStringWidth(shownText);
    auto box = juce::Rectangle<int>(2, 2, titleWidth + textWidth + 8, getHeight() - 4).reduced(4, 3);
    g.setColour(findColour(patchBarTextColourId));
    g.setFont(titleFont);
    g.drawText(lineTitle, box.removeFromLeft(titleWidth + 4), juce::Justification::left, true);
    g.setFont(textFont);
    g.drawFittedText(shownText, box, juce::Justification::left, 1);
}

void MVEStatusBarComponent::resized()
{
    // Each child keeps its own width, also when the bar is too small for all of them, so that a
    // later layout in a larger bar gives it back its place.
    const auto area = getLocalBounds().reduced(MVELayout::statusBarMargin);
    int right = area.getRight();
    for (auto* child : getChildren()) {
        if (!child->isVisible())
            continue;
        // The child's width must be set beforehand. With the right edge at 500, children 100 and
        // 40 wide start at 400 and 360.
        const int width = child->getWidth();
        right -= width;
        child->setBounds(right, area.getY(), width, std::max(0, area.getHeight()));
    }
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
    // This also fires when the bar itself moves to another parent; the child is then still in the
    // bar and stays registered.
    if (child.getParentComponent() != this)
        child.removeComponentListener(this);
}
