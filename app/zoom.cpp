/*
 * Checks zoom levels against the display and reads or sets the framework's global scale factor.
 * Sizes are compared in pixels at 100 %, so the answer does not depend on the zoom in effect.
 */
#include "app/zoom.h"

#include <algorithm>
#include <cmath>

namespace MVEZoom {

int fromStored(int stored)
{
    return std::find(levels.begin(), levels.end(), stored) != levels.end() ? stored : 100;
}

bool fits(int percent, juce::Rectangle<int> area, juce::Point<int> windowSize)
{
    // Both sides are multiplied out to avoid rounding: on a width of 1920, a window of 1250 fits
    // at 150 (187500 against 192000) but not at 200 (250000).
    return windowSize.x * percent <= area.getWidth() * 100 && windowSize.y * percent <= area.getHeight() * 100;
}

int largestFitting(int wanted, juce::Rectangle<int> area, juce::Point<int> windowSize)
{
    int best = 100;
    // The levels ascend, so the last match is the largest.
    for (int level : levels)
        if (level <= wanted && fits(level, area, windowSize))
            best = level;
    return best;
}

juce::String menuText(int percent, bool fitsTheScreen)
{
    return juce::String(percent) + (fitsTheScreen ? " %" : " % (screen too small)");
}

juce::Rectangle<int> displayArea(const juce::Component* component)
{
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    const auto* display = component != nullptr && component->isOnDesktop()
                            ? displays.getDisplayForRect(component->getScreenBounds())
                            : displays.getPrimaryDisplay();
    if (display == nullptr)
        return {};
    // Display areas are logical: they shrink as the scale factor grows.
    const float scale = juce::Desktop::getInstance().getGlobalScaleFactor();
    // At a scale of 1.5, a logical area of 1280 by 720 becomes 1920 by 1080.
    return (display->userArea.toFloat() * scale).toNearestInt();
}

int current()
{
    return juce::roundToInt(juce::Desktop::getInstance().getGlobalScaleFactor() * 100.0f);
}

void apply(int percent)
{
    juce::Desktop::getInstance().setGlobalScaleFactor(static_cast<float>(percent) / 100.0f);
}

} // namespace MVEZoom
