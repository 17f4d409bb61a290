#include "look/lookandfeel.h"

#include <gtest/gtest.h>

TEST(LookAndFeel, LatoIsTheDefaultTypefaceInEveryStyle)
{
    auto lookAndFeel = MakeMVELookAndFeel({});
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
