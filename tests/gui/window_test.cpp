// The main window remembers its bounds, names the zoom levels that do not fit, and the About box
// says where the README is.
#include "app/about.h"
#include "app/window_placement.h"
#include "app/zoom.h"
#include "editor/command_ids.h"
#include "editor/settings.h"
#include "tests/gui/app_fixture.h"

#include "build_constants.h"

#include <optional>

namespace {

using juce::Rectangle;
using MVETest::pumpUntil;

// The first pair is the smallest window size, width then height: the table below expects a stored
// 300 x 200 to come back as 1175 x 512. The zoom test repeats the pair as literals, so change both
// together.
constexpr MVEWindowPlacement::Limits limits { { 1175, 512 }, 3120 };

} // namespace

TEST(WindowPlacement, StoredTextReadsBackOnlyWhenWhole)
{
    // Accepted text is exactly four whole numbers: x, y, width, height. Positions may be negative,
    // since a display can lie left of or above the main one, but a zero or negative size is
    // refused. The last case has a width too large for a 32-bit int, which must give nothing
    // rather than a wrapped number.
    const struct {
        const char* stored;
        std::optional<Rectangle<int>> bounds;
    } cases[] = {
        { "100 80 1300 700", Rectangle<int>(100, 80, 1300, 700) },
        { "-1400 -20 1250 714", Rectangle<int>(-1400, -20, 1250, 714) },
        { "", std::nullopt },
        { "garbage", std::nullopt },
        { "100 80 1300", std::nullopt },
        { "100 80 1300 700 5", std::nullopt },
        { "100 80 0 700", std::nullopt },
        { "100 80 1300 -700", std::nullopt },
        { "100 80 13x0 700", std::nullopt },
        { "100 80 1.5 700", std::nullopt },
        { "- 80 1300 700", std::nullopt },
        { "100 80 99999999999 700", std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(MVEWindowPlacement::fromStored(c.stored), c.bounds) << '"' << c.stored << '"';
    const Rectangle<int> bounds(-7, 12, 1300, 800);
    EXPECT_EQ(MVEWindowPlacement::fromStored(MVEWindowPlacement::toStored(bounds)), bounds);
}

TEST(WindowPlacement, BoundsComeBackWithinTheVisibleScreen)
{
    // The main display, and a smaller one to its right whose top is lower.
    const Rectangle<int> main(0, 0, 1920, 1080), side(1920, 200, 1280, 720);
    // Three rules show here. The display sharing the larger area wins: 1800..3050 overlaps the
    // main one by 120 x 600 and the second by 1130 x 500, so the window moves to 1920, 200. A
    // window that overlaps is pushed in just far enough: 1920 - 1300 gives x 620. One that touches
    // no display is centred on the main one: (1920 - 1300) / 2 = 310 and (1080 - 700) / 2 = 190.
    const struct {
        const char* what;
        Rectangle<int> stored, placed;
    } cases[] = {
        { "wholly on the main display", { 100, 80, 1300, 700 }, { 100, 80, 1300, 700 } },
        { "wholly on the second display", { 1950, 250, 1200, 600 }, { 1950, 250, 1200, 600 } },
        { "past the main display's right", { 1000, 100, 1300, 700 }, { 620, 100, 1300, 700 } },
        { "above and left of the screen", { -300, -50, 1300, 700 }, { 0, 0, 1300, 700 } },
        { "mostly on the second display", { 1800, 100, 1250, 600 }, { 1920, 200, 1250, 600 } },
        { "larger than the second display", { 2000, 300, 1600, 900 }, { 1920, 200, 1280, 720 } },
        { "larger than the main display", { 10, 10, 2500, 1500 }, { 0, 0, 1920, 1080 } },
        { "smaller than the window can be", { 10, 10, 300, 200 }, { 10, 10, 1175, 512 } },
        { "on no display: centred on the main one", { 5000, 4000, 1300, 700 }, { 310, 190, 1300, 700 } },
        { "below the second display only", { 2000, 1000, 1300, 700 }, { 310, 190, 1300, 700 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(MVEWindowPlacement::placed(c.stored, { main, side }, limits), c.placed) << c.what;

    // A display smaller than the smallest window: the window keeps its minimum, top left on the display.
    EXPECT_EQ(MVEWindowPlacement::placed({ 50, 50, 1300, 700 }, { { 0, 0, 1024, 480 } }, limits),
              Rectangle<int>(0, 0, 1175, 512));
    // With no displays listed there is nothing to fit against, so the stored bounds come back
    // unchanged.
    EXPECT_EQ(MVEWindowPlacement::placed({ 50, 50, 1300, 700 }, {}, limits), Rectangle<int>(50, 50, 1300, 700));
}

class WindowApp : public AppFixture {
protected:
    juce::String storedBounds() { return app->settings()->getValue(MVESettingsKey::windowBounds); }
    // Calling front() on an empty list is undefined, so these tests need at least one display.
    Rectangle<int> screen() { return MVEWindowPlacement::displayAreas().front(); }
    Rectangle<int> initialBounds()
    {
        // The bar height comes from the look and feel because the window's height includes it: a
        // bar of 24 would make the expected height 714.
        const int menuBarHeight = juce::LookAndFeel::getDefaultLookAndFeel().getDefaultMenuBarHeight();
        return Rectangle<int>(1250, 690 + menuBarHeight).withCentre(screen().getCentre());
    }
};

TEST_F(WindowApp, SizeAndPositionSurviveARestart)
{
    // The app runs inside this process, so the variable has to be gone before launch() for the app
    // not to see it.
    unsetenv("MORVANE_SIMULATOR");
    launch();
    // Nothing stored yet: the initial size, centred.
    EXPECT_EQ(window().getBounds(), initialBounds());

    // This size is above the 1175 x 512 minimum, so the restart has no reason to enlarge it.
    const Rectangle<int> moved(30, 40, 1200, 600);
    window().setBounds(moved);
    // Checked before quit(): the setting must follow the window as it moves, not wait for
    // shutdown.
    EXPECT_EQ(storedBounds(), "30 40 1200 600");
    quit();

    launch();
    EXPECT_EQ(window().getBounds(), moved);
    window().setBounds(moved.withPosition(60, 20));
    EXPECT_EQ(storedBounds(), "60 20 1200 600");
}

TEST_F(WindowApp, StoredBoundsOffTheScreenOrDamagedOpenOnIt)
{
    unsetenv("MORVANE_SIMULATOR");
    const auto area = screen();
    // Off-screen bounds and damaged text end differently. Bounds that miss the screen keep their
    // stored 1200 x 600 and are centred, while text that does not parse gives the initial size. At
    // -100 -30 the window still overlaps the screen, so it is only pushed to the corner.
    const struct {
        const char* stored;
        Rectangle<int> bounds;
    } cases[] = {
        { "5000 4000 1200 600", Rectangle<int>(1200, 600).withCentre(area.getCentre()) },
        { "-5000 10 1200 600", Rectangle<int>(1200, 600).withCentre(area.getCentre()) },
        { "-100 -30 1200 600", { area.getX(), area.getY(), 1200, 600 } },
        { "200 100 9000 9000", { area.getX(), area.getY(), area.getWidth(), area.getHeight() } },
        { "garbage", initialBounds() },
        { "10 20", initialBounds() },
        { "10 20 -1200 600", initialBounds() },
    };
    for (const auto& c : cases) {
        // Written while no app is running, so that launch() reads this round's text; quit() ends
        // the round before the next write.
        writeSettings({ { MVESettingsKey::windowBounds, c.stored } });
        launch();
        EXPECT_EQ(window().getBounds(), c.bounds) << c.stored;
        quit();
    }
}

TEST_F(WindowApp, ZoomLevelsThatDoNotFitSayWhy)
{
    unsetenv("MORVANE_SIMULATOR");
    launch();
    // The zoom menu on this screen: only the levels at which the smallest window fits are enabled.
    const auto view = app->getMenuForIndex(2, "View");
    // Points into a submenu owned by an item of `view`, so `view` must outlive it.
    const juce::PopupMenu* zoom = nullptr;
    for (juce::PopupMenu::MenuItemIterator it(view); it.next();)
        if (it.getItem().text == "Zoom")
            zoom = it.getItem().subMenu.get();
    ASSERT_NE(zoom, nullptr);
    std::vector<std::tuple<juce::String, bool, bool>> lines;
    for (juce::PopupMenu::MenuItemIterator it(*zoom); it.next();)
        lines.emplace_back(it.getItem().text, it.getItem().isEnabled, it.getItem().isTicked);

    std::vector<std::tuple<juce::String, bool, bool>> expected;
    // The expectation asks MVEZoom::fits about the real screen, so it holds on other screen sizes;
    // what is tested is that text and enabled state agree with it. After a plain launch the tick
    // belongs at 100 %.
    for (int level : MVEZoom::levels) {
        const bool fits = MVEZoom::fits(level, screen(), { 1175, 512 });
        expected.emplace_back(fits ? juce::String(level) + " %" : juce::String(level) + " % (screen too small)", fits,
                              level == 100);
    }
    EXPECT_EQ(lines, expected);
    // The tests' 1400 x 900 screen fits 100 % only.
    if (screen().getWidth() == 1400 && screen().getHeight() == 900) {
        // At 150 % the smallest width alone needs 1175 x 1.5 = 1762.5 pixels, more than 1400.
        EXPECT_EQ(std::get<0>(lines[2]), "150 % (screen too small)");
    }
    EXPECT_EQ(MVEZoom::menuText(125, true), "125 %");
    EXPECT_EQ(MVEZoom::menuText(200, false), "200 % (screen too small)");
}

TEST(AboutBox, NamesVersionLicenceAndTheInstalledReadme)
{
    // createTempFile only picks an unused name; creating `bin` below it makes the prefix folder as
    // well.
    const auto prefix = juce::File::createTempFile("prefix");
    ASSERT_TRUE(prefix.getChildFile("bin").createDirectory());
    // The executable is never created: the README's place is worked out from the path alone, from
    // `bin` across to `share` under the same prefix.
    const auto executable = prefix.getChildFile("bin/morvane-editor");
    const auto readme = MVEInstalledReadme(executable);
    EXPECT_EQ(readme, prefix.getChildFile("share/doc/morvane-editor/README.md"));

    // Must run before the README is written below, because the message depends on whether the file
    // exists at the time of the call.
    const auto notInstalled = MVEAboutMessage("Morvane Editor", readme);
    EXPECT_TRUE(notInstalled.startsWith(juce::String("Morvane Editor ") + MORVANE_VERSION + "\n"));
    EXPECT_TRUE(notInstalled.contains("GNU General Public License, version 3 or later"));
    EXPECT_TRUE(notInstalled.contains("The README is not installed: it is README.md in the source folder."));

    ASSERT_TRUE(readme.getParentDirectory().createDirectory());
    ASSERT_TRUE(readme.replaceWithText("# Morvane Editor\n"));
    const auto installed = MVEAboutMessage("Morvane Editor", readme);
    EXPECT_TRUE(installed.endsWith("The README is installed at " + readme.getFullPathName() + "."));
    // No web address, placeholder or otherwise.
    for (const auto& text : { notInstalled, installed })
        EXPECT_FALSE(text.contains("://") || text.contains("www.")) << text;
    prefix.deleteRecursively();
}
