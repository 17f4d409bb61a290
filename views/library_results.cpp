/*
 * Shows search results as a list that holds the ids of all its rows but the texts of only a few
 * pages of them. Painting and row lookups go through pageFor, which reads a missing page from the
 * owner's library over the least recently used one. Each cached row also keeps its laid-out
 * glyphs, so that scrolling and repainting need no new text layout. Selection, clicks and keys are
 * passed to the owner, which auditions, loads, stars or hides and then hands back new ids through
 * setResults. While the list changes its own selection, the notifying flag keeps those changes
 * from the owner.
 */
#include "views/library_results.h"

#include "library/seen_text.h"
#include "look/colour_ids.h"
#include "look/program_look.h"
#include "views/library_filters.h"
#include "views/patchname.h"

#include <algorithm>

namespace {

constexpr int nameTop = 3;      // the name's line, from the row's top
constexpr int nameHeight = 17;
constexpr int detailHeight = 13; // the second line, above the row's bottom margin
constexpr int detailBottom = 3;
constexpr int rightMargin = 4;
constexpr int loadWidth = 62;   // "Load 100 %" at the detail size, and some room
constexpr int starSize = 12;
constexpr float hiddenAlpha = 0.55f;
constexpr int emptyTextInset = 10;
constexpr float detailContrast = 0.28f; // the second line leans this much towards the background

// The description of a drag of results; the bank list asks the source for the patches.
const juce::var& dragDescription()
{
    static const juce::var description("MVELibrarySounds");
    return description;
}

int64_t nowMs()
{
    return juce::Time::currentTimeMillis();
}

int utcOffsetMinutes()
{
    // The offset in force now, in minutes: 19800 seconds give 330.
    return juce::Time::getCurrentTime().getUTCOffsetSeconds() / 60;
}

} // namespace

MVELibraryResultsList::MVELibraryResultsList(MVELibraryResultsOwner& ownerToUse)
    : juce::ListBox("Library results", nullptr), owner(ownerToUse)
{
    setModel(this);
    setMultipleSelectionEnabled(true);
    setRowHeight(MVELayout::libraryRowHeight);
    setTitle("Library results");
    fetched.reserve(pageSize);
    for (auto& page : pages) {
        page.rows.resize(pageSize);
        page.glyphs.resize(pageSize);
    }
    lookAndFeelChanged();
}

MVELibraryResultsList::~MVELibraryResultsList()
{
    // The list is its own model. The base class outlives the members here, so it must not be able
    // to ask for rows while it is being destroyed.
    setModel(nullptr);
}

void MVELibraryResultsList::lookAndFeelChanged()
{
    juce::ListBox::lookAndFeelChanged();
    // Without the program's look the colours below are not looked up. A look set later calls this
    // method again.
    if (!MVEHasProgramLook(*this))
        return;
    const auto background = findColour(::backgroundColourId);
    detailColour = findColour(::textColourId).interpolatedWith(background, detailContrast);
    selectedDetailColour = findColour(patchLightTextColourId).interpolatedWith(findColour(patchLightColourId), detailContrast);
    // The star is drawn once per colour into an image, so painting a row copies pixels instead of
    // filling a path.
    const auto starIn = [](juce::Colour colour) {
        juce::Image image(juce::Image::ARGB, starSize, starSize, true, juce::SoftwareImageType());
        juce::Graphics g(image);
        g.setColour(colour);
        g.fillPath(MVELibraryStarPath(), juce::AffineTransform::scale(static_cast<float>(starSize)));
        return image;
    };
    starImage = starIn(findColour(::textColourId));
    selectedStarImage = starIn(findColour(patchLightTextColourId));
    repaint();
}

// firstRows must describe the first ids in the same order, or be empty, in which case pages are
// read when first needed. The panel passes as many rows as ids, or none.
void MVELibraryResultsList::setResults(std::vector<int64_t> ids, const std::vector<morvane_library::sound_row_t>& firstRows)
{
    resultIds = std::move(ids);
    forgetRows();
    const int64_t now = nowMs();
    // The rows the search gave are the first pages, read no more.
    for (size_t first = 0, p = 0; first < firstRows.size() && p < pages.size(); first += pageSize, ++p) {
        // Pages start at multiples of pageSize, as pageFor expects, and the last may be shorter.
        // Rows without a matching id are not cached.
        const size_t n = std::min(pageSize, firstRows.size() - first);
        if (first + n > resultIds.size())
            break;
        fillPage(pages[p], first, firstRows.data() + first, n, now);
    }
    // Deselecting calls selectedRowsChanged. Passed on, it would tell the owner of an empty
    // selection in the middle of a search, before selectIds puts the old one back.
    notifying = false;
    deselectAllRows();
    updateContent();
    notifying = true;
    repaint();
}

void MVELibraryResultsList::forgetRows()
{
    for (auto& page : pages) {
        // No row index rounds down to SIZE_MAX, so the page can't be found again, and a use of 0
        // makes it among the first to be replaced.
        page.first = SIZE_MAX;
        page.used = 0;
    }
    repaint();
}

// Turns library rows into the texts shown, once per page read, so painting formats nothing. The
// "last seen" text is therefore as of the moment the page was filled, not of each paint.
void MVELibraryResultsList::fillPage(Page& page, size_t first, const morvane_library::sound_row_t* rows, size_t count,
                                     int64_t now)
{
    const int offset = utcOffsetMinutes();
    page.first = first;
    page.used = ++useClock;
    page.rows.resize(count);
    page.glyphs.resize(count);
    // No row is -1 wide, so the next paint lays the texts out afresh. Glyphs left from the page's
    // former rows would otherwise be drawn with the new data.
    for (auto& glyphs : page.glyphs)
        glyphs.width = -1;
    for (size_t i = 0; i < count; ++i) {
        const auto& from = rows[i];
        auto& to = page.rows[i];
        to.id = from.id;
        to.name = MVEPatchNameToString(from.name.data(), from.name.size());
        // A load of 36.6 reads "Load 37 %"; a negative one reads as 0.
        to.load = "Load " + juce::String(juce::roundToInt(std::max(0.0f, from.load))) + " %";
        to.seen = juce::String(morvane_library::seen_text(from.last_seen_ms, now, offset));
        // Painting uses the colour as a table index, so a value out of range becomes 0 here.
        to.colour = from.colour < morvane_library::library_colour_count ? from.colour : 0;
        to.star = from.star;
        to.hidden = from.hidden;
    }
}

// Needs an index below resultIds.size(), which the callers check. The page returned is part of the
// cache: a later call may refill it with other rows, so don't keep the pointer or a row from it.
MVELibraryResultsList::Page* MVELibraryResultsList::pageFor(size_t index)
{
    // Rounds down to the page's first row: were pageSize 50, row 137 would belong to the page that
    // starts at 100.
    const size_t first = index - index % pageSize;
    Page* oldest = &pages[0];
    for (auto& page : pages) {
        if (page.first == first) {
            page.used = ++useClock;
            return &page;
        }
        if (page.used < oldest->used)
            oldest = &page;
    }
    auto* library = owner.resultsLibrary();
    if (library == nullptr)
        return nullptr;
    // The last page may be short: with 120 results and pages of 50, the one at 100 has 20 rows.
    const size_t n = std::min(pageSize, resultIds.size() - first);
    // Read into a separate buffer first, so a failed read leaves the cached pages as they were.
    if (!library->rows(resultIds.data() + first, n, fetched) || fetched.size() != n)
        // A sound gone from under the list (another program changed the file): the rows are
        // read again when the panel searches again; until then the page shows as empty.
        return nullptr;
    fillPage(*oldest, first, fetched.data(), n, nowMs());
    return oldest;
}

// Gives nullptr for an index outside the results and for a row whose page can't be read, so
// callers must test it. It may read from the library.
const MVELibraryResultsList::Row* MVELibraryResultsList::rowAt(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= resultIds.size())
        return nullptr;
    const auto* page = pageFor(static_cast<size_t>(index));
    if (page == nullptr)
        return nullptr;
    const size_t at = static_cast<size_t>(index) - page->first;
    return at < page->rows.size() ? &page->rows[at] : nullptr;
}

// Goes through the selected ranges in ascending order, so the ids come in list order; the patches
// of a drag keep that order.
std::vector<int64_t> MVELibraryResultsList::selectedIds() const
{
    std::vector<int64_t> out;
    const auto rows = getSelectedRows();
    for (int r = 0; r < rows.getNumRanges(); ++r) {
        const auto range = rows.getRange(r);
        for (int i = range.getStart(); i < range.getEnd(); ++i)
            if (i >= 0 && static_cast<size_t>(i) < resultIds.size())
                out.push_back(resultIds[static_cast<size_t>(i)]);
    }
    return out;
}

// Selects the results whose ids are in `wanted`; ids no longer found are ignored. If none is
// found, row `otherwise` is selected when it exists (-1 asks for none), but the return value is
// still false.
bool MVELibraryResultsList::selectIds(const std::vector<int64_t>& wanted, int otherwise, bool scroll)
{
    // A sorted copy lets each result be looked up by binary search, which matters when the whole
    // library is listed.
    std::vector<int64_t> sorted(wanted);
    std::sort(sorted.begin(), sorted.end());
    juce::SparseSet<int> rows;
    for (size_t i = 0; i < resultIds.size(); ++i)
        if (std::binary_search(sorted.begin(), sorted.end(), resultIds[i]))
            rows.addRange({ static_cast<int>(i), static_cast<int>(i) + 1 });
    notifying = false;
    // selectRow has no way to stay silent, hence the flag around it. Its second argument means
    // "don't scroll", the reverse of `scroll`.
    if (rows.isEmpty() && otherwise >= 0 && otherwise < getNumRows())
        selectRow(otherwise, !scroll);
    else
        setSelectedRows(rows, juce::dontSendNotification);
    notifying = true;
    if (!rows.isEmpty() && scroll)
        scrollToEnsureRowIsOnscreen(rows[0]);
    return !rows.isEmpty();
}

MVELibraryResultsList::RowLayout MVELibraryResultsList::rowLayout(int width, int height)
{
    RowLayout layout;
    const int textX = MVELayout::libraryRowTextX;
    const int swatch = MVELayout::libraryRowSwatch;
    layout.swatch = { (textX - swatch) / 2, (height - swatch) / 2, swatch, swatch };
    layout.star = { width - rightMargin - MVELayout::libraryRowStarWidth, 0, MVELayout::libraryRowStarWidth, height };
    layout.name = { textX, nameTop, layout.star.getX() - textX, nameHeight };
    const int detailY = height - detailBottom - detailHeight;
    layout.load = { textX, detailY, loadWidth, detailHeight };
    layout.seen = { layout.load.getRight(), detailY, layout.star.getX() - layout.load.getRight(), detailHeight };
    return layout;
}

int MVELibraryResultsList::getNumRows()
{
    return static_cast<int>(resultIds.size());
}

// Places the glyphs in the row's own coordinates, ready to draw. The width is kept as the mark of
// a valid layout; the height is not, since all rows share the one set in the constructor.
void MVELibraryResultsList::layOut(const Row& row, Glyphs& glyphs, int width, int height) const
{
    // As Graphics::drawText lays out one line: curtailed with an ellipsis, then placed.
    const auto line = [](juce::GlyphArrangement& glyphs, const juce::Font& font, const juce::String& text,
                         juce::Rectangle<int> area, juce::Justification justification) {
        glyphs.clear();
        glyphs.addCurtailedLineOfText(font, text, 0.0f, 0.0f, static_cast<float>(area.getWidth()), true);
        glyphs.justifyGlyphs(0, glyphs.getNumGlyphs(), static_cast<float>(area.getX()), static_cast<float>(area.getY()),
                             static_cast<float>(area.getWidth()), static_cast<float>(area.getHeight()), justification);
    };
    const auto layout = rowLayout(width, height);
    line(glyphs.name, row.hidden ? hiddenNameFont : nameFont, row.name, layout.name, juce::Justification::centredLeft);
    line(glyphs.load, detailFont, row.load, layout.load, juce::Justification::centredLeft);
    line(glyphs.seen, detailFont, row.seen, layout.seen, juce::Justification::centredRight);
    glyphs.width = width;
}

void MVELibraryResultsList::paintListBoxItem(int rowNumber, juce::Graphics& g, int width, int height, bool selected)
{
    // JUCE may ask for a row past the end of the list.
    if (rowNumber < 0 || static_cast<size_t>(rowNumber) >= resultIds.size())
        return;
    // Uses pageFor and not rowAt, because the glyphs to fill in sit beside the row in its page.
    Page* page = pageFor(static_cast<size_t>(rowNumber));
    const size_t at = page != nullptr ? static_cast<size_t>(rowNumber) - page->first : SIZE_MAX;
    if (page == nullptr || at >= page->rows.size())
        return;
    const Row& row = page->rows[at];
    Glyphs& glyphs = page->glyphs[at];
    if (glyphs.width != width)
        layOut(row, glyphs, width, height);

    if (selected)
        g.fillAll(findColour(patchLightColourId));
    const auto layout = rowLayout(width, height);
    const float alpha = row.hidden ? hiddenAlpha : 1.0f;

    // Plain rectangles: a rounded one would build a path for every row at every paint.
    const auto tint = static_cast<uint32_t>(MVEColourSchemeColorForPatchColor[row.colour]);
    g.setColour(MVELookAndFeelGetColorLight(tint).withMultipliedAlpha(alpha));
    g.fillRect(layout.swatch);
    g.setColour(MVELookAndFeelGetColorDark(tint).withMultipliedAlpha(alpha));
    g.drawRect(layout.swatch);

    g.setColour(findColour(selected ? patchLightTextColourId : ::textColourId).withMultipliedAlpha(alpha));
    glyphs.name.draw(g);
    g.setColour((selected ? selectedDetailColour : detailColour).withMultipliedAlpha(alpha));
    glyphs.load.draw(g);
    glyphs.seen.draw(g);

    if (row.star) {
        const auto box = layout.star.withSizeKeepingCentre(starSize, starSize);
        // An image takes its opacity from the context, so a hidden sound's star is faded here; its
        // colour is already in the image.
        g.setOpacity(alpha);
        g.drawImageAt(selected ? selectedStarImage : starImage, box.getX(), box.getY());
    }
}

void MVELibraryResultsList::selectedRowsChanged(int lastRowSelected)
{
    if (!notifying)
        return;
    owner.resultsSelectionChanged();
    // With 200 results this holds from row 199 on. False asks for the rest later: the panel starts
    // a timer, because new results must not replace the rows inside this callback.
    if (lastRowSelected >= 0 && static_cast<size_t>(lastRowSelected) + 1 >= resultIds.size())
        owner.resultsNearEnd(false);
}

void MVELibraryResultsList::listBoxItemClicked(int row, const juce::MouseEvent& event)
{
    // JUCE has already selected the row by now. If that changed the selection, the audition has
    // been sent, and the panel's second try stops because the id is the one being heard.
    owner.resultsClicked(row, event);
}

void MVELibraryResultsList::listBoxItemDoubleClicked(int, const juce::MouseEvent& event)
{
    // With Shift or Ctrl a double click is still about selecting, so it loads nothing.
    if (!event.mods.isShiftDown() && !event.mods.isCommandDown())
        owner.resultsReturn();
}

void MVELibraryResultsList::returnKeyPressed(int)
{
    owner.resultsReturn();
}

void MVELibraryResultsList::deleteKeyPressed(int)
{
    owner.resultsDelete();
}

void MVELibraryResultsList::listWasScrolled()
{
    // One more than the rows that fit, for those cut off at the edges. At a height of 400 and rows
    // of 40 that is 11, so with 200 results the rest is asked for once the top row reaches 178. A
    // bottom edge with no row under it asks for it too.
    const int rowsShown = getHeight() / std::max(1, getRowHeight()) + 1;
    if (getRowContainingPosition(0, getHeight() - 1) < 0
        || static_cast<size_t>(getRowContainingPosition(0, 0) + 2 * rowsShown) >= resultIds.size())
        owner.resultsNearEnd(false);
}

void MVELibraryResultsList::setEmptyText(const juce::String& text)
{
    if (text == emptyText)
        return;
    emptyText = text;
    repaint();
}

void MVELibraryResultsList::paintOverChildren(juce::Graphics& g)
{
    // Drawn over the children because the list's viewport would cover anything painted beneath it.
    juce::ListBox::paintOverChildren(g);
    if (!resultIds.empty() || emptyText.isEmpty())
        return;
    g.setColour(detailColour);
    g.setFont(nameFont);
    g.drawFittedText(emptyText, getLocalBounds().reduced(emptyTextInset), juce::Justification::centredTop, 3, 1.0f);
}

juce::var MVELibraryResultsList::getDragSourceDescription(const juce::SparseSet<int>& rows)
{
    // An empty var tells JUCE to start no drag.
    if (rows.isEmpty() || !isEnabled())
        return {};
    return dragDescription();
}

juce::String MVELibraryResultsList::getNameForRow(int rowNumber)
{
    const Row* row = rowAt(rowNumber);
    return row != nullptr ? row->name : juce::String();
}

bool MVELibraryResultsList::keyPressed(const juce::KeyPress& key)
{
    // The list moves on plain keys (Shift extends the selection); with Ctrl or Alt they belong to
    // the editor's commands (Ctrl+Up and Ctrl+Down go through the bank, Ctrl+Z undoes).
    const bool moves = key.isKeyCode(juce::KeyPress::upKey) || key.isKeyCode(juce::KeyPress::downKey)
        || key.isKeyCode(juce::KeyPress::pageUpKey) || key.isKeyCode(juce::KeyPress::pageDownKey)
        || key.isKeyCode(juce::KeyPress::homeKey) || key.isKeyCode(juce::KeyPress::endKey)
        || key.isKeyCode(juce::KeyPress::returnKey) || key.isKeyCode(juce::KeyPress::deleteKey)
        || key.isKeyCode(juce::KeyPress::backspaceKey);
    // Returning false lets the key travel up to the parent components. Ctrl is tested beside
    // Command because the two are different keys on a Mac.
    if (moves && (key.getModifiers().isCommandDown() || key.getModifiers().isCtrlDown() || key.getModifiers().isAltDown()))
        return false;
    // End and Page Down go by the whole results, not only those listed so far.
    if (key.isKeyCode(juce::KeyPress::endKey) || key.isKeyCode(juce::KeyPress::pageDownKey))
        owner.resultsNearEnd(true);
    // Both the first row and no selection (-1) lead back to the search field. The comparison
    // includes modifiers, so Shift+Up goes on to the ListBox and changes the selection.
    if (key == juce::KeyPress(juce::KeyPress::upKey) && getLastRowSelected() <= 0) {
        owner.resultsUpFromTop();
        return true;
    }
    const auto mods = key.getModifiers();
    // Shift is not excluded, so Shift+F stars as well.
    if ((key.getKeyCode() == 'F' || key.getKeyCode() == 'f') && !mods.isCommandDown() && !mods.isCtrlDown()
        && !mods.isAltDown()) {
        owner.resultsStar();
        return true;
    }
    if (key == juce::KeyPress(juce::KeyPress::escapeKey)) {
        owner.resultsEscape();
        return true;
    }
    return juce::ListBox::keyPressed(key);
}

std::vector<synth_patch_t> MVELibraryResultsList::draggedPatches() const
{
    // The list holds no patch data: the owner reads the selected sounds from the library at the
    // time of this call, up to a bank's worth.
    return owner.resultsDraggedPatches();
}
