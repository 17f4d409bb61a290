#pragma once
#include "library/library.h"
#include "views/interfaces.h"
#include "views/layout.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <vector>

// What the results list asks of the panel that holds it.
class MVELibraryResultsOwner {
public:
    virtual ~MVELibraryResultsOwner() = default;

    // The library to read rows from; nullptr when there is none.
    virtual morvane_library::patch_library* resultsLibrary() = 0;
    virtual void resultsSelectionChanged() = 0;
    virtual void resultsClicked(int row, const juce::MouseEvent& event) = 0;
    // Return or a double click: the selected sound is loaded.
    virtual void resultsReturn() = 0;
    virtual void resultsDelete() = 0;
    // F: stars the selection (or takes the star off it).
    virtual void resultsStar() = 0;
    virtual void resultsEscape() = 0;
    // Up on the first row: the keyboard goes back to the search field.
    virtual void resultsUpFromTop() = 0;
    // The list was scrolled or moved near the end of the results it knows. `now`: the rest are
    // wanted before the key that asks goes on (End, Page Down); otherwise soon after.
    virtual void resultsNearEnd(bool now) = 0;
    virtual std::vector<synth_patch_t> resultsDraggedPatches() const = 0;
};

// The virtualised list of a search's results: it holds the ids of the results in their order and
// reads the rows it paints from the library a page at a time, keeping a few pages with their
// texts made, so that painting rows already read allocates nothing. Two lines to a row: the
// colour square, the name and the star, then the load and when the sound was last seen. It is
// the component that a drag of results starts from: the bank list asks it for the patches.
class MVELibraryResultsList : public juce::ListBox, public juce::ListBoxModel, public MVEPatchDragSource {
public:
    static constexpr size_t pageSize = 50;
    static constexpr size_t pageCount = 6;

    // What a row shows, its texts made when its page was read.
    struct Row {
        int64_t id = 0;
        juce::String name, load, seen;
        uint8_t colour = 0;
        bool star = false;
        bool hidden = false;
    };

    explicit MVELibraryResultsList(MVELibraryResultsOwner& owner);
    ~MVELibraryResultsList() override;

    // New results: their ids in order, and the rows of the first ones as the search returned them
    // (kept as the first pages, so that they are not read again).
    void setResults(std::vector<int64_t> ids, const std::vector<morvane_library::sound_row_t>& firstRows);
    // Rows are read again when next painted (a star or a name changed).
    void forgetRows();

    const std::vector<int64_t>& ids() const { return resultIds; }
    // The row shown at `index`, reading its page when needed; nullptr out of range or when the
    // library cannot be read.
    const Row* rowAt(int index);
    // The selected rows' sound ids, in list order.
    std::vector<int64_t> selectedIds() const;
    // Selects the rows of these ids (those found), without telling the owner, and scrolls the
    // first into view when `scroll`; when none is found, the row `otherwise` if there is one.
    // False when none is found.
    bool selectIds(const std::vector<int64_t>& wanted, int otherwise = -1, bool scroll = true);

    // Where a row of this size draws its parts (shared by paint and the tests).
    struct RowLayout {
        juce::Rectangle<int> swatch, name, load, seen, star;
    };
    static RowLayout rowLayout(int width, int height);

    // ListBoxModel
    int getNumRows() override;
    void paintListBoxItem(int row, juce::Graphics& g, int width, int height, bool selected) override;
    void selectedRowsChanged(int lastRowSelected) override;
    void listBoxItemClicked(int row, const juce::MouseEvent& event) override;
    void listBoxItemDoubleClicked(int row, const juce::MouseEvent& event) override;
    void returnKeyPressed(int lastRowSelected) override;
    void deleteKeyPressed(int lastRowSelected) override;
    void listWasScrolled() override;
    juce::var getDragSourceDescription(const juce::SparseSet<int>& rows) override;
    juce::String getNameForRow(int row) override;

    // What the list says while it has no result ("No sound found").
    void setEmptyText(const juce::String& text);
    const juce::String& getEmptyText() const { return emptyText; }

    // ListBox
    bool keyPressed(const juce::KeyPress& key) override;
    void paintOverChildren(juce::Graphics& g) override;
    void lookAndFeelChanged() override;

    // MVEPatchDragSource: the selected sounds, from the panel.
    std::vector<synth_patch_t> draggedPatches() const override;

private:
    // A row's texts laid out for the width it was last painted at, so that painting it again
    // lays out nothing.
    struct Glyphs {
        int width = -1; // -1: not laid out
        juce::GlyphArrangement name, load, seen;
    };
    struct Page {
        size_t first = SIZE_MAX; // index of the page's first row; SIZE_MAX: empty
        uint64_t used = 0;       // when it was last painted from, for choosing one to read into
        std::vector<Row> rows;
        std::vector<Glyphs> glyphs;
    };

    Page* pageFor(size_t index);
    void layOut(const Row& row, Glyphs& glyphs, int width, int height) const;
    void fillPage(Page& page, size_t first, const morvane_library::sound_row_t* rows, size_t count, int64_t now);

    MVELibraryResultsOwner& owner;
    std::vector<int64_t> resultIds;
    std::array<Page, pageCount> pages;
    uint64_t useClock = 0;
    std::vector<morvane_library::sound_row_t> fetched; // reused by every page read
    bool notifying = true;
    juce::String emptyText;
    juce::Font nameFont { MVELayout::libraryNameFontSize };
    juce::Font hiddenNameFont { MVELayout::libraryNameFontSize, juce::Font::italic };
    juce::Font detailFont { MVELayout::libraryDetailFontSize };
    juce::Colour detailColour, selectedDetailColour; // made when the look changes
    juce::Image starImage, selectedStarImage;          // the star in the text colours, likewise

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MVELibraryResultsList)
};
