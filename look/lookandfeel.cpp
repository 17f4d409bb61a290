/*
 * Draws buttons, menus, combo boxes, tooltips, alert boxes and progress bars in a flat style, with
 * bold Lato text and colours taken from a scheme. A scheme picks one mode row and one tint row of
 * the colour tables, and setScheme copies their entries into the look and feel's colour
 * identifiers. The drawing methods then read those identifiers back through findColour, so they
 * hold almost no colours of their own. Text goes through the default sans-serif name, which
 * getTypefaceForFont turns into one of four typefaces kept in a shared singleton. The free
 * functions at the end read the tables directly, without a look and feel.
 */
#include "look/lookandfeel.h"

#include "look/colour_ids.h"
#include "look/colour_tables.h"
#include "look/contrast.h"

#include "lato_fonts.h"

#include <algorithm>

namespace {

juce::Typeface::Ptr loadTypeface(const char* data, int size)
{
    // The embedded data gives its size as an int, while the framework takes a size_t, hence the
    // cast.
    return juce::Typeface::createSystemTypefaceFor(data, static_cast<size_t>(size));
}

// Where each colour identifier takes its colour: entry `index` of the tint row (S0..S9) or of
// the mode row (M0..M10) of the scheme.
struct SchemeEntry {
    // The key under which setScheme stores the colour and findColour looks it up.
    int id;
    // Chooses the row, and with it the range of `index`: the tint row has ten entries, the mode
    // row eleven.
    bool fromTint;
    // Not checked when it is used, so it must stay within 0..9 for a tint entry and 0..10 for a
    // mode entry.
    int index;
};

constexpr SchemeEntry tintEntry(int id, int index) { return { id, true, index }; }
constexpr SchemeEntry modeEntry(int id, int index) { return { id, false, index }; }

// setScheme applies these from top to bottom, so if an identifier were listed twice the later
// entry would win. An identifier left out keeps what the framework's own colour scheme gives it.
// Example: Slider::thumbColourId is tint entry 6, so with mode 1 and tint 2 it takes entry 6 of
// row 1 * 9 + 2 = 11.
const SchemeEntry schemeEntries[] = {
    // The program's own identifiers.
    tintEntry(patchDarkColourId, 0), tintEntry(patchDarkTextColourId, 1), tintEntry(patchLightColourId, 2),
    tintEntry(patchLightTextColourId, 3), tintEntry(patchBarColourId, 4), tintEntry(patchBarTextColourId, 5),
    tintEntry(patchControlColourId, 6), tintEntry(patchControlHighlightColourId, 7),
    tintEntry(patchFeedbackColourId, 8), tintEntry(patchFeedbackHighlightColourId, 9),
    modeEntry(backgroundColourId, 0), modeEntry(pressedColourId, 1), modeEntry(lineColourId, 2),
    modeEntry(shadeColourId, 3), modeEntry(mode4ColourId, 4), modeEntry(mode5ColourId, 5), modeEntry(textColourId, 6),
    modeEntry(mode7ColourId, 7), modeEntry(mode8ColourId, 8), modeEntry(mode9ColourId, 9),
    modeEntry(mode10ColourId, 10),
    // The framework's widgets.
    modeEntry(juce::ResizableWindow::backgroundColourId, 0),
    modeEntry(juce::Label::textColourId, 6),
    modeEntry(juce::ComboBox::textColourId, 6),
    modeEntry(juce::ComboBox::backgroundColourId, 0),
    modeEntry(juce::ComboBox::arrowColourId, 3),
    modeEntry(juce::ComboBox::outlineColourId, 2),
    modeEntry(juce::ComboBox::focusedOutlineColourId, 2),
    modeEntry(juce::PopupMenu::backgroundColourId, 0),
    modeEntry(juce::PopupMenu::textColourId, 6),
    modeEntry(juce::PopupMenu::headerTextColourId, 7),
    tintEntry(juce::PopupMenu::highlightedBackgroundColourId, 2),
    tintEntry(juce::PopupMenu::highlightedTextColourId, 3),
    modeEntry(juce::Slider::rotarySliderOutlineColourId, 3),
    tintEntry(juce::Slider::rotarySliderFillColourId, 7),
    tintEntry(juce::Slider::thumbColourId, 6),
    modeEntry(juce::Slider::textBoxTextColourId, 6),
    modeEntry(juce::Slider::textBoxBackgroundColourId, 0),
    modeEntry(juce::Slider::textBoxOutlineColourId, 3),
    modeEntry(juce::TooltipWindow::textColourId, 6),
    modeEntry(juce::TooltipWindow::outlineColourId, 3),
    modeEntry(juce::TooltipWindow::backgroundColourId, 0),
    modeEntry(juce::BubbleComponent::backgroundColourId, 0),
    modeEntry(juce::BubbleComponent::outlineColourId, 2),
    modeEntry(juce::ScrollBar::thumbColourId, 10),
    modeEntry(juce::ListBox::backgroundColourId, 0),
    modeEntry(juce::ListBox::outlineColourId, 2),
    modeEntry(juce::ListBox::textColourId, 6),
    modeEntry(juce::ToggleButton::tickColourId, 6),
    modeEntry(juce::ToggleButton::tickDisabledColourId, 2),
    tintEntry(juce::TextEditor::highlightColourId, 2),
    tintEntry(juce::TextEditor::highlightedTextColourId, 3),
    modeEntry(juce::TextEditor::backgroundColourId, 0),
    modeEntry(juce::TextEditor::textColourId, 6),
    modeEntry(juce::TextEditor::outlineColourId, 2),
    tintEntry(juce::TextEditor::focusedOutlineColourId, 7),
    modeEntry(juce::TextEditor::shadowColourId, 0),
    tintEntry(juce::CaretComponent::caretColourId, 7),
    modeEntry(juce::TextButton::buttonColourId, 0),
    modeEntry(juce::TextButton::buttonOnColourId, 0),
    modeEntry(juce::TextButton::textColourOffId, 6),
    modeEntry(juce::TextButton::textColourOnId, 6),
    tintEntry(juce::AlertWindow::backgroundColourId, 2),
    tintEntry(juce::AlertWindow::textColourId, 3),
    tintEntry(juce::AlertWindow::outlineColourId, 0),
    tintEntry(juce::ProgressBar::backgroundColourId, 0),
    tintEntry(juce::ProgressBar::foregroundColourId, 1),
};

// Light or dark framework colours with Lato as the default typeface.
class MVELookAndFeel final : public MVELookAndFeelBase {
public:
    // Ready to draw once built: both the typeface and the colours are in place before a component
    // can use it. The class is final, so the virtual setScheme called from here is the one below.
    explicit MVELookAndFeel(MVEColourScheme scheme)
    {
        setDefaultSansSerifTypeface(MVELookAndFeelFonts::instance().regular);
        setScheme(scheme);
    }

    juce::Typeface::Ptr getTypefaceForFont(const juce::Font& font) override
    {
        // Only fonts that ask for the default sans-serif name get Lato; a font that names another
        // typeface goes to the framework. boldFont builds its fonts with this name for that
        // reason.
        if (font.getTypefaceName() == juce::Font::getDefaultSansSerifFontName()) {
            const auto& fonts = MVELookAndFeelFonts::instance();
            // Tested before the single styles, since a bold italic font also answers true to
            // isBold and would otherwise lose its slant.
            if (font.isBold() && font.isItalic())
                return fonts.boldItalic;
            if (font.isBold())
                return fonts.bold;
            if (font.isItalic())
                return fonts.italic;
        }
        return LookAndFeel_V4::getTypefaceForFont(font);
    }

    // Buttons ---------------------------------------------------------------------------------

    void drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour& background,
                              bool highlighted, bool down) override
    {
        // The outline is stroked centred on `bounds`. Reducing by 1, half of its width of 2, keeps
        // the whole stroke inside the button instead of clipping its outer half.
        constexpr float corner = 4.0f, outline = 2.0f;
        const auto bounds = button.getLocalBounds().toFloat().reduced(1.0f);

        // Keyboard focus shows only as a stronger saturation, so a grey background hardly changes
        // with it. Passing true counts focus held by a child component as well.
        auto base = background.withMultipliedSaturation(button.hasKeyboardFocus(true) ? 1.3f : 0.9f)
                        .withMultipliedAlpha(button.isEnabled() ? 1.0f : 0.5f);
        // Pressed is tested first because a pressed button is usually under the mouse too; the
        // stronger shift of 0.2 then replaces the hover shift of 0.05 rather than adding to it.
        if (down)
            base = base.contrasting(0.2f);
        else if (highlighted)
            base = base.contrasting(0.05f);

        const bool left = button.isConnectedOnLeft(), right = button.isConnectedOnRight();
        const bool top = button.isConnectedOnTop(), bottom = button.isConnectedOnBottom();
        // Buttons borrow the combo box outline identifier, so the two kinds of control share one
        // line colour and change together.
        const auto outlineColour = button.findColour(juce::ComboBox::outlineColourId);
        if (left || right || top || bottom) {
            // Corners are rounded only where neither adjoining edge meets another button.
            juce::Path path;
            // The four flags stand for top left, top right, bottom left and bottom right. A button
            // joined only on its left gets two square corners on the left and two rounded ones on
            // the right.
            path.addRoundedRectangle(bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(), corner,
                                     corner, !(left || top), !(right || top), !(left || bottom),
                                     !(right || bottom));
            g.setColour(base);
            g.fillPath(path);
            g.setColour(outlineColour);
            g.strokePath(path, juce::PathStrokeType(outline));
        } else {
            g.setColour(base);
            g.fillRoundedRectangle(bounds, corner);
            g.setColour(outlineColour);
            g.drawRoundedRectangle(bounds, corner, outline);
        }
    }

    juce::Font getTextButtonFont(juce::TextButton&, int buttonHeight) override
    {
        // Six tenths of the button's height, capped at 15, which is reached at a height of 25. A
        // height of 20 gives 12. Heights below 8 count as 8, so the font never drops under 4.8.
        return boldFont(std::min(15.0f, static_cast<float>(std::max(buttonHeight, 8)) * 0.6f), -0.04f);
    }

    int getTextButtonWidthToFitText(juce::TextButton& button, int buttonHeight) override
    {
        // Measures with the same font the button is drawn in, so the two must stay in step. The
        // padding grows with the height: a button 24 high gets its text width plus 24, one 12 high
        // gets plus 10.
        return getTextButtonFont(button, buttonHeight).getStringWidth(button.getButtonText())
             + (buttonHeight >= 14 ? buttonHeight : 10);
    }

    // Popup menus -----------------------------------------------------------------------------

    void drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                           bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                           const juce::String& shortcutKeyText, const juce::Drawable*,
                           const juce::Colour* textColourToUse) override
    {
        if (isSeparator) {
            // A dark line over a light one, engraved into the menu.
            auto r = area.reduced(5, 0);
            // Leaves the two lines around the middle: in an item 10 high, 4 rows are removed, the
            // dark line takes row 4 and the light one row 5. Both colours are translucent, so they
            // work on different menu backgrounds.
            r.removeFromTop(r.getHeight() / 2 - 1);
            g.setColour(juce::Colour(0x33000000));
            g.fillRect(r.removeFromTop(1));
            g.setColour(juce::Colour(0x66FFFFFF));
            g.fillRect(r.removeFromTop(1));
            return;
        }

        // A colour given for the item replaces the menu's text colour, but only while the item is
        // not highlighted; the highlighted text colour chosen further down takes precedence over
        // both.
        const auto textColour = textColourToUse != nullptr ? *textColourToUse : findColour(juce::PopupMenu::textColourId);
        auto r = area.reduced(1);
        if (isHighlighted) {
            g.setColour(findColour(juce::PopupMenu::highlightedBackgroundColourId));
            g.fillRect(r);
        }

        // A ticked item shows as bold underlined text instead of a tick mark.
        auto font = getPopupMenuFont();
        if (isTicked)
            font = font.withStyle(juce::Font::bold | juce::Font::underlined);
        // Keeps the text inside low items: an item 13 high limits the font to 10, while one 20
        // high would allow 15.4 and so leaves the usual 14.
        font.setHeight(std::min(font.getHeight(), static_cast<float>(area.getHeight()) / 1.3f));
        g.setFont(font);

        r.removeFromLeft(4);
        // The arrow's strip is cut from `r` before the text is drawn, so the item's text ends
        // short of the arrow. The triangle is `a` high and 0.6 * `a` wide, starting at the strip's
        // left edge.
        if (hasSubMenu) {
            const float a = 0.6f * getPopupMenuFont().getAscent();
            r.removeFromRight(4);
            const auto x = static_cast<float>(r.removeFromRight(static_cast<int>(a)).getX());
            const auto cy = static_cast<float>(r.getCentreY());
            juce::Path arrow;
            arrow.addTriangle(x, cy - a / 2.0f, x, cy + a / 2.0f, x + 0.6f * a, cy);
            // Uses the scheme's text colours at half strength; a colour given for the item does
            // not reach its arrow.
            g.setColour((isHighlighted ? findColour(patchLightTextColourId) : findColour(textColourId))
                            .withMultipliedAlpha(0.5f));
            g.fillPath(arrow);
        }
        r.removeFromRight(3);

        const auto colour = isHighlighted ? findColour(juce::PopupMenu::highlightedTextColourId) : textColour;
        g.setColour(colour.withMultipliedAlpha(isActive ? 1.0f : 0.5f));
        g.drawFittedText(text, r, juce::Justification::centredLeft, 1);

        // Shares the rectangle of the item's text but is aligned to its right end. Being a copy of
        // `font`, the smaller font keeps the bold and underline of a ticked item.
        if (shortcutKeyText.isNotEmpty()) {
            auto small = font;
            small.setHeight(font.getHeight() * 0.75f);
            small.setHorizontalScale(0.95f);
            g.setFont(small);
            g.drawText(shortcutKeyText, r, juce::Justification::centredRight, true);
        }
    }

    void drawPopupMenuSectionHeader(juce::Graphics& g, const juce::Rectangle<int>& area,
                                    const juce::String& sectionName) override
    {
        const auto font = getPopupMenuFont();
        g.setFont(font.boldened());
        g.setColour(findColour(juce::PopupMenu::headerTextColourId));
        g.drawFittedText(sectionName, area.translated(3, 0), juce::Justification::centredLeft, 1);

        // A rule from after the title to the right edge.
        const auto y = static_cast<float>(area.getCentreY() + 1);
        // The title is drawn 3 pixels in, so the rule begins 8 pixels after it. In an area 200
        // wide from 0, a title 60 wide gives a rule from 71 to 194. When the title leaves no room,
        // the test below drops the rule.
        const auto from = static_cast<float>(area.getX() + font.getStringWidth(sectionName) + 11);
        const auto to = static_cast<float>(area.getRight() - 6);
        if (to > from)
            g.drawLine(from, y, to, y, 1.0f);
    }

    // The framework also asks for this font when it measures items, so changing it alters the
    // menu's size as well as its text.
    juce::Font getPopupMenuFont() override { return boldFont(14.0f, -0.03f); }

    void getIdealPopupMenuItemSize(const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                   int& idealWidth, int& idealHeight) override
    {
        LookAndFeel_V4::getIdealPopupMenuItemSize(text, isSeparator, standardMenuItemHeight, idealWidth, idealHeight);
        // Three pixels of extra air for items with text; separators keep the framework's height.
        if (!isSeparator)
            idealHeight += 3;
    }

    // Menu bar --------------------------------------------------------------------------------

    void drawMenuBarBackground(juce::Graphics& g, int width, int height, bool, juce::MenuBarComponent&) override
    {
        g.setColour(findColour(patchBarColourId));
        g.fillRect(0, 0, width, height);
    }

    int getDefaultMenuBarHeight() override { return 24; }

    void drawMenuBarItem(juce::Graphics& g, int width, int height, int, const juce::String& itemText,
                         bool isMouseOverItem, bool isMenuOpen, bool, juce::MenuBarComponent&) override
    {
        int fill = patchBarColourId, text = patchBarTextColourId;
        // An open menu is tested before the hover state, so its title keeps the light colours
        // while the mouse is over it. The fill and text identifiers change in pairs, because each
        // text colour belongs to its background.
        if (isMenuOpen) {
            fill = patchLightColourId;
            text = patchLightTextColourId;
        } else if (isMouseOverItem) {
            fill = patchDarkColourId;
            text = patchDarkTextColourId;
        }
        g.setColour(findColour(fill));
        g.fillRect(0, 0, width, height);
        g.setColour(findColour(text));
        g.setFont(boldFont(13.0f, -0.03f));
        g.drawFittedText(itemText, 0, 0, width, height, juce::Justification::centred, 1);
    }

    // Combo boxes, slider pop-ups, tooltips ---------------------------------------------------

    void drawComboBox(juce::Graphics& g, int width, int height, bool isButtonDown, int, int, int, int,
                      juce::ComboBox& box) override
    {
        constexpr float corner = 3.0f;
        const juce::Rectangle<int> bounds(0, 0, width, height);
        // Colours are asked of the box, not of the look and feel, so a colour set on a single box
        // takes effect; otherwise the scheme's colour is found.
        g.setColour(isButtonDown ? box.findColour(pressedColourId) : box.findColour(juce::ComboBox::backgroundColourId));
        g.fillRoundedRectangle(bounds.toFloat(), corner);
        g.setColour(box.findColour(juce::ComboBox::outlineColourId));
        g.drawRoundedRectangle(bounds.toFloat().reduced(1.0f), corner, 2.0f);

        // The arrow's place is tied to positionComboBoxText. In a box 100 wide the zone spans 80
        // to 94 and the arrow 83 to 91, while the label ends at 76, so text and arrow do not meet.
        const juce::Rectangle<int> zone(width - 20, 0, 14, height);
        const auto cx = static_cast<float>(zone.getCentreX()), cy = static_cast<float>(zone.getCentreY());
        juce::Path arrow;
        arrow.addTriangle(static_cast<float>(zone.getX() + 3), cy - 2.0f, cx, cy + 3.0f,
                          static_cast<float>(zone.getRight() - 3), cy - 2.0f);
        // withAlpha replaces the colour's own alpha instead of scaling it, so the arrow has the
        // same strength whatever the scheme holds.
        g.setColour(box.findColour(juce::ComboBox::arrowColourId).withAlpha(box.isEnabled() ? 0.9f : 0.2f));
        g.fillPath(arrow);
    }

    juce::Font getComboBoxFont(juce::ComboBox& box) override
    {
        return boldFont(std::min(16.0f, static_cast<float>(box.getHeight()) * 0.6f), -0.02f);
    }

    void positionComboBoxText(juce::ComboBox& box, juce::Label& label) override
    {
        // The label starts 1 pixel in and ends 24 pixels before the right edge, clear of the arrow
        // zone drawn by drawComboBox. Widening that zone means narrowing this label too.
        label.setBounds(1, 1, box.getWidth() - 25, box.getHeight() - 2);
        label.setFont(getComboBoxFont(box));
    }

    juce::Font getSliderPopupFont(juce::Slider&) override { return boldFont(14.0f, -0.02f); }

    void drawTooltip(juce::Graphics& g, const juce::String& text, int width, int height) override
    {
        const juce::Rectangle<int> bounds(0, 0, width, height);
        g.setColour(findColour(juce::TooltipWindow::backgroundColourId));
        g.fillRect(bounds);
        g.setColour(findColour(juce::TooltipWindow::outlineColourId));
        g.drawRect(bounds.toFloat().reduced(0.5f), 1.0f);

        juce::AttributedString string;
        string.setJustification(juce::Justification::centred);
        string.append(text, boldFont(14.0f, 0.0f), findColour(juce::TooltipWindow::textColourId));
        juce::TextLayout layout;
        // Lines are at most 400 pixels long; balancing them avoids a long first line followed by a
        // single leftover word.
        layout.createLayoutWithBalancedLineLengths(string, 400.0f);
        layout.draw(g, bounds.toFloat());
    }

    // Alert boxes -----------------------------------------------------------------------------

    void drawAlertBox(juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>&,
                      juce::TextLayout& textLayout) override
    {
        constexpr float corner = 4.0f;
        const auto background = alert.findColour(juce::AlertWindow::backgroundColourId);
        const auto ink = alert.findColour(juce::AlertWindow::textColourId);
        g.setColour(alert.findColour(juce::AlertWindow::outlineColourId));
        // Half of this stroke falls outside the window and is clipped, leaving a rim one pixel
        // wide. The background is filled from one pixel in, right beside it.
        g.drawRoundedRectangle(alert.getLocalBounds().toFloat(), corner, 2.0f);
        const auto bounds = alert.getLocalBounds().reduced(1);
        g.setColour(background);
        g.fillRoundedRectangle(bounds.toFloat(), corner);

        // The icon sits in the strip the window keeps left of its text, level with the title,
        // drawn in the text's colour with its sign cut out, never below the readable contrast.
        const bool hasIcon = alert.getAlertType() != juce::MessageBoxIconType::NoIcon;
        if (hasIcon) {
            // At most 44, less when the window is low: with bounds 100 high and a button row of
            // 40, 100 - 40 - 30 leaves 30. The icon is centred in its strip, so at full size it
            // has 18 pixels on each side.
            const int size = std::min(alertIconSize, bounds.getHeight() - getAlertWindowButtonHeight() - alertTextTop);
            const juce::Rectangle<float> area(static_cast<float>(bounds.getX() + (alertIconStrip - size) / 2),
                                              static_cast<float>(alertTextTop), static_cast<float>(size),
                                              static_cast<float>(size));
            juce::Path icon;
            juce::String sign;
            if (alert.getAlertType() == juce::MessageBoxIconType::WarningIcon) {
                icon.addTriangle(area.getCentreX(), area.getY(), area.getRight(), area.getBottom(), area.getX(),
                                 area.getBottom());
                // Rounded before the sign joins the path, so that only the triangle's corners are
                // softened and the sign keeps its shape.
                icon = icon.createPathWithRoundedCorners(3.0f);
                sign = "!";
            } else {
                icon.addEllipse(area);
                sign = alert.getAlertType() == juce::MessageBoxIconType::InfoIcon ? "i" : "?";
            }
            juce::GlyphArrangement glyphs;
            // Dropping the top 15% moves the sign's centre down by half of that, about 3 pixels at
            // size 44, towards the wider part of the triangle.
            const auto signArea = area.withTrimmedTop(area.getHeight() * 0.15f);
            glyphs.addFittedText(boldFont(area.getHeight() * 0.7f, 0.0f), sign, signArea.getX(), signArea.getY(),
                                 signArea.getWidth(), signArea.getHeight(), juce::Justification::centred, 1);
            glyphs.createPath(icon);
            // The sign's outlines now lie in the same path as the shape. With the even-odd rule,
            // an area covered by both counts as outside, so the background shows through the sign.
            icon.setUsingNonZeroWinding(false);
            g.setColour(MVEReadableOn(ink, background));
            g.fillPath(icon);
        }

        g.setColour(ink);
        // The top of 30 equals alertTextTop, which places the icon; change both together or the
        // icon and the title no longer line up.
        const juce::Rectangle<int> textBounds(bounds.getX() + (hasIcon ? alertIconStrip : 0), 30, bounds.getWidth(),
                                              bounds.getHeight() - getAlertWindowButtonHeight() - 20);
        textLayout.draw(g, textBounds.toFloat());
    }

    // Progress bars ---------------------------------------------------------------------------

    void drawProgressBar(juce::Graphics& g, juce::ProgressBar& bar, int width, int height, double progress,
                         const juce::String& text) override
    {
        // Square bars, progress outside 0..1 (the framework's sign for an unknown duration) and
        // bars without text need no two-coloured text, so the framework draws them whole.
        if (width == height || progress < 0.0 || progress > 1.0 || text.isEmpty()) {
            LookAndFeel_V4::drawProgressBar(g, bar, width, height, progress, text);
            return;
        }
        {
            // The framework draws the bar with an empty text, so the text appears only once,
            // below. The saved state keeps its clipping and colours from carrying over to that
            // text.
            const juce::Graphics::ScopedSaveState state(g);
            LookAndFeel_V4::drawProgressBar(g, bar, width, height, progress, {});
        }
        // The text takes the empty part's colour over the fill and the fill's colour beyond it,
        // so it reads wherever the fill's edge crosses it.
        const int edge = juce::roundToInt(static_cast<double>(width) * progress);
        g.setFont(juce::Font(static_cast<float>(height) * 0.6f));
        // At a width of 200 and a progress of 0.25 the edge is 50, giving parts 0..50 and 50..200.
        // At 0 or 1 one part is empty and draws nothing.
        const juce::Rectangle<int> parts[] = { { 0, 0, edge, height }, { edge, 0, width - edge, height } };
        const juce::Colour inks[] = { bar.findColour(juce::ProgressBar::backgroundColourId),
                                      bar.findColour(juce::ProgressBar::foregroundColourId) };
        // Both passes lay the text out over the whole bar and differ only in clip and colour, so
        // the letters join exactly at the edge. The clip must be restored between them: the second
        // part does not overlap the first, and nothing of it would be left.
        for (int i = 0; i < 2; ++i) {
            const juce::Graphics::ScopedSaveState state(g);
            g.reduceClipRegion(parts[i]);
            g.setColour(inks[i]);
            g.drawText(text, 0, 0, width, height, juce::Justification::centred, false);
        }
    }

    // Scheme ----------------------------------------------------------------------------------

    void setScheme(MVEColourScheme scheme) override
    {
        scheme_ = scheme;
        // Out-of-range values read as light and grey.
        const uint32_t mode = scheme.mode <= 3 ? static_cast<uint32_t>(scheme.mode) : 0u;
        // With mode at most 3 and tint at most 8, the largest row is 3 * 9 + 8 = 35, the last of
        // the 36. These limits are what keeps the table reads below in bounds.
        const uint32_t tint = scheme.color <= 8 ? static_cast<uint32_t>(scheme.color) : 0u;
        // Identifiers set by nobody below keep the framework's scheme of the same lightness.
        const bool dark = mode == MVEColourSchemeModeDark || mode == MVEColourSchemeModeHighContrastDark;
        // Must come before the loop: it resets the framework's widget colours, and would overwrite
        // the entries set from the tables.
        setColourScheme(dark ? getDarkColourScheme() : getLightColourScheme());

        const auto* m = MVEColourSchemeModeColours[mode];
        const auto* s = MVEColourSchemeColorColours[mode * 9 + tint];
        // This only stores the colours. Components already on screen are not told, so a caller
        // that changes the scheme of a look and feel in use has to notify or repaint them.
        for (const auto& entry : schemeEntries)
            setColour(entry.id, juce::Colour(entry.fromTint ? s[entry.index] : m[entry.index]));
    }

    MVEColourScheme getScheme() const override { return scheme_; }

private:
    // Every font of the program is bold Lato by the default sans-serif name.
    static juce::Font boldFont(float height, float kerning)
    {
        // Kerning is a fraction of the font's height: -0.04 at a height of 15 draws the letters
        // 0.6 pixels closer together.
        return juce::Font(juce::Font::getDefaultSansSerifFontName(), height, juce::Font::bold)
            .withExtraKerningFactor(kerning);
    }

    // The framework's alert window keeps this strip left of its text for an icon, and starts the
    // text this far down.
    static constexpr int alertIconStrip = 80, alertTextTop = 30;
    static constexpr int alertIconSize = 44;

    // The scheme as it was passed in, before out-of-range values are replaced, so getScheme
    // returns exactly what the caller set.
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

MVELookAndFeelFonts::~MVELookAndFeelFonts()
{
    // Clears the singleton's pointer, so that a later getInstance does not hand out the deleted
    // object.
    clearSingletonInstance();
}

// Defines the static storage behind the declaration in the class, so it must stand in exactly one
// source file.
JUCE_IMPLEMENT_SINGLETON(MVELookAndFeelFonts)

const MVELookAndFeelFonts& MVELookAndFeelFonts::instance()
{
    // The first call loads the four typefaces; later calls return the same object. The reference
    // ends with the framework's shutdown, so ask again rather than keep it in a static.
    return *getInstance();
}

std::unique_ptr<MVELookAndFeelBase> MakeMVELookAndFeel(MVEColourScheme scheme)
{
    // The caller owns the result and must keep it alive as long as components use it, since they
    // do not own their look and feel.
    return std::make_unique<MVELookAndFeel>(scheme);
}

namespace {
// Tint rows of mode 0 come first in the table, so the tint is the row number itself. A tint above
// 8 falls back to row 0, as in setScheme; `entry` is not checked and must be 0..9.
juce::Colour lightRowEntry(uint32_t tint, int entry)
{
    return juce::Colour(MVEColourSchemeColorColours[tint <= 8 ? tint : 0][entry]);
}
} // namespace

// These four read the same entries as the patch dark and light identifiers above, but from the
// rows of mode 0 whatever scheme is current, so in other modes they can differ from what
// findColour gives.
juce::Colour MVELookAndFeelGetColorDark(uint32_t tint) { return lightRowEntry(tint, 0); }
juce::Colour MVELookAndFeelGetColorDarkText(uint32_t tint) { return lightRowEntry(tint, 1); }
juce::Colour MVELookAndFeelGetColorLight(uint32_t tint) { return lightRowEntry(tint, 2); }
juce::Colour MVELookAndFeelGetColorLightText(uint32_t tint) { return lightRowEntry(tint, 3); }
