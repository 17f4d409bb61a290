/*
 * Checks the application's JUCE look-and-feel: fonts and sizes through its query methods, and
 * drawing by painting into off-screen images and reading pixels back. blankImage() supplies the
 * plain background for direct calls of the draw methods, so a pixel that differs from it was
 * painted by the call under test. Some checks expect exact colours of a fixed scheme; others
 * compare brightness or contrast, because anti-aliasing makes exact values unsuitable there. A
 * component that is given the look-and-feel has it detached again before the test ends.
 */
#include "look/lookandfeel.h"
#include "tests/gui/gui_test_support.h"

#include <gtest/gtest.h>


TEST(LookAndFeel, LatoIsTheDefaultTypefaceInEveryStyle)
{
    auto lookAndFeel = MakeMVELookAndFeel({});
    // The framework's placeholder for the default font, not the name of an installed one; the
    // look-and-feel has to turn it into Lato.
    const auto name = juce::Font::getDefaultSansSerifFontName();
    const auto& fonts = MVELookAndFeelFonts::instance();
    EXPECT_EQ(lookAndFeel->getTypefaceForFont(juce::Font(name, 12.0f, juce::Font::plain)), fonts.regular);
    EXPECT_EQ(lookAndFeel->getTypefaceForFont(juce::Font(name, 12.0f, juce::Font::bold)), fonts.bold);
    EXPECT_EQ(lookAndFeel->getTypefaceForFont(juce::Font(name, 12.0f, juce::Font::italic)), fonts.italic);
    EXPECT_EQ(lookAndFeel->getTypefaceForFont(juce::Font(name, 12.0f, juce::Font::bold | juce::Font::italic)),
              fonts.boldItalic);
    EXPECT_EQ(fonts.regular->getName(), "Lato");
    EXPECT_EQ(fonts.boldItalic->getStyle(), "Bold Italic");
}

TEST(LookAndFeel, KeepsItsScheme)
{
    const MVEColourScheme dark { MVEColourSchemeModeDark, MVEColourSchemeColorTeal };
    auto lookAndFeel = MakeMVELookAndFeel(dark);
    EXPECT_EQ(lookAndFeel->getScheme(), dark);
    lookAndFeel->setScheme({});
    EXPECT_EQ(lookAndFeel->getScheme(), MVEColourScheme {});
}

namespace {

constexpr MVEColourScheme lightRed { MVEColourSchemeModeLight, MVEColourSchemeColorRed };

juce::Image blankImage(int width, int height, juce::Colour background = juce::Colours::white)
{
    // A software image is drawn by the framework's own renderer instead of the platform's, which
    // keeps the pixel checks comparable between systems.
    juce::Image image(juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    juce::Graphics(image).fillAll(background);
    return image;
}

// The most pixels of one row that are darker in the second image than in the first.
int mostDarkenedInARow(const juce::Image& before, const juce::Image& after)
{
    // Both images must have the same size, as the loops take theirs from the first. A drop of more
    // than 0.1 counts: from white, 0.85 does and 0.95 does not. Taking the best row singles out a
    // horizontal line, which darkens many pixels of one row.
    int most = 0;
    for (int y = 0; y < before.getHeight(); ++y) {
        int count = 0;
        for (int x = 0; x < before.getWidth(); ++x)
            count += after.getPixelAt(x, y).getBrightness() < before.getPixelAt(x, y).getBrightness() - 0.1f ? 1 : 0;
        most = std::max(most, count);
    }
    return most;
}

} // namespace

TEST(LookAndFeel, FontsAndButtonWidths)
{
    auto lookAndFeel = MakeMVELookAndFeel({});
    juce::TextButton button("CONNECT");
    struct Case {
        int buttonHeight;
        float fontHeight;
    };
    // Height 20 gives 0.6 times the height; 30 stops at 15 instead of reaching 18, and 5 gives 4.8
    // instead of 3, so both ends are limited.
    for (const Case c : { Case { 30, 15.0f }, Case { 20, 12.0f }, Case { 5, 4.8f } }) {
        const auto font = lookAndFeel->getTextButtonFont(button, c.buttonHeight);
        EXPECT_FLOAT_EQ(font.getHeight(), c.fontHeight) << c.buttonHeight;
        EXPECT_TRUE(font.isBold());
        EXPECT_FLOAT_EQ(font.getExtraKerningFactor(), -0.04f);
    }
    // The neighbours 13 and 14 sit on the two sides of a change: 13 adds 10 pixels, 14 adds 14.
    // Measuring the text with the button's own font keeps the expectation independent of glyph
    // widths.
    for (const auto& [height, extra] : { std::pair { 13, 10 }, std::pair { 14, 14 }, std::pair { 30, 30 } }) {
        const int textWidth = lookAndFeel->getTextButtonFont(button, height).getStringWidth("CONNECT");
        EXPECT_EQ(lookAndFeel->getTextButtonWidthToFitText(button, height), textWidth + extra) << height;
    }

    const auto menu = lookAndFeel->getPopupMenuFont();
    EXPECT_FLOAT_EQ(menu.getHeight(), 14.0f);
    EXPECT_TRUE(menu.isBold());
    EXPECT_FLOAT_EQ(menu.getExtraKerningFactor(), -0.03f);

    juce::ComboBox box;
    // The box leaves this loop 100 by 40, and the label checks after it rely on that: height 38 is
    // 40 less one pixel at top and bottom, and the font is again 16.
    for (const auto& [boxHeight, fontHeight] : { std::pair { 20, 12.0f }, std::pair { 40, 16.0f } }) {
        box.setSize(100, boxHeight);
        EXPECT_FLOAT_EQ(lookAndFeel->getComboBoxFont(box).getHeight(), fontHeight);
    }
    juce::Label label;
    lookAndFeel->positionComboBoxText(box, label);
    EXPECT_EQ(label.getBounds(), juce::Rectangle<int>(1, 1, 75, 38));
    EXPECT_FLOAT_EQ(label.getFont().getHeight(), 16.0f);

    juce::Slider slider;
    EXPECT_FLOAT_EQ(lookAndFeel->getSliderPopupFont(slider).getHeight(), 14.0f);
    EXPECT_EQ(lookAndFeel->getDefaultMenuBarHeight(), 24);

    // Items are 3 pixels taller than the framework makes them for that font; separators keep
    // their height.
    juce::LookAndFeel_V4 framework;
    int width = 0, height = 0, frameworkWidth = 0, frameworkHeight = 0;
    // A standard height of 0 leaves the height to the font: 14 * 1.3 is 18.2, rounded to 18, plus
    // 3 makes 21. With a given height of 30 the same 3 are added.
    lookAndFeel->getIdealPopupMenuItemSize("Dark", false, 0, width, height);
    EXPECT_EQ(height, juce::roundToInt(14.0f * 1.3f) + 3);
    lookAndFeel->getIdealPopupMenuItemSize("Dark", false, 30, width, height);
    EXPECT_EQ(height, 33);
    lookAndFeel->getIdealPopupMenuItemSize({}, true, 0, width, height);
    framework.getIdealPopupMenuItemSize({}, true, 0, frameworkWidth, frameworkHeight);
    EXPECT_EQ(height, frameworkHeight);
}

TEST(LookAndFeel, PopupMenuItems)
{
    auto lookAndFeel = MakeMVELookAndFeel(lightRed);
    const juce::Rectangle<int> area(0, 0, 200, 24);
    // Each call paints one item on a fresh white image, so two results can be compared pixel by
    // pixel. A submenu item gets no shortcut text, which could otherwise lie where the arrow is
    // looked for.
    auto draw = [&](bool highlighted, bool ticked, bool active = true, bool subMenu = false) {
        auto image = blankImage(area.getWidth(), area.getHeight());
        juce::Graphics g(image);
        lookAndFeel->drawPopupMenuItem(g, area, false, active, highlighted, ticked, subMenu, "Dark",
                                       subMenu ? "" : "Ctrl+D", nullptr, nullptr);
        return image;
    };

    // Highlighted: the patch light colour inside a 1-pixel margin.
    const auto highlighted = draw(true, false);
    EXPECT_EQ(highlighted.getPixelAt(1, 1), juce::Colour(0xFFDF6461));
    EXPECT_EQ(highlighted.getPixelAt(0, 0), juce::Colours::white);
    EXPECT_EQ(draw(false, false).getPixelAt(1, 1), juce::Colours::white);

    // Ticked: the same bold text, underlined, and no tick mark at the left.
    const auto plain = draw(false, false), ticked = draw(false, true);
    EXPECT_GT(mostDarkenedInARow(plain, ticked), 25);
    // Counts rows with any difference at all. A changed font or a tick mark would alter many rows,
    // an underline just a few.
    int rowsThatDiffer = 0;
    for (int y = 0; y < area.getHeight(); ++y) {
        bool differs = false;
        for (int x = 0; x < area.getWidth(); ++x)
            differs = differs || ticked.getPixelAt(x, y) != plain.getPixelAt(x, y);
        rowsThatDiffer += differs ? 1 : 0;
    }
    EXPECT_LE(rowsThatDiffer, 4); // the underline, anti-aliased

    // A submenu arrow at half alpha near the right edge.
    const auto withArrow = draw(false, false, true, true);
    bool arrowFound = false;
    for (int x = 180; x < 196; ++x) {
        // Black at half alpha on white has a brightness near 0.5, so the arrow must reach the band
        // between 0.4 and 0.6 and nothing in the strip may be darker. Row 12 is the middle of the
        // 24 pixels.
        const auto pixel = withArrow.getPixelAt(x, 12);
        arrowFound = arrowFound || (pixel.getBrightness() < 0.6f && pixel.getBrightness() > 0.4f);
        EXPECT_GT(pixel.getBrightness(), 0.4f) << x;
    }
    EXPECT_TRUE(arrowFound);

    // Inactive text at half alpha: nothing fully dark.
    const auto inactive = draw(false, false, false);
    for (int y = 0; y < area.getHeight(); ++y)
        for (int x = 0; x < 60; ++x)
            EXPECT_GT(inactive.getPixelAt(x, y).getBrightness(), 0.4f);
}

TEST(LookAndFeel, PopupMenuSeparatorIsADarkLineOverALightOne)
{
    auto lookAndFeel = MakeMVELookAndFeel({});
    // A mid grey leaves room both ways; on white the lighter line could not be seen.
    const auto grey = juce::Colour(0xFF808080);
    auto image = blankImage(100, 10, grey);
    {
        juce::Graphics g(image);
        lookAndFeel->drawPopupMenuItem(g, { 0, 0, 100, 10 }, true, true, false, false, false, {}, {}, nullptr,
                                       nullptr);
    }
    EXPECT_LT(image.getPixelAt(50, 4).getBrightness(), grey.getBrightness());
    EXPECT_GT(image.getPixelAt(50, 5).getBrightness(), grey.getBrightness());
    // Columns 4 and 95 must lie beyond the ends of the lines and rows 3 and 6 directly above and
    // below, so the separator is two pixels high and inset at both sides.
    for (const auto& [x, y] : { std::pair { 4, 4 }, std::pair { 95, 5 }, std::pair { 50, 3 }, std::pair { 50, 6 } })
        EXPECT_EQ(image.getPixelAt(x, y), grey) << x << "," << y;
}

TEST(LookAndFeel, MenuBarTakesThePatchColours)
{
    auto lookAndFeel = MakeMVELookAndFeel(lightRed);
    juce::MenuBarComponent bar;
    auto image = blankImage(300, 24);
    {
        juce::Graphics g(image);
        lookAndFeel->drawMenuBarBackground(g, 300, 24, false, bar);
    }
    EXPECT_EQ(image.getPixelAt(299, 23), juce::Colour(0xFF440200));

    struct Case {
        bool mouseOver, open;
        juce::uint32 fill, text;
    };
    // The last two cases differ in the mouse alone and expect the same fill: an open menu takes
    // precedence over hovering.
    for (const Case c : { Case { false, false, 0xFF440200, 0xFFFFFFFF }, Case { true, false, 0xFFA40905, 0xFFFFFFFF },
                          Case { true, true, 0xFFDF6461, 0xFFFFFFFF }, Case { false, true, 0xFFDF6461, 0xFFFFFFFF } }) {
        auto item = blankImage(60, 24);
        {
            juce::Graphics g(item);
            lookAndFeel->drawMenuBarItem(g, 60, 24, 0, "View", c.mouseOver, c.open, false, bar);
        }
        EXPECT_EQ(item.getPixelAt(0, 0), juce::Colour(c.fill)) << c.mouseOver << c.open;
        // Only pixels of exactly the text colour count; the anti-aliased edges of the glyphs do
        // not match, which is why a low count is enough.
        int textPixels = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 60; ++x)
                textPixels += item.getPixelAt(x, y) == juce::Colour(c.text) ? 1 : 0;
        EXPECT_GT(textPixels, 10) << c.mouseOver << c.open;
    }
}

TEST(LookAndFeel, ComboBoxArrowAndPressedFill)
{
    auto lookAndFeel = MakeMVELookAndFeel({ MVEColourSchemeModeDark, MVEColourSchemeColorGrey });
    juce::ComboBox box;
    box.setLookAndFeel(lookAndFeel.get());
    box.setSize(100, 24);
    auto draw = [&](bool down) {
        auto image = blankImage(100, 24);
        juce::Graphics g(image);
        lookAndFeel->drawComboBox(g, 100, 24, down, 0, 0, 100, 24, box);
        return image;
    };
    // The arrow (M3 at alpha 0.9 over M0) inside its zone, the fill elsewhere.
    const auto arrow = juce::Colour(0xFF3A3A3A).interpolatedWith(juce::Colour(0xFF555555), 0.9f);
    auto image = draw(false);
    // Worked out per channel: 0x3A is 58 and 0x55 is 85, so 58 + 0.9 * 27 is about 82, a
    // brightness near 0.32.
    EXPECT_NEAR(image.getPixelAt(87, 11).getBrightness(), arrow.getBrightness(), 0.02f);
    EXPECT_EQ(image.getPixelAt(50, 12), juce::Colour(0xFF3A3A3A));
    EXPECT_EQ(image.getPixelAt(87, 4), juce::Colour(0xFF3A3A3A));
    EXPECT_EQ(draw(true).getPixelAt(50, 12), juce::Colour(0xFF444444));

    box.setEnabled(false);
    image = draw(false);
    EXPECT_LT(image.getPixelAt(87, 11).getBrightness(), arrow.getBrightness() - 0.05f);
    box.setLookAndFeel(nullptr);
}

TEST(LookAndFeel, OtherTypefacesAreNotReplaced)
{
    auto lookAndFeel = MakeMVELookAndFeel({});
    // Bold is asked for so that a mistaken replacement would return exactly fonts.bold; the name
    // check also catches Lato in another object.
    const auto typeface = lookAndFeel->getTypefaceForFont(juce::Font("DejaVu Sans Mono", 12.0f, juce::Font::bold));
    EXPECT_NE(typeface, MVELookAndFeelFonts::instance().bold);
    EXPECT_NE(typeface->getName(), "Lato");
}


TEST(LookAndFeel, AlertIconSitsInsideTheBoxLeftOfTheTextAndStandsOut)
{
    const MVEColourScheme schemes[] = { lightRed, { MVEColourSchemeModeDark, MVEColourSchemeColorYellow } };
    const juce::MessageBoxIconType icons[] = { juce::MessageBoxIconType::WarningIcon,
                                               juce::MessageBoxIconType::QuestionIcon,
                                               juce::MessageBoxIconType::InfoIcon };
    for (const auto scheme : schemes)
        for (const auto type : icons) {
            SCOPED_TRACE(testing::Message() << "mode " << scheme.mode << ", icon " << int(type));
            auto lookAndFeel = MakeMVELookAndFeel(scheme);
            juce::AlertWindow alert("Reset bank", "All 128 patches of the bank are replaced.", type);
            alert.setLookAndFeel(lookAndFeel.get());
            alert.addButton("Yes", 1);
            alert.addButton("No", 0);
            // The snapshot paints the window without showing it. The background colour is looked
            // up before the look-and-feel is detached, because afterwards the default one would
            // answer.
            const auto image = alert.createComponentSnapshot(alert.getLocalBounds());
            const auto background = alert.findColour(juce::AlertWindow::backgroundColourId);
            alert.setLookAndFeel(nullptr);

            // The icon's pixels: those of the strip left of the text that are not the background.
            juce::Rectangle<int> icon;
            double strongest = 1.0;
            // The 3-pixel margin keeps the window's outline from being counted as part of the
            // icon.
            for (int y = 3; y < image.getHeight() - 3; ++y)
                for (int x = 3; x < 80; ++x) {
                    const auto pixel = image.getPixelAt(x, y);
                    if (pixel == background)
                        continue;
                    // Grows a bounding box from single pixels: (12, 30) and (50, 60) give x 12, y
                    // 30, width 39 and height 31. If nothing was drawn it stays empty and the
                    // minimum width of 30 fails.
                    icon = icon.isEmpty() ? juce::Rectangle<int>(x, y, 1, 1) : icon.getUnion({ x, y, 1, 1 });
                    strongest = std::max(strongest, MVETest::contrastRatio(pixel, background));
                }
            EXPECT_GE(icon.getX(), 10);
            EXPECT_GE(icon.getY(), 24);
            EXPECT_LE(icon.getRight(), 72);
            EXPECT_LE(icon.getWidth(), 48);
            EXPECT_LE(icon.getHeight(), 48);
            EXPECT_GE(icon.getWidth(), 30);
            EXPECT_GE(strongest, 3.0);
        }
}

TEST(LookAndFeel, ProgressTextReadsOnBothSidesOfTheFillEdge)
{
    for (const auto scheme : { lightRed, MVEColourScheme { MVEColourSchemeModeDark, MVEColourSchemeColorYellow } }) {
        SCOPED_TRACE(testing::Message() << "mode " << scheme.mode);
        auto lookAndFeel = MakeMVELookAndFeel(scheme);
        // The bar keeps a reference to this variable, so it must be declared before the bar and
        // outlive it.
        double progress = 0.5;
        juce::ProgressBar bar(progress);
        bar.setLookAndFeel(lookAndFeel.get());
        bar.setSize(330, 20);
        auto image = blankImage(330, 20);
        {
            juce::Graphics g(image);
            lookAndFeel->drawProgressBar(g, bar, 330, 20, progress, "50%");
        }
        const auto empty = bar.findColour(juce::ProgressBar::backgroundColourId);
        const auto fill = bar.findColour(juce::ProgressBar::foregroundColourId);
        bar.setLookAndFeel(nullptr);

        // The fill ends at the middle, through the text: the glyphs on each side stand out from
        // what is behind them there.
        auto strongest = [&](int from, int to, juce::Colour behind) {
            // Starts at the contrast of two equal colours, the lowest there is, so text that
            // cannot be told from what lies behind it leaves the result at 1.0.
            double best = 1.0;
            for (int x = from; x < to; ++x)
                for (int y = 3; y < 17; ++y)
                    best = std::max(best, MVETest::contrastRatio(image.getPixelAt(x, y), behind));
            return best;
        };
        // Half of 330 puts the edge at 165. The strips cover columns 155 to 163 and 166 to 174,
        // leaving out the two columns at the edge, where the colours may blend.
        EXPECT_GE(strongest(155, 164, fill), 3.0);
        EXPECT_GE(strongest(166, 175, empty), 3.0);
    }
}
