#include "look/lookandfeel.h"

#include "look/colour_ids.h"
#include "look/colour_tables.h"

#include "lato_fonts.h"

namespace {

juce::Typeface::Ptr loadTypeface(const char* data, int size)
{
    return juce::Typeface::createSystemTypefaceFor(data, static_cast<size_t>(size));
}

// Where each colour identifier takes its colour: entry `index` of the tint row (S0..S9) or of
// the mode row (M0..M10) of the scheme.
struct SchemeEntry {
    int id;
    bool fromTint;
    int index;
};

constexpr SchemeEntry S(int id, int index) { return { id, true, index }; }
constexpr SchemeEntry M(int id, int index) { return { id, false, index }; }

const SchemeEntry schemeEntries[] = {
    // The program's own identifiers.
    S(patchDarkColourId, 0), S(patchDarkTextColourId, 1), S(patchLightColourId, 2), S(patchLightTextColourId, 3),
    S(patchBarColourId, 4), S(patchBarTextColourId, 5), S(patchControlColourId, 6),
    S(patchControlHighlightColourId, 7), S(patchFeedbackColourId, 8), S(patchFeedbackHighlightColourId, 9),
    M(backgroundColourId, 0), M(pressedColourId, 1), M(lineColourId, 2), M(shadeColourId, 3), M(mode4ColourId, 4),
    M(mode5ColourId, 5), M(textColourId, 6), M(mode7ColourId, 7), M(mode8ColourId, 8), M(mode9ColourId, 9),
    M(mode10ColourId, 10),
    // The framework's widgets.
    M(juce::ResizableWindow::backgroundColourId, 0),
    M(juce::Label::textColourId, 6),
    M(juce::ComboBox::textColourId, 6),
    M(juce::ComboBox::backgroundColourId, 0),
    M(juce::ComboBox::arrowColourId, 3),
    M(juce::ComboBox::outlineColourId, 2),
    M(juce::ComboBox::focusedOutlineColourId, 2),
    M(juce::PopupMenu::backgroundColourId, 0),
    M(juce::PopupMenu::textColourId, 6),
    M(juce::PopupMenu::headerTextColourId, 7),
    S(juce::PopupMenu::highlightedBackgroundColourId, 2),
    S(juce::PopupMenu::highlightedTextColourId, 3),
    M(juce::Slider::rotarySliderOutlineColourId, 3),
    S(juce::Slider::rotarySliderFillColourId, 7),
    S(juce::Slider::thumbColourId, 6),
    M(juce::Slider::textBoxTextColourId, 6),
    M(juce::Slider::textBoxBackgroundColourId, 0),
    M(juce::Slider::textBoxOutlineColourId, 3),
    M(juce::TooltipWindow::textColourId, 6),
    M(juce::TooltipWindow::outlineColourId, 3),
    M(juce::TooltipWindow::backgroundColourId, 0),
    M(juce::BubbleComponent::backgroundColourId, 0),
    M(juce::BubbleComponent::outlineColourId, 2),
    M(juce::ScrollBar::thumbColourId, 10),
    M(juce::ListBox::backgroundColourId, 0),
    M(juce::ListBox::outlineColourId, 2),
    M(juce::ListBox::textColourId, 6),
    M(juce::ToggleButton::tickColourId, 6),
    M(juce::ToggleButton::tickDisabledColourId, 2),
    S(juce::TextEditor::highlightColourId, 2),
    S(juce::TextEditor::highlightedTextColourId, 3),
    M(juce::TextEditor::backgroundColourId, 0),
    M(juce::TextEditor::textColourId, 6),
    M(juce::TextEditor::outlineColourId, 2),
    S(juce::TextEditor::focusedOutlineColourId, 7),
    M(juce::TextEditor::shadowColourId, 0),
    S(juce::CaretComponent::caretColourId, 7),
    M(juce::TextButton::buttonColourId, 0),
    M(juce::TextButton::buttonOnColourId, 0),
    M(juce::TextButton::textColourOffId, 6),
    M(juce::TextButton::textColourOnId, 6),
    S(juce::AlertWindow::backgroundColourId, 2),
    S(juce::AlertWindow::textColourId, 3),
    S(juce::AlertWindow::outlineColourId, 0),
    S(juce::ProgressBar::backgroundColourId, 0),
    S(juce::ProgressBar::foregroundColourId, 1),
};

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
        // Out-of-range values read as light and grey.
        const uint32_t mode = scheme.mode <= 3 ? static_cast<uint32_t>(scheme.mode) : 0u;
        const uint32_t tint = scheme.color <= 8 ? static_cast<uint32_t>(scheme.color) : 0u;
        // Identifiers set by nobody below keep the framework's scheme of the same lightness.
        const bool dark = mode == MVEColourSchemeModeDark || mode == MVEColourSchemeModeHighContrastDark;
        setColourScheme(dark ? getDarkColourScheme() : getLightColourScheme());

        const auto* m = MVEColourSchemeModeColours[mode];
        const auto* s = MVEColourSchemeColorColours[mode * 9 + tint];
        for (const auto& entry : schemeEntries)
            setColour(entry.id, juce::Colour(entry.fromTint ? s[entry.index] : m[entry.index]));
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
