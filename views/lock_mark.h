#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// The small padlock a control or module title bar shows while it is locked for variations.
inline constexpr int MVELockMarkSize = 9;
// The text of the context menus' tick item.
inline constexpr const char* MVELockForVariationsText = "Lock for variations";
// Menu item id of that item, clear of every other id a control's or module's menu uses.
inline constexpr int MVELockItemId = 0x70;

// Draws the padlock in the top right corner of `area`, in `colour` over a disc of `backing`, so
// that it reads on any control face.
void MVEDrawLockMark(juce::Graphics& g, juce::Rectangle<int> area, juce::Colour colour, juce::Colour backing);
