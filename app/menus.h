#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class synth_left_patches;

// The menu bar's menus, built from command items. Commands that no target registered are left
// out, and separators only ever stand between two items.
juce::StringArray MVEMenuBarNames();
// No menu is ever empty: Help holds "About Morvane Editor...", and a menu with no registered
// command holds one disabled line. File holds "Recover unsaved patch" after "Save Patch": the
// submenu `recover` (MVEMakeRecoverMenu), or a disabled line while it is empty.
juce::PopupMenu MVEMakeMenu(int topLevelMenuIndex, juce::ApplicationCommandManager& commands,
                            juce::PopupMenu recover = {});
// One item for each left patch, newest first, "<name>, place <n>, <hh:mm:ss>", enabled when
// `enabled`; each item's ID is MVEMenuItemID::recoverFirst plus the patch's serial.
juce::PopupMenu MVEMakeRecoverMenu(const synth_left_patches& left, bool enabled);

// Menu items that are not commands; their IDs lie beyond every command ID.
namespace MVEMenuItemID {
inline constexpr int about = 0x3000;
inline constexpr int nothing = 0x3001; // the disabled line of a menu without commands
inline constexpr int noRecovery = 0x3002; // "Recover unsaved patch" while no patch was left
inline constexpr int recoverFirst = 0x10000; // plus the serial of a left patch
} // namespace MVEMenuItemID

// Acts on a chosen item that is not a command (command items are dispatched by the manager).
void MVEMenuItemSelected(int menuItemID);
// The program's name, version, licence and web address in an asynchronous box.
void MVEShowAboutBox();
