#include "app/menus.h"

#include "app/about.h"
#include "editor/command_ids.h"
#include "editor/platform.h"

#include "patch/left_patches.h"
#include "views/patchname.h"

#include <initializer_list>

namespace {

constexpr juce::CommandID separator = 0;
const char* const recoverTitle = "Recover unsaved patch";

// Adds the registered commands of the list; a separator is added only between two shown items.
class MenuBuilder {
public:
    explicit MenuBuilder(juce::ApplicationCommandManager& commandsToUse) : commands(commandsToUse) {}

    MenuBuilder& add(std::initializer_list<juce::CommandID> ids)
    {
        for (auto id : ids) {
            if (id == separator) {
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

    juce::PopupMenu build() { return std::move(menu); }

private:
    void addPendingSeparator()
    {
        if (separatorPending)
            menu.addSeparator();
        separatorPending = false;
    }

    juce::ApplicationCommandManager& commands;
    juce::PopupMenu menu;
    bool separatorPending = false;
};

} // namespace

juce::StringArray MVEMenuBarNames()
{
    return { "File", "Edit", "View", "Help" };
}

juce::PopupMenu MVEMakeRecoverMenu(const synth_left_patches& left, bool enabled)
{
    juce::PopupMenu menu;
    for (size_t i = 0; const auto* entry = left.at(i); ++i)
        menu.addItem(MVEMenuItemID::recoverFirst + static_cast<int>(entry->serial),
                     MVEPatchNameToString(entry->patch.name) + ", place " + juce::String(entry->place + 1) + ", "
                         + juce::Time(entry->time_ms).formatted("%H:%M:%S"),
                     enabled);
    return menu;
}

juce::PopupMenu MVEMakeMenu(int topLevelMenuIndex, juce::ApplicationCommandManager& commands, juce::PopupMenu recover)
{
    using namespace MVECommandID;
    MenuBuilder menu(commands);
    switch (topLevelMenuIndex) {
    case 0:
        menu.add({ connect, disconnect, separator, renamePatch, savePatch });
        if (recover.getNumItems() > 0)
            menu.addSubMenu(recoverTitle, std::move(recover));
        else
            menu.addItem(MVEMenuItemID::noRecovery, recoverTitle, false);
        menu.add({ separator, importPatch, exportPatch, separator, importBank, exportBank, resetBank, separator,
                   closeWindow });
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
        menu.add({ previousPatch, nextPatch, reserved2011, separator, remoteDisplay, remoteFollowsFocus, separator })
            .addSubMenu("Appearance", appearance.build())
            .addSubMenu("Zoom", MenuBuilder(commands).add({ zoom100, zoom125, zoom150, zoom200 }).build())
            .add({ softwareRendering, freezeFeedbackWhenInactive, separator, showFeedback, slowDownFeedback,
                   disableFeedback });
        break;
    }
    default:
        break;
    }
    auto built = menu.build();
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
    if (menuItemID == MVEMenuItemID::about)
        MVEShowAboutBox();
}
