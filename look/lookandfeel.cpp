#include "look/lookandfeel.h"

#include "look/colour_ids.h"
#include "look/colour_tables.h"

#include "lato_fonts.h"

namespace {

juce::Typeface::Ptr loadTypeface(const char* data, int size)
{
    return juce::Typeface::createSystemTypefaceFor(data, static_cast<size_t>(size));
}

// Light or dark framework colours with Lato as the default typeface.
class MVELookAndFeel final : public MVELookAndFeelBase {
public:
    explicit MVELookAndFeel(MVEColourScheme scheme)
    {
        setDefaultSansSerifTypeface(MVELookAndFeelFonts::instance().regular);
        setScheme(scheme);
    }

    juce::Typeface::Ptr getTypefaceForFont(const juce::Font& font) override
    {
        if (font.getTypefaceName() == juce::Font::getDefaultSansSerifFontName()) {
            const auto& fonts = MVELookAndFeelFonts::instance();
            if (font.isBold() && font.isItalic())
                return fonts.boldItalic;
            if (font.isBold())
                return fonts.bold;
            if (font.isItalic())
                return fonts.italic;
        }
        return LookAndFeel_V4::getTypefaceForFont(font);
    }

    void setScheme(MVEColourScheme scheme) override
    {
        scheme_ = scheme;
        const bool dark = scheme.mode == MVEColourSchemeModeDark || scheme.mode == MVEColourSchemeModeHighContrastDark;
        setColourScheme(dark ? getDarkColourScheme() : getLightColourScheme());

        const uint32_t mode = scheme.mode <= 3 ? static_cast<uint32_t>(scheme.mode) : 0u;
        const uint32_t tint = scheme.color <= 8 ? static_cast<uint32_t>(scheme.color) : 0u;
        const auto* m = MVEColourSchemeModeColours[mode];
        const auto* s = MVEColourSchemeColorColours[mode * 9 + tint];
        static constexpr int tintIds[10] = {patchDarkColourId,    patchDarkTextColourId,  patchLightColourId,
                                            patchLightTextColourId, patchBarColourId,     patchBarTextColourId,
                                            patchControlColourId, patchControlHighlightColourId,
                                            patchFeedbackColourId, patchFeedbackHighlightColourId};
        for (int i = 0; i < 10; ++i)
            setColour(tintIds[i], juce::Colour(s[i]));
        for (int i = 0; i < 11; ++i)
            setColour(backgroundColourId + i, juce::Colour(m[i]));
    }

    MVEColourScheme getScheme() const override { return scheme_; }

private:
    MVEColourScheme scheme_;
};

} // namespace

MVELookAndFeelFonts::MVELookAndFeelFonts()
    : regular(loadTypeface(LatoFonts::LatoRegular_ttf, LatoFonts::LatoRegular_ttfSize)),
      italic(loadTypeface(LatoFonts::LatoItalic_ttf, LatoFonts::LatoItalic_ttfSize)),
      bold(loadTypeface(LatoFonts::LatoBold_ttf, LatoFonts::LatoBold_ttfSize)),
      boldItalic(loadTypeface(LatoFonts::LatoBoldItalic_ttf, LatoFonts::LatoBoldItalic_ttfSize))
{
}

const MVELookAndFeelFonts& MVELookAndFeelFonts::instance()
{
    static const MVELookAndFeelFonts fonts;
    return fonts;
}

std::unique_ptr<MVELookAndFeelBase> MakeMVELookAndFeel(MVEColourScheme scheme)
{
    return std::make_unique<MVELookAndFeel>(scheme);
}

namespace {
juce::Colour lightRowEntry(uint32_t tint, int entry)
{
    return juce::Colour(MVEColourSchemeColorColours[tint <= 8 ? tint : 0][entry]);
}
} // namespace

juce::Colour MVELookAndFeelGetColorDark(uint32_t tint) { return lightRowEntry(tint, 0); }
juce::Colour MVELookAndFeelGetColorDarkText(uint32_t tint) { return lightRowEntry(tint, 1); }
juce::Colour MVELookAndFeelGetColorLight(uint32_t tint) { return lightRowEntry(tint, 2); }
juce::Colour MVELookAndFeelGetColorLightText(uint32_t tint) { return lightRowEntry(tint, 3); }
