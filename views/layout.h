#pragma once
// Geometry of the editor window and its views, in pixels (and milliseconds where named so).
// Every position a view computes comes from these constants.

namespace MVELayout {

// Editor window
inline constexpr int bankListWidth = 194;        // left column: bank list and remote display
inline constexpr int remoteDisplayHeight = 100;  // remote display, at the bottom of the left column
inline constexpr int leftTabsHeight = 26;        // "Bank" and "Library", under the list
inline constexpr int leftTabsInset = 2;
inline constexpr int statusBarHeight = 24;       // along the bottom of the window
inline constexpr int progressWidth = 350;        // progress window, centred over the view area
inline constexpr int progressHeight = 130;
inline constexpr int layoutDelayMs = 200;        // a burst of resizes lays out once, this long after

// Advanced view
inline constexpr int mappingRowHeight = 146;     // the mapping row along the bottom
inline constexpr int topStripHeight = 80;        // signal overview and scopes along the top
inline constexpr int scopeAreaWidth = 200;       // the scopes, at the right of the top strip
inline constexpr int upperScopeHeight = 40;      // the lower scope takes the rest of the strip
inline constexpr int columnWidth = 264;          // each vertical column, at least: a wider view
                                                 // shares its width out among the columns

// Module columns
inline constexpr int columnTitleHeight = 24;     // only when the column has a title
inline constexpr int columnTitleInset = 3;
inline constexpr float columnTitleFontSize = 16.0f;
inline constexpr float columnTitleKerning = -0.04f;
inline constexpr int columnSeparator = 1;        // right edge of a column, bottom edge of the row
inline constexpr int shortcutStripHeight = 20;
inline constexpr int autoScrollBorder = 5;       // a module drag this near an edge scrolls
inline constexpr int autoScrollSpeed = 10;       // pixels per step

// Module components
inline constexpr int titlebarHeight = 20;
inline constexpr int titlebarInset = 2;
inline constexpr float titleFontSize = 14.0f;
inline constexpr float titleKerning = -0.03f;
inline constexpr float subtitleKerning = -0.04f;
inline constexpr int subtitleGap = 3;            // after the subtitle, before the title
inline constexpr int focusFrameThickness = 2;
inline constexpr int dropLineThickness = 5;
inline constexpr int dragThreshold = 3;          // a title-bar drag starts beyond this distance
inline constexpr int dragRepeatMs = 100;         // drag events keep coming while the mouse rests

// Generic module contents: a grid of four cells per row under the title bar.
inline constexpr int cellColumns = 4;
inline constexpr int cellMargin = 8;             // module width not shared out among the cells
inline constexpr int cellPitch = 58;             // from one row of cells to the next
inline constexpr int controlHeight = 34;
inline constexpr int labelHeight = 12;           // the label sits right under its control
inline constexpr int contentsBottom = 50;        // below the top of the last row of cells

// Mapping contents
inline constexpr int mappingWidth = 230;
inline constexpr int mappingRowX = 8;
inline constexpr int mappingRowWidth = 420;
inline constexpr int mappingSmallControl = 24;   // small knobs and the rows' height
inline constexpr float mappingSmallFontSize = 10.0f;
inline constexpr int mappingContentsBottom = 116;  // below the last row (92 + 24)
// The mapping row's scroll bar fits under the mappings' last row: the row's height less its
// shortcut strip, its separator and the mappings' contents.
inline constexpr int mappingScrollBarThickness
    = mappingRowHeight - shortcutStripHeight - columnSeparator - mappingContentsBottom;
static_assert(mappingScrollBarThickness >= 8, "the mapping row's scroll bar would be too thin to use");

// Library panel (the Library tab of the left column): the search field, the colour swatches and
// the filter row above the results, two lines to a result.
inline constexpr int libraryMargin = 4;
inline constexpr int librarySearchHeight = 24;
inline constexpr int librarySwatchRowHeight = 22;
inline constexpr int librarySwatchSize = 14;
inline constexpr int libraryFilterRowHeight = 22;
inline constexpr int libraryGap = 4;             // between the rows above the results
inline constexpr int libraryFavouritesWidth = 26; // a star: favourites only
inline constexpr int libraryHiddenWidth = 54;
inline constexpr int libraryRowHeight = 34;
inline constexpr int libraryRowSwatch = 12;      // the colour square at the left of a result
inline constexpr int libraryRowTextX = 24;       // where a result's name and second line start
inline constexpr int libraryRowStarWidth = 18;   // the star at the right of a result
inline constexpr float libraryNameFontSize = 14.0f;
inline constexpr float libraryDetailFontSize = 11.0f;
inline constexpr int libraryCompleteDelayMs = 250; // typing paused this long: every result is listed

// Status bar: its margin, the load box, the gap after it and the value meters.
inline constexpr int statusBarMargin = 2;
inline constexpr int cpuLoadWidth = 42;
inline constexpr int statusBarSpacerWidth = 4;
inline constexpr int meterSize = 22;

// Variations window: a page switch on top, a 4 x 4 grid of pads, a row of controls under it.
inline constexpr int variationsWidth = 420;
inline constexpr int variationsHeight = 600;
inline constexpr int variationsMargin = 8;
inline constexpr int variationsTabHeight = 28;
inline constexpr int variationsPadGap = 6;
inline constexpr int variationsRowHeight = 26;   // buttons, sliders and lock toggles
inline constexpr int variationsRowGap = 6;
inline constexpr float variationsPadFontSize = 15.0f;
inline constexpr float variationsPadSmallFontSize = 12.0f;

} // namespace MVELayout
