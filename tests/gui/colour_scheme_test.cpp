// Every colour identifier of every scheme, checked against the colour tables as written in the
// design (pasted below as text and parsed here, so a slip in the program's own tables shows).
#include "look/colour_ids.h"
#include "look/lookandfeel.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Rows are found by position, so they must stay in mode order. The label fills cell 0, which puts
// entry Mn in cell n + 1.
const char* const modeTable = R"(
| mode | M0 | M1 | M2 | M3 | M4 | M5 | M6 | M7 | M8 | M9 | M10 |
|---|---|---|---|---|---|---|---|---|---|---|---|
| 0 light | FFFFFF | EEEEEE | CCCCCC | D8D8D8 | 888888 | D6D6D6 | 000000 | 444444 | AAAAAA | CCCCCC | 888888 |
| 1 dark | 3A3A3A | 444444 | 666666 | 555555 | 888888 | 666666 | FFFFFF | CCCCCC | 666666 | 666666 | CCCCCC |
| 2 high-contrast light | FFFFFF | FFFFFF | 000000 | 000000 | 888888 | 888888 | 000000 | 000000 | 000000 | 888888 | 000000 |
| 3 high-contrast dark | 000000 | 000000 | FFFFFF | FFFFFF | 888888 | 888888 | FFFFFF | FFFFFF | FFFFFF | 888888 | FFFFFF |
)";

// Rows are ordered by mode and then by tint, nine to a mode, so the row for a scheme is mode × 9 +
// tint: mode 2 with tint 6 is row 24, counted from 0. Two leading cells put entry Sn in cell n +
// 2.
const char* const tintTable = R"(
| mode | tint | S0 | S1 | S2 | S3 | S4 | S5 | S6 | S7 | S8 | S9 |
|---|---|---|---|---|---|---|---|---|---|---|---|
| 0 | 0 grey | 666666 | FFFFFF | 888888 | FFFFFF | 444444 | FFFFFF | 888888 | 333333 | 000033 | 000088 |
| 0 | 1 red | A40905 | FFFFFF | DF6461 | FFFFFF | 440200 | FFFFFF | BB1611 | FF8B88 | 1C804C | 42A772 |
| 0 | 2 orange | DA4600 | FFFFFF | F69244 | FFFFFF | 7E2C03 | FFFFFF | BC5303 | F69244 | 4C2292 | 9B68F0 |
| 0 | 3 yellow | FFCC00 | 000000 | FFE785 | 000000 | 7A4400 | FFFFFF | AB6000 | FFCC00 | 0081BA | 00B1FF |
| 0 | 4 green | 1C804C | FFFFFF | 42A772 | FFFFFF | 194F33 | FFFFFF | 1C804C | 42A772 | BB1611 | FF8B88 |
| 0 | 5 teal | 016F77 | FFFFFF | 05B5C1 | FFFFFF | 00393D | FFFFFF | 0A9DA7 | 80E1E7 | 9E1172 | E851B9 |
| 0 | 6 blue | 006D9D | FFFFFF | 008ECD | FFFFFF | 003E59 | FFFFFF | 0081BA | 00B1FF | AB6000 | FFCC00 |
| 0 | 7 violet | 4C2292 | FFFFFF | 7746C9 | FFFFFF | 2B1058 | FFFFFF | 4C2292 | 9B68F0 | BC5303 | F69244 |
| 0 | 8 pink | 9E1172 | FFFFFF | E851B9 | FFFFFF | 42052F | FFFFFF | 9E1172 | E851B9 | 0A9DA7 | 80E1E7 |
| 1 | 0 grey | 888888 | FFFFFF | 666666 | FFFFFF | 000000 | FFFFFF | C0C0C0 | DEDEDE | DEDEDE | C0C0C0 |
| 1 | 1 red | A40905 | FFFFFF | DF6461 | FFFFFF | 440200 | FFFFFF | FFA6A4 | D73935 | 7FF6B7 | 1EB365 |
| 1 | 2 orange | DA4600 | FFFFFF | F69244 | FFFFFF | 7E2C03 | FFFFFF | FFC190 | F78048 | C6A5FF | 8E4FF8 |
| 1 | 3 yellow | FFCC00 | 000000 | FFE785 | 000000 | 7A4400 | FFFFFF | FFF1B7 | FFCC00 | 9AE0FF | 00B1FF |
| 1 | 4 green | 1C804C | FFFFFF | 42A772 | FFFFFF | 194F33 | FFFFFF | 7FF6B7 | 1EB365 | FFA6A4 | D73935 |
| 1 | 5 teal | 016F77 | FFFFFF | 05B5C1 | FFFFFF | 00393D | FFFFFF | 45EBF6 | 05A5B0 | FFAFE6 | D33AA4 |
| 1 | 6 blue | 006D9D | FFFFFF | 008ECD | FFFFFF | 003E59 | FFFFFF | 9AE0FF | 00B1FF | FFF1B7 | FFCC00 |
| 1 | 7 violet | 4C2292 | FFFFFF | 7746C9 | FFFFFF | 2B1058 | FFFFFF | C6A5FF | 8E4FF8 | FFC190 | F78048 |
| 1 | 8 pink | 9E1172 | FFFFFF | E851B9 | FFFFFF | 42052F | FFFFFF | FFAFE6 | D33AA4 | 45EBF6 | 05A5B0 |
| 2 | 0 grey | 000000 | FFFFFF | 000000 | FFFFFF | FFFFFF | 000000 | 000000 | 000000 | 000000 | 444444 |
| 2 | 1 red | 000000 | FFFFFF | FF0000 | FFFFFF | FF0000 | FFFFFF | 000000 | FF0000 | 000000 | 00C400 |
| 2 | 2 orange | 000000 | FFFFFF | FF8800 | 000000 | FF8800 | 000000 | 000000 | FF8800 | 000000 | 8800FF |
| 2 | 3 yellow | 000000 | FFFFFF | FFD500 | 000000 | FFD500 | 000000 | 000000 | FFD500 | 000000 | 0000FF |
| 2 | 4 green | 000000 | FFFFFF | 00FF00 | 000000 | 00FF00 | 000000 | 000000 | 00C400 | 000000 | FF0000 |
| 2 | 5 teal | 000000 | FFFFFF | 00FFFF | 000000 | 00FFFF | 000000 | 000000 | 00BFBF | 000000 | FF00FF |
| 2 | 6 blue | 000000 | FFFFFF | 0000FF | FFFFFF | 0000FF | FFFFFF | 000000 | 0000FF | 000000 | FFD500 |
| 2 | 7 violet | 000000 | FFFFFF | 8800FF | FFFFFF | 8800FF | FFFFFF | 000000 | 8800FF | 000000 | FF8800 |
| 2 | 8 pink | 000000 | FFFFFF | FF00FF | FFFFFF | FF00FF | FFFFFF | 000000 | FF00FF | 000000 | 00BFBF |
| 3 | 0 grey | FFFFFF | 000000 | FFFFFF | 000000 | 000000 | FFFFFF | FFFFFF | FFFFFF | FFFFFF | AAAAAA |
| 3 | 1 red | FFFFFF | 000000 | FF0000 | FFFFFF | FF0000 | FFFFFF | FFFFFF | FF0000 | FFFFFF | 00FF00 |
| 3 | 2 orange | FFFFFF | 000000 | FF8800 | 000000 | FF8800 | 000000 | FFFFFF | FF8800 | FFFFFF | 9B41FF |
| 3 | 3 yellow | FFFFFF | 000000 | FFFF00 | 000000 | FFFF00 | 000000 | FFFFFF | FFFF00 | FFFFFF | 6969FF |
| 3 | 4 green | FFFFFF | 000000 | 00FF00 | 000000 | 00FF00 | 000000 | FFFFFF | 00FF00 | FFFFFF | FF0000 |
| 3 | 5 teal | FFFFFF | 000000 | 00FFFF | 000000 | 00FFFF | 000000 | FFFFFF | 00FFFF | FFFFFF | FF00FF |
| 3 | 6 blue | FFFFFF | 000000 | 0000FF | FFFFFF | 0000FF | FFFFFF | FFFFFF | 6969FF | FFFFFF | FF8800 |
| 3 | 7 violet | FFFFFF | 000000 | 8800FF | FFFFFF | 8800FF | FFFFFF | FFFFFF | 9B41FF | FFFFFF | 00FFFF |
| 3 | 8 pink | FFFFFF | 000000 | FF00FF | FFFFFF | FF00FF | FFFFFF | FFFFFF | FF00FF | FFFFFF | FFFF00 |
)";

// Only the identifier and entry columns are parsed; the name and "read by" columns are for the
// reader. An identifier cell holds one value, a pair with a comma or a range with an ellipsis, and
// its entry cell must run in step with it. The rows spell out 21 identifiers.
const char* const ownIdentifiers = R"(
| identifier | name | entry | read by |
|---|---|---|---|
| 0x0FEF2110 | patch dark colour | S0 | module titles, controls, signal view, bank list, meters, menu bar (item under the mouse) |
| 0x0FEF2111 | patch dark text colour | S1 | text on the patch dark colour; menu bar item text under the mouse |
| 0x0FEF2112 | patch light colour | S2 | selections and highlights; menu bar item whose menu is open; value menu highlight |
| 0x0FEF2113 | patch light text colour | S3 | text on the patch light colour; submenu arrow of a highlighted menu item |
| 0x0FEF2114 | patch bar colour | S4 | menu bar background, status bar, meters |
| 0x0FEF2115 | patch bar text colour | S5 | menu bar item text, status bar text |
| 0x0FEF2116 | patch control colour | S6 | parameter controls |
| 0x0FEF2117 | patch control highlight colour | S7 | parameter controls |
| 0x0FEF2123 | patch feedback colour | S8 | knob feedback display |
| 0x0FEF2134 | patch feedback highlight colour | S9 | knob feedback display |
| 0x0FEF2118 | background colour | M0 | view backgrounds, drag-over fill |
| 0x0FEF2119 | pressed colour | M1 | combo box background while pressed |
| 0x0FEF211A | line colour | M2 | bank list lines |
| 0x0FEF211B | shade colour | M3 | load meter |
| 0x0FEF211C, 0x0FEF211D | — | M4, M5 | set, read by no view |
| 0x0FEF211E | text colour | M6 | labels, menu texts, bank list text, submenu arrows |
| 0x0FEF211F … 0x0FEF2122 | — | M7 … M10 | set, read by no view |
)";

// The number in the second column is what gets looked up, and the name beside it is never parsed.
// The test therefore also depends on these numeric values staying the same in the framework. There
// is one identifier to a row, 46 in all.
const char* const frameworkIdentifiers = R"(
| framework identifier | value | entry |
|---|---|---|
| `ResizableWindow::backgroundColourId` | 0x1005700 | M0 |
| `Label::textColourId` | 0x1000281 | M6 |
| `ComboBox::textColourId` | 0x1000A00 | M6 |
| `ComboBox::backgroundColourId` | 0x1000B00 | M0 |
| `ComboBox::arrowColourId` | 0x1000E00 | M3 |
| `ComboBox::outlineColourId` | 0x1000C00 | M2 |
| `ComboBox::focusedOutlineColourId` | 0x1000F00 | M2 |
| `PopupMenu::backgroundColourId` | 0x1000700 | M0 |
| `PopupMenu::textColourId` | 0x1000600 | M6 |
| `PopupMenu::headerTextColourId` | 0x1000601 | M7 |
| `PopupMenu::highlightedBackgroundColourId` | 0x1000900 | S2 |
| `PopupMenu::highlightedTextColourId` | 0x1000800 | S3 |
| `Slider::rotarySliderOutlineColourId` | 0x1001312 | M3 |
| `Slider::rotarySliderFillColourId` | 0x1001311 | S7 |
| `Slider::thumbColourId` | 0x1001300 | S6 |
| `Slider::textBoxTextColourId` | 0x1001400 | M6 |
| `Slider::textBoxBackgroundColourId` | 0x1001500 | M0 |
| `Slider::textBoxOutlineColourId` | 0x1001700 | M3 |
| `TooltipWindow::textColourId` | 0x1001C00 | M6 |
| `TooltipWindow::outlineColourId` | 0x1001C10 | M3 |
| `TooltipWindow::backgroundColourId` | 0x1001B00 | M0 |
| `BubbleComponent::backgroundColourId` | 0x1000AF0 | M0 |
| `BubbleComponent::outlineColourId` | 0x1000AF1 | M2 |
| `ScrollBar::thumbColourId` | 0x1000400 | M10 |
| `ListBox::backgroundColourId` | 0x1002800 | M0 |
| `ListBox::outlineColourId` | 0x1002810 | M2 |
| `ListBox::textColourId` | 0x1002820 | M6 |
| `ToggleButton::tickColourId` | 0x1006502 | M6 |
| `ToggleButton::tickDisabledColourId` | 0x1006503 | M2 |
| `TextEditor::highlightColourId` | 0x1000202 | S2 |
| `TextEditor::highlightedTextColourId` | 0x1000203 | S3 |
| `TextEditor::backgroundColourId` | 0x1000200 | M0 |
| `TextEditor::textColourId` | 0x1000201 | M6 |
| `TextEditor::outlineColourId` | 0x1000205 | M2 |
| `TextEditor::focusedOutlineColourId` | 0x1000206 | S7 |
| `TextEditor::shadowColourId` | 0x1000207 | M0 |
| `CaretComponent::caretColourId` | 0x1000204 | S7 |
| `TextButton::buttonColourId` | 0x1000100 | M0 |
| `TextButton::buttonOnColourId` | 0x1000101 | M0 |
| `TextButton::textColourOffId` | 0x1000102 | M6 |
| `TextButton::textColourOnId` | 0x1000103 | M6 |
| `AlertWindow::backgroundColourId` | 0x1001800 | S2 |
| `AlertWindow::textColourId` | 0x1001810 | S3 |
| `AlertWindow::outlineColourId` | 0x1001820 | S0 |
| `ProgressBar::backgroundColourId` | 0x1001900 | S0 |
| `ProgressBar::foregroundColourId` | 0x1001A00 | S1 |
)";

// The cells of each row of a text table, without the header and rule rows.
std::vector<juce::StringArray> rows(const char* table)
{
    std::vector<juce::StringArray> result;
    auto lines = juce::StringArray::fromLines(table);
    for (auto& line : lines) {
        // The raw strings begin with a line break, so the first line is empty; it is dropped here
        // together with the rule row because neither starts a row of cells.
        line = line.trim();
        if (!line.startsWith("|") || line.startsWith("|---"))
            continue;
        juce::StringArray cells;
        // The outer bars are cut off before splitting, or an empty first cell would shift every
        // index by one. "| 0 | 1 red | A40905 |" becomes "0", "1 red" and "A40905" once the cells
        // are trimmed.
        cells.addTokens(line.substring(1, line.length() - 1), "|", "");
        cells.trim();
        // Header rows are known by their first cell, so a table with a new first heading needs its
        // heading added here, or the header would be returned as data.
        if (cells[0] == "mode" || cells[0] == "identifier" || cells[0] == "framework identifier")
            continue;
        result.push_back(cells);
    }
    return result;
}

// The tables give no alpha, and a colour without it would be fully transparent and equal to none
// of the expected ones. "D73935" becomes 0xFFD73935. An absent cell reads as an empty string and
// so turns into opaque black.
juce::Colour rgb(const juce::String& hex) { return juce::Colour(0xFF000000u | static_cast<uint32_t>(hex.getHexValue32())); }

// Where an identifier takes its colour: "S3", "M10".
struct Entry {
    // True selects a column of the tint row, which depends on mode and tint; false selects a
    // column of the mode row, which is the same for all tints.
    bool fromTint;
    // Counted from the first colour column, so the user of an entry has to add the leading label
    // cells of the table concerned.
    int index;
};

// Any text that does not start with "S" counts as a mode entry: "S3" gives { true, 3 } and "M10"
// gives { false, 10 }.
Entry entry(const juce::String& text) { return { text.startsWith("S"), text.substring(1).getIntValue() }; }

// Identifier → entry, from both identifier tables; a range "A … B" covers the identifiers between.
std::map<int, Entry> identifierEntries()
{
    // Both tables go into one map, so an identifier listed twice would overwrite itself and show
    // up as a total that is too small.
    std::map<int, Entry> result;
    for (const auto& cells : rows(ownIdentifiers)) {
        juce::StringArray ids, entries;
        // The ellipsis is turned into a comma, so that a pair and a range are split in the same
        // way and differ only in how far apart their ends lie.
        ids.addTokens(cells[0].replace(juce::CharPointer_UTF8("\xe2\x80\xa6"), ","), ",", "");
        entries.addTokens(cells[2].replace(juce::CharPointer_UTF8("\xe2\x80\xa6"), ","), ",", "");
        ids.trim();
        entries.trim();
        // With a single identifier first and last are the same, and the loop below runs once.
        const int first = ids[0].getHexValue32(), last = ids[ids.size() - 1].getHexValue32();
        // Only the first entry is read; those after it follow from the distance to the first
        // identifier.
        const Entry firstEntry = entry(entries[0]);
        // For 0x0FEF211F … 0x0FEF2122 the loop assigns M7, M8, M9 and M10 in turn. This works only
        // while the entries rise by one with each identifier.
        for (int id = first; id <= last; ++id)
            result[id] = { firstEntry.fromTint, firstEntry.index + (id - first) };
    }
    // No ranges occur in this table, so each row yields one pair, keyed by the value column.
    for (const auto& cells : rows(frameworkIdentifiers))
        result[cells[1].getHexValue32()] = entry(cells[2]);
    return result;
}

} // namespace

TEST(ColourScheme, EveryIdentifierOfEverySchemeFollowsTheTables)
{
    const auto modes = rows(modeTable);
    const auto tints = rows(tintTable);
    const auto entries = identifierEntries();
    // These sizes guard the unchecked indexing below: 4 modes, 4 × 9 = 36 schemes, and 21 + 46 =
    // 67 identifiers. They also catch a row that the parser dropped or an identifier listed twice.
    ASSERT_EQ(modes.size(), 4u);
    ASSERT_EQ(tints.size(), 36u);
    ASSERT_EQ(entries.size(), 67u);

    for (uint32_t mode = 0; mode < 4; ++mode)
        for (uint32_t tint = 0; tint < 9; ++tint) {
            // Every scheme gets an object of its own, so no colour can be carried over from the
            // scheme before.
            auto lookAndFeel = MakeMVELookAndFeel({ MVEColourSchemeMode(mode), MVEColourSchemeColor(tint) });
            const auto& tintRow = tints[mode * 9 + tint];
            // Confirms that the computed position landed in the block of the right mode; the tint
            // is trusted to follow the row order.
            ASSERT_EQ(tintRow[0].getIntValue(), static_cast<int>(mode));
            for (const auto& [id, e] : entries) {
                // The offsets skip the label cells, two in a tint row and one in a mode row. For
                // mode 1, tint 1 and entry S7 this reads row 10, cell 9, which is D73935.
                const auto expected = e.fromTint ? rgb(tintRow[2 + e.index]) : rgb(modes[mode][1 + e.index]);
                // Mode and tint are printed before std::hex takes effect, so they stay decimal
                // while the identifier appears as it does in the tables.
                EXPECT_EQ(lookAndFeel->findColour(id), expected)
                    << "mode " << mode << " tint " << tint << " identifier 0x" << std::hex << id;
            }
        }
}

TEST(ColourScheme, SwatchesComeFromTheLightRowInEveryScheme)
{
    const auto tints = rows(tintTable);
    // The swatch functions take a tint but no mode. The first nine rows belong to mode 0, so the
    // tint alone is the row index, and cells 2 to 5 hold S0 to S3.
    for (uint32_t tint = 0; tint < 9; ++tint) {
        EXPECT_EQ(MVELookAndFeelGetColorDark(tint), rgb(tints[tint][2]));
        EXPECT_EQ(MVELookAndFeelGetColorDarkText(tint), rgb(tints[tint][3]));
        EXPECT_EQ(MVELookAndFeelGetColorLight(tint), rgb(tints[tint][4]));
        EXPECT_EQ(MVELookAndFeelGetColorLightText(tint), rgb(tints[tint][5]));
    }
    // "No colour" and beyond read as grey.
    EXPECT_EQ(MVELookAndFeelGetColorLight(9), rgb(tints[0][4]));
    // The largest 32-bit value checks that the fallback holds for the whole range above the last
    // tint, and not just for 9.
    EXPECT_EQ(MVELookAndFeelGetColorDark(0xFFFFFFFFu), rgb(tints[0][2]));
}

TEST(ColourScheme, OutOfRangeModeAndTintReadAsLightGrey)
{
    // The reference is built from an empty scheme and not from the tables, so this test shows that
    // the schemes below look like the default one.
    auto reference = MakeMVELookAndFeel({});
    // The cases are a bad mode alone, a bad tint alone and both together. 4 and 9 are the first
    // values past the tables, whose modes end at 3 and tints at 8.
    for (const MVEColourScheme scheme : { MVEColourScheme { MVEColourSchemeMode(4), MVEColourSchemeColorGrey },
                                          MVEColourScheme { MVEColourSchemeModeLight, MVEColourSchemeColor(9) },
                                          MVEColourScheme { MVEColourSchemeMode(77), MVEColourSchemeColor(0xFFFFFFFFu) } }) {
        auto lookAndFeel = MakeMVELookAndFeel(scheme);
        // The scheme is handed back exactly as it was given: the fallback affects the colours and
        // does not rewrite the stored mode or tint.
        EXPECT_EQ(lookAndFeel->getScheme(), scheme);
        // The sample mixes the program's own identifiers with framework ones, and entries that
        // depend on the tint with entries that depend on the mode. The casts to int are needed
        // because the elements of a braced list in a range-for must share one type.
        for (int id : { int(patchBarColourId), int(patchFeedbackHighlightColourId), int(textColourId),
                        int(juce::PopupMenu::highlightedBackgroundColourId), int(juce::ResizableWindow::backgroundColourId) })
            EXPECT_EQ(lookAndFeel->findColour(id), reference->findColour(id)) << std::hex << id;
    }
}

TEST(ColourScheme, UnsetIdentifiersFollowTheLightnessOfTheMode)
{
    // The framework's file list is not among the scheme's identifiers: its names must stay readable.
    const int id = juce::DirectoryContentsDisplayComponent::textColourId;
    // The tint stays fixed at blue, because the background compared here is entry M0 and changes
    // with the mode alone.
    for (uint32_t mode = 0; mode < 4; ++mode) {
        auto lookAndFeel = MakeMVELookAndFeel({ MVEColourSchemeMode(mode), MVEColourSchemeColorBlue });
        const auto background = lookAndFeel->findColour(juce::ResizableWindow::backgroundColourId);
        const auto text = lookAndFeel->findColour(id);
        // Brightness runs from 0 to 1, and the absolute difference accepts dark text on light as
        // well as light text on dark. A white background needs text below 0.5; the 3A3A3A of mode
        // 1 is about 0.23, so its text has to be above about 0.73.
        EXPECT_GT(std::abs(text.getPerceivedBrightness() - background.getPerceivedBrightness()), 0.5f) << mode;
    }
}
