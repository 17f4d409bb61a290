#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// The menu bar's menus, built from command items. Commands that no target registered are left
// out, and separators only ever stand between two items.
juce::StringArray MVEMenuBarNames();
// No menu is ever empty: Help holds "About Morvane Editor...", and a menu with no registered
// command holds one disabled line.
juce::PopupMenu MVEMakeMenu(int topLevelMenuIndex, juce::ApplicationCommandManager& commands);

// Menu items that are not commands; their IDs lie beyond every command ID.
namespace MVEMenuItemID {
inline constexpr int about = 0x3000;
inline constexpr int nothing = 0x3001; // the disabled line of a menu without commands
} // namespace MVEMenuItemID

// Acts on a chosen item that is not a command (command items are dispatched by the manager).
void MVEMenuItemSelected(int menuItemID);
// The program's name, version, licence and web address in an asynchronous box.
void MVEShowAboutBox();
