/*
 * Turns window bounds into setting text and back, and fits them to the displays. Text that was
 * read back can be passed to the placing rule together with the display areas; that rule picks one
 * area, limits the size to it and then moves the window inside. It relies on the main display
 * coming first in the list.
 */
#include "app/window_placement.h"

#include <algorithm>
#include <cstdint>

namespace MVEWindowPlacement {

juce::String toStored(juce::Rectangle<int> bounds)
{
    return bounds.toString();
}

std::optional<juce::Rectangle<int>> fromStored(const juce::String& stored)
{
    const auto tokens = juce::StringArray::fromTokens(stored, " ", "");
    if (tokens.size() != 4)
        return std::nullopt;
    int values[4] {};
    for (int i = 0; i < 4; ++i) {
        // The sign is taken off before the digit check, so a lone "-" leaves nothing and is
        // refused, as is "--5".
        const auto digits = tokens[i].startsWithChar('-') ? tokens[i].substring(1) : tokens[i];
        // Six digits at most: the value is a plausible coordinate and cannot overflow.
        if (digits.isEmpty() || digits.length() > 6 || !digits.containsOnly("0123456789"))
            return std::nullopt;
        values[i] = tokens[i].getIntValue();
    }
    if (values[2] <= 0 || values[3] <= 0)
        return std::nullopt;
    return juce::Rectangle<int>(values[0], values[1], values[2], values[3]);
}

juce::Point<int> limitedSize(juce::Point<int> size, juce::Rectangle<int> area, Limits limits)
{
    const auto limit = [&](int value, int minimum, int areaSize) {
        // The upper limit is raised to the minimum because jlimit needs ordered limits. With a
        // minimum of 1175, an area 1024 wide gives 1175, while in one 1920 wide a width of 2500
        // becomes 1920.
        return juce::jlimit(minimum, std::max(minimum, std::min(limits.maximum, areaSize)), value);
    };
    return { limit(size.x, limits.minimum.x, area.getWidth()), limit(size.y, limits.minimum.y, area.getHeight()) };
}

juce::Rectangle<int> placed(juce::Rectangle<int> bounds, const std::vector<juce::Rectangle<int>>& areas,
                            Limits limits)
{
    if (areas.empty())
        return bounds;
    const auto shown = [&bounds](juce::Rectangle<int> area) {
        const auto overlap = area.getIntersection(bounds);
        // Widened before multiplying, so a large overlap cannot overflow an int.
        return static_cast<int64_t>(overlap.getWidth()) * overlap.getHeight();
    };
    // The first of equals: the main display when no area shows any of the window.
    const auto area = *std::max_element(areas.begin(), areas.end(),
                                        [&](auto a, auto b) { return shown(a) < shown(b); });
    const auto size = limitedSize({ bounds.getWidth(), bounds.getHeight() }, area, limits);
    if (shown(area) == 0)
        return juce::Rectangle<int>(size.x, size.y).withCentre(area.getCentre());
    // A window larger than the area (its minimum size is) keeps its top left corner on the area.
    const int x = juce::jlimit(area.getX(), std::max(area.getX(), area.getRight() - size.x), bounds.getX());
    // In an area from 0 to 1080, a window 690 high at y 500 moves up to 390, the lowest place
    // where it still fits.
    const int y = juce::jlimit(area.getY(), std::max(area.getY(), area.getBottom() - size.y), bounds.getY());
    return { x, y, size.x, size.y };
}

std::vector<juce::Rectangle<int>> displayAreas()
{
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    std::vector<juce::Rectangle<int>> areas;
    if (const auto* main = displays.getPrimaryDisplay())
        areas.push_back(main->userArea);
    // The main display is already in the list and must not appear twice.
    for (const auto& display : displays.displays)
        if (!display.isMain)
            areas.push_back(display.userArea);
    return areas;
}

} // namespace MVEWindowPlacement
