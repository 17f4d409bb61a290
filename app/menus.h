#pragma once
#include "editor/editor_component.h"
#include "editor/editor_drafts.h"
#include "library/library.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// The menu bar's menus, built from command items. Commands that no target registered are left
// out, and separators only ever stand between two items.
juce::StringArray MVEMenuBarNames();
// No menu is ever empty: Help holds "About Morvane Editor...", and a menu with no registered
// command holds one disabled line. File holds "Recover unsaved patch" after "Save Patch": the
// submenu `recover` (MVEMakeRecoverMenu), or a disabled line while it is empty; and "Restore bank
// from library" and "Rename bank backup" before the bank commands: the submenus `restore`
// (MVEMakeRestoreMenu) and `renameBackup` (MVEMakeRenameBackupMenu), each a disabled line while
// it is empty.
juce::PopupMenu MVEMakeMenu(int topLevelMenuIndex, juce::ApplicationCommandManager& commands,
                            juce::PopupMenu recover = {}, juce::PopupMenu restore = {},
                            juce::PopupMenu renameBackup = {});
// One item for each draft, in the order given (newest first), "<name>, place <n>, <hh:mm:ss>"
// (with the date when it is not today's), enabled when `enabled`; each item's ID is
// MVEMenuItemID::recoverFirst plus the draft's id.
juce::PopupMenu MVEMakeRecoverMenu(const std::vector<MVEEditorDrafts::Draft>& drafts, bool enabled);
// One item for each bank backup, "<name>, <yyyy-mm-dd hh:mm>", enabled when `enabled`; each
// item's ID is MVEMenuItemID::restoreFirst plus the backup's id.
juce::PopupMenu MVEMakeRestoreMenu(const std::vector<morvane_library::backup_t>& backups, bool enabled);
// The same lines, each item's ID MVEMenuItemID::renameBackupFirst plus the backup's id.
juce::PopupMenu MVEMakeRenameBackupMenu(const std::vector<morvane_library::backup_t>& backups, bool enabled);

// Menu items that are not commands; their IDs lie beyond every command ID.
namespace MVEMenuItemID {
inline constexpr int about = 0x3000;
inline constexpr int nothing = 0x3001; // the disabled line of a menu without commands
inline constexpr int noRecovery = 0x3002; // "Recover unsaved patch" while no patch was left
inline constexpr int noBackup = 0x3003;   // "Restore bank from library" while none is kept
inline constexpr int recoverFirst = 0x10000; // plus the id of a draft
inline constexpr int noRenameBackup = 0x3004; // "Rename bank backup" while none is kept
inline constexpr int restoreFirst = 0x40000000; // plus the id of a bank backup
inline constexpr int renameBackupFirst = 0x60000000; // plus the id of a bank backup
} // namespace MVEMenuItemID

// Acts on a chosen item that is not a command (command items are dispatched by the manager).
void MVEMenuItemSelected(int menuItemID);
