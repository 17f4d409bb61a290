/*
 * Builds the four menus of the menu bar from the commands registered with the command manager,
 * plus items for drafts and library backups. MVEMakeMenu assembles one menu by index through
 * MenuBuilder, which drops unregistered commands and places the separators. The recovery and
 * backup submenus are made beforehand by their own functions and passed in. Their item IDs are the
 * start of a range plus a record's id, so a chosen ID leads back to its record as long as the
 * ranges do not overlap.
 */
#include "app/menus.h"

#include "app/about.h"
#include "editor/command_ids.h"
#include "editor/platform.h"

#include "views/patchname.h"

#include <initializer_list>
#include <limits>

namespace {

// Zero stands for a separator in the command lists, so it must not be the ID of a real command.
constexpr juce::CommandID separator = 0;
const char* const recoverTitle = "Recover unsaved patch";
const char* const restoreTitle = "Restore bank from library";
const char* const renameBackupTitle = "Rename bank backup";

// "<name>, <yyyy-mm-dd hh:mm>" for each backup whose id fits between `first` and `end`.
juce::PopupMenu backupMenu(const std::vector<morvane_library::backup_t>& backups, bool enabled, int first, int64_t end)
{
    juce::PopupMenu menu;
    for (const auto& backup : backups) {
        // A backup whose item ID would pass the end of the range is left out instead of running
        // into the next range. Comparing with end - first avoids adding first to an id before it
        // is known to fit. For the restore menu the last id accepted is 0x1FFFFFFF.
        if (backup.id < 0 || backup.id >= end - first)
            continue;
        menu.addItem(first + static_cast<int>(backup.id),
                     juce::String::fromUTF8(backup.name.c_str()) + ", "
                         + juce::Time(backup.time_ms).formatted("%Y-%m-%d %H:%M"),
                     enabled);
    }
    return menu;
}

// Adds the registered commands of the list; a separator is added only between two shown items.
class MenuBuilder {
public:
    explicit MenuBuilder(juce::ApplicationCommandManager& commandsToUse) : commands(commandsToUse) {}

    MenuBuilder& add(std::initializer_list<juce::CommandID> ids)
    {
        for (auto id : ids) {
            if (id == separator) {
                // Only noted here and added before the next shown item, so none stands at the top
                // or bottom. With cut, copy, paste and selectAll unregistered, the separators on
                // both sides of them become one.
                separatorPending = menu.getNumItems() > 0;
            } else if (commands.getCommandForID(id) != nullptr) {
                addPendingSeparator();
                menu.addCommandItem(&commands, id);
            }
        }
        return *this;
    }

    MenuBuilder& addSubMenu(const juce::String& name, juce::PopupMenu subMenu)
    {
        // An empty submenu is dropped, and a pending separator waits for the next item.
        if (subMenu.getNumItems() > 0) {
            addPendingSeparator();
            menu.addSubMenu(name, std::move(subMenu));
        }
        return *this;
    }

    MenuBuilder& addItem(int itemID, const juce::String& text, bool enabled)
    {
        addPendingSeparator();
        menu.addItem(itemID, text, enabled);
        return *this;
    }

    // Moves the menu out, so a builder is good for one build.
    juce::PopupMenu build() { return std::move(menu); }

private:
    void addPendingSeparator()
    {
        if (separatorPending)
            menu.addSeparator();
        separatorPending = false;
    }

    // Built command items keep a pointer to the manager, which has to outlive the menus as well as
    // the builder.
    juce::ApplicationCommandManager& commands;
    juce::PopupMenu menu;
    bool separatorPending = false;
};

} // namespace

// The order fixes the index MVEMakeMenu switches on: File is 0 and Help is 3.
juce::StringArray MVEMenuBarNames()
{
    return { "File", "Edit", "View", "Help" };
}

juce::PopupMenu MVEMakeRecoverMenu(const std::vector<MVEEditorDrafts::Draft>& drafts, bool enabled)
{
    juce::PopupMenu menu;
    const auto today = juce::Time::getCurrentTime().formatted("%Y-%m-%d");
    for (const auto& draft : drafts) {
        if (draft.id < 0 || draft.id >= MVEMenuItemID::restoreFirst - MVEMenuItemID::recoverFirst)
            continue;
        const juce::Time time(draft.time_ms);
        // Compared as local calendar days: just after midnight, a draft made minutes earlier shows
        // its date.
        const auto when = time.formatted("%Y-%m-%d") == today ? time.formatted("%H:%M:%S")
                                                               : time.formatted("%Y-%m-%d %H:%M:%S");
        // Places count from 0 in the draft and from 1 in the text.
        menu.addItem(MVEMenuItemID::recoverFirst + static_cast<int>(draft.id),
                     MVEPatchNameToString(draft.patch.name) + ", place " + juce::String(draft.place + 1) + ", " + when,
                     enabled);
    }
    return menu;
}

juce::PopupMenu MVEMakeRestoreMenu(const std::vector<morvane_library::backup_t>& backups, bool enabled)
{
    return backupMenu(backups, enabled, MVEMenuItemID::restoreFirst, MVEMenuItemID::renameBackupFirst);
}

juce::PopupMenu MVEMakeRenameBackupMenu(const std::vector<morvane_library::backup_t>& backups, bool enabled)
{
    // The end is one past the largest int, which needs 64 bits; ids up to 0x1FFFFFFF fit above
    // renameBackupFirst.
    return backupMenu(backups, enabled, MVEMenuItemID::renameBackupFirst,
                      int64_t(std::numeric_limits<int>::max()) + 1);
}

juce::PopupMenu MVEMakeMenu(int topLevelMenuIndex, juce::ApplicationCommandManager& commands, juce::PopupMenu recover,
                            juce::PopupMenu restore, juce::PopupMenu renameBackup)
{
    using namespace MVECommandID;
    MenuBuilder menu(commands);
    switch (topLevelMenuIndex) {
    case 0:
        menu.add({ connect, disconnect, separator, renamePatch, savePatch });
        // MenuBuilder would drop an empty submenu, so a disabled line with the same title takes
        // its place and the lines below do not shift.
        if (recover.getNumItems() > 0)
            menu.addSubMenu(recoverTitle, std::move(recover));
        else
            menu.addItem(MVEMenuItemID::noRecovery, recoverTitle, false);
        // The library's items stand between the patch and the bank files: the bank commands keep
        // their places counted from the end of the menu.
        menu.add({ separator, importPatch, exportPatch, separator, addFolderToLibrary });
        if (restore.getNumItems() > 0)
            menu.addSubMenu(restoreTitle, std::move(restore));
        else
            menu.addItem(MVEMenuItemID::noBackup, restoreTitle, false);
        if (renameBackup.getNumItems() > 0)
            menu.addSubMenu(renameBackupTitle, std::move(renameBackup));
        else
            menu.addItem(MVEMenuItemID::noRenameBackup, renameBackupTitle, false);
        menu.add({ compareBankWithLibrary, separator, importBank, exportBank, resetBank, separator, closeWindow });
        break;
    case 1:
        menu.add({ undo, redo, separator, cut, copy, paste, selectAll, separator, copyPatch, pastePatch, separator,
                   autofillMatrix, unmapMatrix, compactifyPatch, randomizePatch, resetPatch, separator, variations });
        break;
    case 2: {
        MenuBuilder appearance(commands);
        if (MVESupportsSystemColourSchemeMode())
            appearance.add({ appearanceAutomatic });
        appearance.add({ appearanceLight, appearanceDark });
        // The library's items come last, so that the other lines keep their places from the top.
        menu.add({ previousPatch, nextPatch, reserved2011, separator, remoteDisplay, remoteFollowsFocus, separator })
            .addSubMenu("Appearance", appearance.build())
            .addSubMenu("Zoom", MenuBuilder(commands).add({ zoom100, zoom125, zoom150, zoom200 }).build())
            .add({ separator, softwareRendering, freezeFeedbackWhenInactive, separator, showFeedback, slowDownFeedback,
                   disableFeedback, separator, showLibrary, findInLibrary });
        break;
    }
    default:
        break;
    }
    auto built = menu.build();
    // Help has no case above: its one item is not a command, so it is added after the build, and
    // MVEMenuItemSelected handles its ID.
    if (topLevelMenuIndex == 3)
        built.addItem(MVEMenuItemID::about, "About Morvane Editor...");
    // The framework opens no window for an empty menu and the menu bar then stops opening any
    // menu at all, so a menu without items shows one disabled line instead.
    if (built.getNumItems() == 0)
        built.addItem(MVEMenuItemID::nothing, "No commands available", false);
    return built;
}

void MVEMenuItemSelected(int menuItemID)
{
    // Other IDs, such as those of drafts and backups, do nothing here.
    if (menuItemID == MVEMenuItemID::about)
        MVEShowAboutBox();
}
