#include "app/menus.h"

#include "app/command_ids.h"
#include "app/platform.h"

#include <initializer_list>

namespace {

constexpr juce::CommandID separator = 0;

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

juce::PopupMenu MVEMakeMenu(int topLevelMenuIndex, juce::ApplicationCommandManager& commands)
{
    using namespace MVECommandID;
    MenuBuilder menu(commands);
    switch (topLevelMenuIndex) {
    case 0:
        menu.add({ connect, disconnect, separator, renamePatch, savePatch, separator, importPatch, exportPatch,
                   separator, importBank, exportBank, resetBank, separator, closeWindow });
        break;
    case 1:
        menu.add({ undo, redo, separator, cut, copy, paste, selectAll, separator, copyPatch, pastePatch, separator,
                   autofillMatrix, unmapMatrix, compactifyPatch, randomizePatch, resetPatch });
        break;
    case 2: {
        MenuBuilder appearance(commands);
        if (MVESupportsSystemColourSchemeMode())
            appearance.add({ appearanceAutomatic });
        appearance.add({ appearanceLight, appearanceDark });
        menu.add({ previousPatch, nextPatch, reserved2011, separator, remoteDisplay, remoteFollowsFocus, separator })
            .addSubMenu("Appearance", appearance.build())
            .add({ softwareRendering, freezeFeedbackWhenInactive, separator, showFeedback, slowDownFeedback,
                   disableFeedback });
        break;
    }
    default:
        break;
    }
    return menu.build();
}
