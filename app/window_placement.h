#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <vector>

// Where the main window opens: its bounds as kept in the "WindowBounds" setting, and the rule that
// brings them back within the visible screen. Bounds are in the interface's units (screen pixels
// divided by the zoom), as the framework gives them.
namespace MVEWindowPlacement {

// The window's smallest size and the largest width and height.
struct Limits {
    juce::Point<int> minimum;
    int maximum;
};

// "x y width height" as stored.
juce::String toStored(juce::Rectangle<int> bounds);
// The stored text read back: four integers of at most six digits, with a positive width and
// height; anything else (an absent or damaged setting) reads as nothing.
std::optional<juce::Rectangle<int>> fromStored(const juce::String& stored);

// The size limited to the limits and to the area; the minimum wins over a smaller area.
juce::Point<int> limitedSize(juce::Point<int> size, juce::Rectangle<int> area, Limits limits);

// Where a window with these bounds opens on the screen made of `areas` (the main display first):
// on the area that shows most of it, shrunk and moved to lie wholly within that area; centred on
// the main display when no area shows any of it. No area at all leaves the bounds as they are.
juce::Rectangle<int> placed(juce::Rectangle<int> bounds, const std::vector<juce::Rectangle<int>>& areas,
                            Limits limits);

// The user areas of the displays, the main display first.
std::vector<juce::Rectangle<int>> displayAreas();

} // namespace MVEWindowPlacement
