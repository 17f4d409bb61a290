/*
 * Paints two status bar meters from a stored value and a few flags: the setters change that state
 * and ask for a repaint, and paint works out colours and bar size from it each time. setCPULoad
 * and setValue return early on an unchanged value, so repeated equal values cost no repaint. The
 * load box takes its text from a shared table of labels, while the value meter draws its title
 * through an image object.
 */
#include "views/meters.h"

#include "look/colour_ids.h"
#include "views/layout.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr float titleKerning = -0.05f;

// "0%" to "255%", made once, so that a new load value builds no text.
const juce::String& loadLabel(uint8_t value)
{
    // The first call builds the table; later calls only hand out references into it, so the labels
    // must not be changed afterwards.
    static const auto labels = [] {
        std::array<juce::String, 256> l;
        for (size_t i = 0; i < l.size(); ++i)
            l[i] = juce::String(static_cast<int>(i)) + "%";
        return l;
    }();
    // A uint8_t is at most 255, so the index cannot pass the end of the 256 labels.
    return labels[value];
}

} // namespace

// Load box -----------------------------------------------------------------------------------

MVECPULoadComponent::MVECPULoadComponent(MVEEditor& editor) : MVEHoverHelp(editor), label(loadLabel(0))
{
    setHelp("Patch load", "The amount of resources used by the patch (must stay under 100%)");
    labelFont.setExtraKerningFactor(titleKerning);
    setSize(MVELayout::cpuLoadWidth, MVELayout::meterSize);
    setOpaque(true);
}

void MVECPULoadComponent::setCPULoad(uint8_t newValue)
{
    if (newValue == value)
        return;
    value = newValue;
    label = loadLabel(newValue);
    repaint();
}

void MVECPULoadComponent::paint(juce::Graphics& g)
{
    g.fillAll(findColour(patchBarColourId));
    const auto area = getLocalBounds().reduced(4, 2);
    // A load of 40 fills 0.4 of the width; from 100 upward the bar stays full and the label
    // carries the real figure.
    const float fraction = std::min(static_cast<float>(value) / 100.0f, 1.0f);
    const bool over = value > 100;
    auto back = findColour(patchDarkColourId);
    auto bar = findColour(over ? shadeColourId : patchLightColourId);
    auto text = findColour(over ? textColourId : patchLightTextColourId);
    if (measured) {
        const auto oldBack = back;
        back = bar;
        bar = text;
        text = oldBack;
    }
    // Above 100 the bar covers the whole area, so the background beneath it need not be painted.
    if (!over) {
        g.setColour(back);
        g.fillRect(area);
    }
    g.setColour(bar);
    g.fillRect(area.withWidth(static_cast<int>(static_cast<float>(area.getWidth()) * fraction)));
    // A new label comes with every change of the load: drawn directly (the framework keeps the
    // recent texts' layouts), where an image would be made again for each.
    g.setColour(text);
    g.setFont(labelFont);
    g.drawText(label, area, juce::Justification::centred, false);
}

void MVECPULoadComponent::mouseDoubleClick(const juce::MouseEvent&)
{
    if (!isEnabled())
        return;
    measured = !measured;
    repaint();
}

void MVECPULoadComponent::lookAndFeelChanged()
{
    repaint();
}

// Value meter --------------------------------------------------------------------------------

MVEValueMeterComponent::MVEValueMeterComponent(MVEEditor& editor) : MVEHoverHelp(editor)
{
    titleFont.setExtraKerningFactor(titleKerning);
    setSize(MVELayout::meterSize, MVELayout::meterSize);
    setOpaque(true);
}

void MVEValueMeterComponent::setValue(float v)
{
    if (v == value)
        return;
    value = v;
    repaint();
}

void MVEValueMeterComponent::setTitle(const juce::String& newTitle)
{
    title = newTitle;
    repaint();
}

void MVEValueMeterComponent::setBidirectional(bool isBidirectional)
{
    bidirectional = isBidirectional;
    repaint();
}

void MVEValueMeterComponent::paint(juce::Graphics& g)
{
    g.fillAll(findColour(patchBarColourId));
    auto area = getLocalBounds().reduced(1, 2);
    g.setColour(findColour(patchDarkColourId));
    g.fillRect(area);

    // Levels outside the meter's range fill it, never more.
    const float v = juce::jlimit(-1.0f, 1.0f, value);
    g.setColour(findColour(patchLightColourId));
    if (bidirectional) {
        // Out from the centre, to the nearest whole pixel: a level near zero draws no sliver
        // through the title.
        const int w = area.getWidth();
        // With a width of 40 and a level of -0.25 the fill is 5 pixels, from 15 to 20, ending at
        // the centre; a level of 0.01 gives 0.2, which rounds to no fill.
        const int fill = juce::roundToInt(std::abs(v) * static_cast<float>(w) / 2.0f);
        if (v < 0.0f)
            g.fillRect(area.withWidth(w / 2).withTrimmedLeft(w / 2 - fill));
        else if (v > 0.0f)
            g.fillRect(area.withTrimmedLeft(w / 2).withWidth(fill));
    } else if (v > 0.0f) {
        // Cutting the trimmed height down to a whole number favours the bar: at height 25 and
        // level 0.1, 22.5 becomes 22 and three rows are filled.
        g.fillRect(area.withTrimmedTop(static_cast<int>((1.0f - v) * static_cast<float>(area.getHeight()))));
    }

    // Drawn last and centred on the whole component rather than the inset area, so the bar passes
    // behind the title.
    titleImage.draw(g, title, titleFont, findColour(patchLightTextColourId), getLocalBounds().toFloat(),
                    juce::Justification::centred, false);
}

void MVEValueMeterComponent::mouseDown(const juce::MouseEvent& event)
{
    // Calling an empty std::function would throw, hence the test of onRightClick.
    if (isEnabled() && event.mods.isPopupMenu() && onRightClick)
        onRightClick();
}

void MVEValueMeterComponent::lookAndFeelChanged()
{
    repaint();
}
