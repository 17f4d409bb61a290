/*
 * Runs the whole application through AppFixture and checks what it shows and stores: the contents
 * and enabled state of its menus, the size limits of its window, and the settings read at launch
 * and written at shutdown. Menus are flattened into a vector of MenuLine, so one comparison covers
 * the order, text and state of a menu and a failure prints its lines. Tests that need the editor
 * launch with the simulated synthesizer and pump messages until the state changes, since the
 * connection is completed after launch returns. The settings tests work on the file in the
 * fixture's home folder and quit the application to have it written or read again.
 */
#include "app/menus.h"
#include "editor/editor_commands.h"
#include "editor/command_ids.h"
#include "editor/platform.h"
#include "editor/settings.h"
#include "tests/gui/app_fixture.h"

#include <cstring>

using MVETest::pumpUntil;
using State = MVEMainWindow::State;

namespace {

struct MenuLine {
    juce::CommandID id; // 0 for a separator
    juce::String text;
    bool enabled;

    // Compares all three fields, so an item that is present but wrongly enabled makes the menus
    // differ.
    friend bool operator==(const MenuLine&, const MenuLine&) = default;
    // GoogleTest finds this operator through the type of its argument and uses it to print the
    // lines of a failed comparison, with the ids in hexadecimal.
    friend std::ostream& operator<<(std::ostream& out, const MenuLine& line)
    {
        return out << std::hex << line.id << " \"" << line.text << "\" " << (line.enabled ? "enabled" : "disabled");
    }
};

std::vector<MenuLine> lines(const juce::PopupMenu& menu)
{
    std::vector<MenuLine> result;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();) {
        const auto& item = it.getItem();
        // A separator gets id 0 whatever id its item carries, so the expected lists can write it
        // as an empty, enabled line.
        result.push_back({ item.isSeparator ? 0 : item.itemID, item.text, item.isEnabled });
    }
    return result;
}

} // namespace

TEST_F(AppFixture, MenusShowOnlyRegisteredCommands)
{
    using namespace MVECommandID;
    launch();
    EXPECT_EQ(app->getMenuBarNames(), juce::StringArray({ "File", "Edit", "View", "Help" }));

    // Connected at launch to the simulator: wait until the editor is ready.
    ASSERT_TRUE(pumpUntil([&] { return state() == State::editor && window().editorComponent().isReady(); }));
    // Builds the expected menu for both screens. Connect is the reverse of the editor's commands,
    // Close Window is enabled on both, and the lines with a fixed false stay disabled because this
    // run has no unsaved patch and no bank backup.
    const auto file = [](bool inEditor) {
        return std::vector<MenuLine> { { connect, "Connect", !inEditor },
                                       { disconnect, "Disconnect", inEditor },
                                       { 0, "", true },
                                       { renamePatch, "Rename patch", inEditor },
                                       { savePatch, "Save Patch", inEditor },
                                       { MVEMenuItemID::noRecovery, "Recover unsaved patch", false },
                                       { 0, "", true },
                                       { importPatch, "Import Patch...", inEditor },
                                       { exportPatch, "Export Patch...", inEditor },
                                       { 0, "", true },
                                       { addFolderToLibrary, "Add folder to library...", inEditor },
                                       { MVEMenuItemID::noBackup, "Restore bank from library", false },
                                       { MVEMenuItemID::noRenameBackup, "Rename bank backup", false },
                                       { compareBankWithLibrary, "Compare with the Morvane", inEditor },
                                       { 0, "", true },
                                       { importBank, "Import Bank...", inEditor },
                                       { exportBank, "Export Bank...", inEditor },
                                       { resetBank, "Reset Bank", inEditor },
                                       { 0, "", true },
                                       { closeWindow, "Close Window", true } };
    };
    EXPECT_EQ(lines(app->getMenuForIndex(0, "File")), file(true));
    // Nothing to undo or redo, no module copied; Copy follows the focused module.
    const auto edit = [](bool inEditor, bool canCopy) {
        // Copy has a flag of its own, because being in the editor is not enough for it: it also
        // takes a focused module, which the line after this lambda provides.
        return std::vector<MenuLine> { { undo, "Undo", false },
                                       { redo, "Redo", false },
                                       { 0, "", true },
                                       { copy, "Copy", canCopy },
                                       { paste, "Paste", false },
                                       { 0, "", true },
                                       { copyPatch, "Copy Patch", inEditor },
                                       { pastePatch, "Paste Patch", inEditor },
                                       { 0, "", true },
                                       { autofillMatrix, "Autofill Matrix", inEditor },
                                       { unmapMatrix, "Unmap Matrix", inEditor },
                                       { compactifyPatch, "Compactify Patch", inEditor },
                                       { randomizePatch, "Randomize Patch", inEditor },
                                       { resetPatch, "Reset Patch", inEditor },
                                       { 0, "", true },
                                       { variations, "Variations...", inEditor } };
    };
    window().editorComponent().focusOnModule({ 1, 0 });
    EXPECT_EQ(lines(app->getMenuForIndex(1, "Edit")), edit(true, true));

    window().editorComponent().commands().perform(juce::ApplicationCommandTarget::InvocationInfo(disconnect));
    // Checked without pumping messages: the command has to be back on the connection screen by the
    // time it returns.
    ASSERT_EQ(state(), State::connection);
    // On the connection screen the editor's commands are listed, disabled.
    EXPECT_EQ(lines(app->getMenuForIndex(0, "File")), file(false));
    EXPECT_EQ(lines(app->getMenuForIndex(1, "Edit")), edit(false, false));
    const auto view = lines(app->getMenuForIndex(2, "View"));
    // An empty menu would let the loop below pass without having checked a line.
    ASSERT_FALSE(view.empty());
    for (const auto& line : view)
        EXPECT_FALSE(line.id != 0 && line.enabled) << line;
}

TEST_F(AppFixture, NoMenuIsEverEmpty)
{
    launch();
    const auto names = app->getMenuBarNames();
    auto checkAll = [&](const char* screen) {
        for (int index = 0; index < names.size(); ++index)
            EXPECT_GT(app->getMenuForIndex(index, names[index]).getNumItems(), 0) << screen << " " << names[index];
        // Help is compared in full on both screens, as its one item does not depend on a
        // connection.
        const std::vector<MenuLine> help { { MVEMenuItemID::about, "About Morvane Editor...", true } };
        EXPECT_EQ(lines(app->getMenuForIndex(3, "Help")), help) << screen;
    };
    // Taken straight after launch, before messages are pumped; the second round waits for the
    // editor.
    checkAll("connection screen");
    ASSERT_TRUE(pumpUntil([&] { return state() == State::editor; }));
    checkAll("editor");

    // The menu bar opens a popup for every title, in any order and again after each dismissal.
    auto* bar = dynamic_cast<juce::MenuBarComponent*>(window().getMenuBarComponent());
    ASSERT_NE(bar, nullptr);
    // JUCE gives its popup menus the window name "menu", so counting visible desktop windows of
    // that name tells how many are open.
    const auto openMenus = [] {
        int count = 0;
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            count += desktop.getComponent(i)->getName() == "menu" && desktop.getComponent(i)->isVisible();
        return count;
    };
    // The sequence has repeats (3, 3 and 1, 1) as well as jumps in both directions, to cover
    // reopening the same title and changing to another.
    for (int index : { 3, 3, 1, 2, 0, 3, 2, 1, 1, 0 }) {
        bar->showMenu(index);
        EXPECT_EQ(openMenus(), 1) << "title " << index;
        juce::PopupMenu::dismissAllActiveMenus();
        // Dismissal is completed through messages, so the next title is opened once the old popup
        // has gone; otherwise the count could still include it.
        ASSERT_TRUE(pumpUntil([&] { return openMenus() == 0; }));
        MVETest::pumpFor(std::chrono::milliseconds(20)); // the bar hears of the dismissal
    }

    // "About Morvane Editor..." opens its box.
    app->menuItemSelected(MVEMenuItemID::about, 3);
    ASSERT_TRUE(pumpUntil([&] { return MVETest::findAlertWindow("About Morvane Editor") != nullptr; }));
}

TEST_F(AppFixture, WindowStartsAtItsInitialSizeWithinItsLimits)
{
    // Has to come before launch, which is when the simulated synthesizer would be listed.
    unsetenv("MORVANE_SIMULATOR");
    launch();
    const int menuBarHeight = window().getLookAndFeel().getDefaultMenuBarHeight();
    EXPECT_EQ(window().getWidth(), 1250);
    // The content is 690 high and the menu bar comes on top of it, so the expected height follows
    // the look and feel.
    EXPECT_EQ(window().getHeight(), 690 + menuBarHeight);
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(window().getName(), "Morvane Editor");

    // A request below the minimum ends at 1175 x 512 and one beyond the maximum at 3120 x 3120,
    // each side limited on its own.
    window().setBoundsConstrained({ 0, 0, 200, 100 });
    EXPECT_EQ(window().getWidth(), 1175);
    EXPECT_EQ(window().getHeight(), 512);
    window().setBoundsConstrained({ 0, 0, 5000, 5000 });
    EXPECT_EQ(window().getWidth(), 3120);
    EXPECT_EQ(window().getHeight(), 3120);
}

TEST_F(AppFixture, MissingSettingsGiveDefaultsAndShutdownWritesTheFile)
{
    launch();
    ASSERT_TRUE(pumpUntil([&] { return state() == State::editor; }));
    auto* settings = app->settings();
    EXPECT_EQ(settings->getIntValue(MVESettingsKey::appearance, 0), 0);
    // Reading with a default cannot tell a missing key from a stored one, so the key itself is
    // asked for.
    EXPECT_FALSE(settings->containsKey(MVESettingsKey::feedbackSpeed));
    // The light scheme: a white window.
    EXPECT_EQ(window().findColour(juce::ResizableWindow::backgroundColourId), juce::Colours::white);

    // The file is read after shutdown, which writes it. The settings pointer from above is not
    // used past this point.
    quit();
    const auto file = home.getChildFile(".config/Morvane Editor.xml");
    ASSERT_TRUE(file.existsAsFile());
    auto xml = juce::parseXML(file);
    ASSERT_NE(xml, nullptr);
    EXPECT_TRUE(xml->hasTagName("PROPERTIES"));
    // Collected by name, so the order of the entries in the file does not matter.
    juce::StringPairArray values;
    for (auto* value : xml->getChildWithTagNameIterator("VALUE"))
        values.set(value->getStringAttribute("name"), value->getStringAttribute("val"));
    EXPECT_EQ(values["MIDIInputPort"], "morvane-simulator-in");
    EXPECT_EQ(values["MIDIOutputPortName"], "Morvane");
    EXPECT_EQ(values["LastScreenWasSettings"], "0");
}

TEST_F(AppFixture, CorruptSettingsGiveDefaults)
{
    const auto file = MVEApplication::settingsOptions().getDefaultFile();
    // Makes sure that the path lies in the test's home folder before garbage is written there, so
    // a real user's settings cannot be hit.
    ASSERT_EQ(file, home.getChildFile(".config/Morvane Editor.xml"));
    // Three kinds of damage: XML cut off in the middle, bytes that are no XML, and well-formed XML
    // under the wrong root. The last holds an appearance of 2, which would show up if the root
    // were not checked.
    for (const char* garbage : { "<PROPERTIES><VALUE name=\"Appearance\" val=", "\x01\xFF\xFE not xml at all",
                                 "<OTHER><VALUE name=\"Appearance\" val=\"2\"/></OTHER>" }) {
        ASSERT_TRUE(file.getParentDirectory().createDirectory());
        // Written as raw bytes: the second is not valid UTF-8.
        ASSERT_TRUE(file.replaceWithData(garbage, std::strlen(garbage)));
        launch();
        EXPECT_EQ(app->settings()->getIntValue(MVESettingsKey::appearance, 0), 0) << garbage;
        // No property at all may come through, which also rules out a file that was read in part.
        EXPECT_EQ(app->settings()->getAllProperties().size(), 0) << garbage;
        // The settings are read at launch, so each kind of garbage needs a run of its own.
        quit();
    }
}

TEST(Platform, AppearanceMapsToColourSchemeMode)
{
    // Without a system mode to follow, the automatic setting 0 falls back to light, as do the
    // values outside the range in the loop below.
    EXPECT_FALSE(MVESupportsSystemColourSchemeMode());
    EXPECT_EQ(MVEColourSchemeModeFromAppearance(MVEAppearanceLight), MVEColourSchemeModeLight);
    EXPECT_EQ(MVEColourSchemeModeFromAppearance(MVEAppearanceDark), MVEColourSchemeModeDark);
    for (int stored : { 0, 3, -1, 1000 })
        EXPECT_EQ(MVEColourSchemeModeFromAppearance(static_cast<MVEAppearance>(stored)), MVEColourSchemeModeLight);
}
