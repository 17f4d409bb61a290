// The appearance setting and the replacement of the look and feel in the running application.
#include "app/menus.h"
#include "editor/settings.h"
#include "look/colour_ids.h"
#include "look/lookandfeel.h"
#include "tests/gui/app_fixture.h"
#include "tests/gui/sim_driver.h"

namespace {

using MVETest::pumpUntil;
using State = MVEMainWindow::State;

MVEColourScheme currentScheme()
{
    return dynamic_cast<MVELookAndFeelBase&>(juce::LookAndFeel::getDefaultLookAndFeel()).getScheme();
}

// The colour the component shows at the point, as painted now.
juce::Colour paintedAt(juce::Component& component, juce::Point<int> point)
{
    return component.createComponentSnapshot(component.getLocalBounds()).getPixelAt(point.x, point.y);
}

int openMenus()
{
    int count = 0;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        count += desktop.getComponent(i)->getName() == "menu" && desktop.getComponent(i)->isVisible();
    return count;
}

} // namespace

TEST(Appearance, StoredValuesOutsideTheRangeReadAsLight)
{
    EXPECT_EQ(MVEAppearanceFromStored(0), MVEAppearanceAutomatic);
    EXPECT_EQ(MVEAppearanceFromStored(1), MVEAppearanceLight);
    EXPECT_EQ(MVEAppearanceFromStored(2), MVEAppearanceDark);
    for (int stored : { 3, 4, -1, 1000 })
        EXPECT_EQ(MVEAppearanceFromStored(stored), MVEAppearanceLight) << stored;
}

class AppearanceApp : public AppFixture {
protected:
    juce::Component& menuBar() { return *window().getMenuBarComponent(); }
    // A point of the menu bar right of its titles.
    juce::Point<int> barBackground() { return { menuBar().getWidth() - 3, menuBar().getHeight() / 2 }; }
};

TEST_F(AppearanceApp, PatchColourOnTheSynthesizerRetintsTheMenuBar)
{
    SimDriver sim;
    launch();
    ASSERT_TRUE(pumpUntil([&] { return state() == State::editor && window().editorComponent().isReady(); }));

    // Green: S4 of the light green row.
    sim.panelEdit(0, 1, { 4 });
    ASSERT_TRUE(pumpUntil([] { return currentScheme().color == MVEColourSchemeColorGreen; }));
    EXPECT_EQ(paintedAt(menuBar(), barBackground()), juce::Colour(0xFF194F33));
    // A colour beyond the nine reads as grey.
    sim.panelEdit(0, 1, { 12 });
    ASSERT_TRUE(pumpUntil([] { return currentScheme().color == MVEColourSchemeColorGrey; }));
    EXPECT_EQ(paintedAt(menuBar(), barBackground()), juce::Colour(0xFF444444));
}

TEST_F(AppearanceApp, DarkRecoloursOpenWindowsAndClosesMenus)
{
    writeSettings({ { MVESettingsKey::appearance, "1" } });
    launch();
    EXPECT_EQ(paintedAt(window(), { 10, window().getHeight() - 10 }), juce::Colours::white);

    app->menuItemSelected(MVEMenuItemID::about, 3);
    ASSERT_TRUE(pumpUntil([] { return MVETest::findAlertWindow("About Morvane Editor") != nullptr; }));
    auto* alert = MVETest::findAlertWindow("About Morvane Editor");
    dynamic_cast<juce::MenuBarComponent&>(menuBar()).showMenu(2);
    ASSERT_EQ(openMenus(), 1);

    app->settings()->setValue(MVESettingsKey::appearance, 2);
    app->appearanceDidUpdate();
    EXPECT_EQ(currentScheme().mode, MVEColourSchemeModeDark);
    ASSERT_TRUE(pumpUntil([] { return openMenus() == 0; }));

    // The window's own copy of its background and the box, painted in the new scheme.
    const auto dark = juce::Colour(0xFF3A3A3A);
    EXPECT_EQ(window().getBackgroundColour(), dark);
    EXPECT_EQ(paintedAt(window(), { 10, window().getHeight() - 10 }), dark);
    ASSERT_EQ(MVETest::findAlertWindow("About Morvane Editor"), alert);
    const auto boxColour = juce::LookAndFeel::getDefaultLookAndFeel().findColour(juce::AlertWindow::backgroundColourId);
    EXPECT_EQ(alert->findColour(juce::AlertWindow::backgroundColourId), boxColour);
    EXPECT_EQ(paintedAt(*alert, { 4, alert->getHeight() / 2 }), boxColour);

    // Stored values beyond the range read as light.
    app->settings()->setValue(MVESettingsKey::appearance, 7);
    app->appearanceDidUpdate();
    EXPECT_EQ(currentScheme().mode, MVEColourSchemeModeLight);
    EXPECT_EQ(window().getBackgroundColour(), juce::Colours::white);
}
