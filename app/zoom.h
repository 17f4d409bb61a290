#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// The zoom of the whole user interface: the framework's global scale factor, one of four levels,
// kept in the "Zoom" setting in percent.
namespace MVEZoom {

// The levels in percent, in the order of their commands (MVECommandID::zoom100 onwards).
inline constexpr std::array<int, 4> levels { 100, 125, 150, 200 };

// A stored value that is not one of the levels reads as 100.
int fromStored(int stored);

// Whether a window of the given size at the level fits into the area, given in pixels at 100 %.
bool fits(int percent, juce::Rectangle<int> area, juce::Point<int> windowSize);
// The largest level up to `wanted` at which the window still fits; 100 when none does.
int largestFitting(int wanted, juce::Rectangle<int> area, juce::Point<int> windowSize);

// The level's line in the View menu: "150 %", or "150 % (screen too small)" when the window does not fit.
juce::String menuText(int percent, bool fitsTheScreen);

// The user area of the display showing the component (the main display for none), in pixels at 100 %.
juce::Rectangle<int> displayArea(const juce::Component* component);

// The level in effect.
int current();
// Makes the level the framework's scale factor.
void apply(int percent);

} // namespace MVEZoom
