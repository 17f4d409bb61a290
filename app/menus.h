#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// The menu bar's menus, built from command items. Commands that no target registered are left
// out, and separators only ever stand between two items.
juce::StringArray MVEMenuBarNames();
juce::PopupMenu MVEMakeMenu(int topLevelMenuIndex, juce::ApplicationCommandManager& commands);
