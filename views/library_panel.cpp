#include "views/library_panel.h"

#include "look/colour_ids.h"
#include "look/program_look.h"
#include "views/layout.h"
#include "views/library_filters.h"
#include "views/library_results.h"

#include <algorithm>
#include <functional>

namespace {

// A search shows this many results at once; the rest are listed when typing pauses or the list
// is scrolled near its end.
constexpr size_t firstResults = 200;
constexpr int problemInset = 8;
constexpr float problemFontSize = 14.0f;

enum SortItem { sortByName = 1, sortByLastSeen, sortByLoad };

// The search field: Down goes into the results, Return loads, Escape ends an audition.
class SearchField : public juce::TextEditor {
public:
    std::function<void()> onDown;

    bool keyPressed(const juce::KeyPress& key) override
    {
        if (key == juce::KeyPress(juce::KeyPress::downKey) && onDown) {
            onDown();
            return true;
        }
        // Up and Down with Ctrl or Alt are the editor's (through the bank), not the caret's.
        const auto mods = key.getModifiers();
        if ((key.isKeyCode(juce::KeyPress::upKey) || key.isKeyCode(juce::KeyPress::downKey))
            && (mods.isCommandDown() || mods.isCtrlDown() || mods.isAltDown()))
            return false;
        return juce::TextEditor::keyPressed(key);
    }

    void lookAndFeelChanged() override
    {
        juce::TextEditor::lookAndFeelChanged();
        if (!MVEHasProgramLook(*this))
            return;
        setTextToShowWhenEmpty("Search", findColour(::textColourId).interpolatedWith(findColour(::backgroundColourId), 0.45f));
    }
};

// Holds the results list so that a drag of results has a container even where no component
// above the panel is one; the drag's image floats over the desktop, so it reaches the bank list
// wherever that is.
class ResultsHolder : public juce::Component, public juce::DragAndDropContainer {
public:
    void resized() override
    {
        if (auto* child = getChildComponent(0))
            child->setBounds(getLocalBounds());
    }

    // The framework fades the dragged rows' image out in a window of its own. A display without a
    // compositor puts back what it kept from beneath that window when it goes, which is the
    // image itself, and asks the editor to draw nothing: the rows stay drawn over the editor
    // while the drop's question is open. The editor's window is drawn again once the fade is over.
    void dragOperationEnded(const juce::DragAndDropTarget::SourceDetails&) override
    {
        juce::Component::SafePointer<juce::Component> window(getTopLevelComponent());
        juce::Timer::callAfterDelay(afterDragImageFadeMs, [window] {
            if (window != nullptr)
                window->repaint();
        });
    }

private:
    // Longer than the framework's fade of a dropped image (120 ms).
    static constexpr int afterDragImageFadeMs = 200;
};

} // namespace

struct MVELibraryPanel::Impl : public MVELibraryResultsOwner, private juce::Timer {
    Impl(MVELibraryPanel& p, MVELibraryPanelDelegate& d) : panel(p), delegate(d)
    {
        search.setTitle("Search the library");
        search.lookAndFeelChanged();
        search.setSelectAllWhenFocused(true);
        search.setEscapeAndReturnKeysConsumed(true);
        search.onTextChange = [this] { runSearch(false); };
        search.onReturnKey = [this] { loadFromSearch(); };
        search.onEscapeKey = [this] { endAudition(); };
        search.onDown = [this] { enterList(); };
        colours.onChange = [this] { runSearch(true); };
        favourites.onClick = [this] { runSearch(true); };
        hidden.onClick = [this] { runSearch(true); };
        sort.setTitle("Sort by");
        sort.addItem("Name", sortByName);
        sort.addItem("Last seen", sortByLastSeen);
        sort.addItem("Load", sortByLoad);
        sort.setSelectedId(sortByName, juce::dontSendNotification);
        sort.setWantsKeyboardFocus(false);
        sort.onChange = [this] { runSearch(true); };
        holder.addAndMakeVisible(list);

        panel.addAndMakeVisible(search);
        panel.addAndMakeVisible(colours);
        panel.addAndMakeVisible(favourites);
        panel.addAndMakeVisible(hidden);
        panel.addAndMakeVisible(sort);
        panel.addAndMakeVisible(holder);
        firstRows.reserve(firstResults);
    }

    ~Impl() override { stopTimer(); }

    // The query the controls describe.
    morvane_library::search_query_t query() const
    {
        morvane_library::search_query_t q;
        q.text = search.getText().toStdString();
        q.colours = colours.shownColours();
        q.favourites_only = favourites.getToggleState();
        q.show_hidden = hidden.getToggleState();
        q.sort = sort.getSelectedId() == sortByLastSeen ? morvane_library::sort_order::last_seen
               : sort.getSelectedId() == sortByLoad     ? morvane_library::sort_order::load
                                                        : morvane_library::sort_order::name;
        return q;
    }

    // Searches again. `keep`: the selected sounds stay selected where they are still found (and
    // the list stays where it was scrolled); otherwise the list starts from its top, unselected.
    void runSearch(bool keep)
    {
        stopTimer();
        searched = true;
        auto* library = delegate.libraryForReading();
        setProblem(library == nullptr, library == nullptr ? delegate.libraryProblem() : juce::String());
        // In a long list the user may be anywhere: it is listed whole at once, so that it stays
        // where it was scrolled (a change of the library, of a filter, a star or a hidden sound).
        const bool whole = keep && list.ids().size() > firstResults;
        std::vector<int64_t> wanted;
        int firstSelected = -1;
        if (keep) {
            wanted = list.selectedIds();
            wanted.insert(wanted.end(), pendingSelection.begin(), pendingSelection.end());
            firstSelected = list.getSelectedRows().isEmpty() ? -1 : list.getSelectedRows()[0];
        }
        pendingSelection.clear();
        const int scrolledTo = list.getViewport() != nullptr ? list.getViewport()->getViewPositionY() : 0;

        firstRows.clear();
        std::vector<int64_t> ids;
        if (library != nullptr && whole) {
            if (!library->search_ids(query(), ids))
                ids.clear();
        } else if (library != nullptr) {
            if (!library->search(query(), 0, firstResults, firstRows))
                firstRows.clear();
            ids.reserve(firstRows.size());
            for (const auto& row : firstRows)
                ids.push_back(row.id);
        }
        complete = library == nullptr || whole || firstRows.size() < firstResults;
        const auto q = query();
        const bool filtered = !search.getText().trim().isEmpty() || q.colours != 0x1FF || q.favourites_only;
        list.setEmptyText(filtered ? "No sound found" : "The library is empty: every patch the editor sees is kept here");
        list.setResults(std::move(ids), firstRows);

        if (auto* viewport = list.getViewport())
            viewport->setViewPosition(0, keep ? scrolledTo : 0);
        if (!wanted.empty()) {
            list.selectIds(wanted, firstSelected);
            if (!complete)
                pendingSelection = wanted;
        }
        if (!complete)
            startTimer(MVELayout::libraryCompleteDelayMs);
    }

    // Lists every result of the current search, not only the first ones.
    void completeResults()
    {
        stopTimer();
        if (complete)
            return;
        complete = true;
        auto* library = delegate.libraryForReading();
        if (library == nullptr)
            return;
        std::vector<int64_t> wanted = list.selectedIds();
        wanted.insert(wanted.end(), pendingSelection.begin(), pendingSelection.end());
        pendingSelection.clear();
        const int scrolledTo = list.getViewport() != nullptr ? list.getViewport()->getViewPositionY() : 0;
        std::vector<int64_t> ids;
        if (!library->search_ids(query(), ids))
            return;
        firstRows.clear();
        list.setResults(std::move(ids), firstRows);
        if (auto* viewport = list.getViewport())
            viewport->setViewPosition(0, scrolledTo);
        if (!wanted.empty())
            list.selectIds(wanted, -1, false);
    }

    void timerCallback() override { completeResults(); }

    void setProblem(bool missing, const juce::String& text)
    {
        const auto shown = !missing ? juce::String() : text.isNotEmpty() ? text : juce::String("The library is not open.");
        const bool changed = shown != problem;
        problem = shown;
        const bool usable = !missing;
        holder.setVisible(usable);
        for (juce::Component* c : { static_cast<juce::Component*>(&search), static_cast<juce::Component*>(&colours),
                                    static_cast<juce::Component*>(&favourites), static_cast<juce::Component*>(&hidden),
                                    static_cast<juce::Component*>(&sort) })
            c->setEnabled(usable);
        if (changed)
            panel.repaint();
    }

    // The sound of a row as a patch, with its latest name and colour.
    bool patchOfRow(int row, synth_patch_t& patch)
    {
        auto* library = delegate.libraryForReading();
        const auto& ids = list.ids();
        return library != nullptr && row >= 0 && static_cast<size_t>(row) < ids.size()
            && library->patch_of(ids[static_cast<size_t>(row)], patch);
    }

    // Auditions the selected sound when one alone is selected and it is not the one heard.
    void auditionSelection()
    {
        if (list.getNumSelectedRows() != 1)
            return;
        const int row = list.getSelectedRow(0);
        const int64_t id = list.ids()[static_cast<size_t>(row)];
        if (id == auditioned)
            return;
        synth_patch_t patch;
        if (!patchOfRow(row, patch))
            return;
        auditioned = id;
        delegate.libraryAudition(patch);
    }

    void endAudition()
    {
        auditioned = 0;
        delegate.libraryEndAudition();
    }

    void loadRow(int row)
    {
        synth_patch_t patch;
        if (!patchOfRow(row, patch))
            return;
        auditioned = list.ids()[static_cast<size_t>(row)];
        delegate.libraryLoad(patch);
    }

    void loadFromSearch()
    {
        if (list.ids().empty())
            return;
        const int last = list.getLastRowSelected();
        if (last >= 0 && list.isRowSelected(last)) {
            loadRow(last);
            return;
        }
        list.selectIds({ list.ids()[0] });
        loadRow(0);
    }

    void enterList()
    {
        if (list.ids().empty())
            return;
        list.grabKeyboardFocus();
        if (list.getNumSelectedRows() == 0)
            list.selectRow(0);
        else
            auditionSelection();
    }

    // Stars every selected sound, or takes the star off them all when each has it.
    void toggleStar() { markSelection(true); }
    // Hides every selected sound, or shows them again when each is hidden already.
    void toggleHidden() { markSelection(false); }

    void markSelection(bool starNotHide)
    {
        auto* library = delegate.libraryForReading();
        const auto selected = list.getSelectedRows();
        if (library == nullptr || selected.isEmpty())
            return;
        bool all = true;
        std::vector<int64_t> ids;
        for (int r = 0; r < selected.getNumRanges(); ++r)
            for (int i = selected.getRange(r).getStart(); i < selected.getRange(r).getEnd(); ++i)
                if (const auto* row = list.rowAt(i)) {
                    ids.push_back(row->id);
                    all = all && (starNotHide ? row->star : row->hidden);
                }
        for (const int64_t id : ids)
            if (!(starNotHide ? library->set_star(id, !all) : library->set_hidden(id, !all)))
                break;
        const int firstRow = selected[0];
        runSearch(true);
        // Hidden sounds left the list: the row that took the first one's place is selected
        // (not auditioned), so that Delete can go on down the list.
        if (list.getNumSelectedRows() == 0 && !list.ids().empty())
            list.selectIds({ list.ids()[static_cast<size_t>(std::min<int>(firstRow, static_cast<int>(list.ids().size()) - 1))] });
    }

    std::vector<synth_patch_t> selectedPatches() const
    {
        std::vector<synth_patch_t> out;
        auto* library = delegate.libraryForReading();
        if (library == nullptr)
            return out;
        for (const int64_t id : list.selectedIds()) {
            if (out.size() == synth_patch_bank_count)
                break; // no more than the bank holds
            synth_patch_t patch;
            if (library->patch_of(id, patch))
                out.push_back(patch);
        }
        return out;
    }

    // MVELibraryResultsOwner
    morvane_library::patch_library* resultsLibrary() override { return delegate.libraryForReading(); }
    void resultsSelectionChanged() override
    {
        pendingSelection.clear();
        auditionSelection();
        delegate.librarySelectionChanged();
    }
    void resultsClicked(int row, const juce::MouseEvent& event) override
    {
        // A plain click on the row already selected auditions it again after Escape.
        if (!event.mods.isShiftDown() && !event.mods.isCommandDown() && !event.mods.isPopupMenu()
            && list.isRowSelected(row))
            auditionSelection();
    }
    void resultsReturn() override
    {
        const int last = list.getLastRowSelected();
        if (last >= 0 && list.isRowSelected(last))
            loadRow(last);
    }
    void resultsDelete() override { toggleHidden(); }
    void resultsStar() override { toggleStar(); }
    void resultsEscape() override { endAudition(); }
    void resultsUpFromTop() override { search.grabKeyboardFocus(); }
    void resultsNearEnd(bool now) override
    {
        if (complete)
            return;
        if (now)
            completeResults();
        else
            startTimer(1); // not from inside the list's own callback: the list changes under it
    }
    std::vector<synth_patch_t> resultsDraggedPatches() const override { return selectedPatches(); }

    MVELibraryPanel& panel;
    MVELibraryPanelDelegate& delegate;
    SearchField search;
    MVELibraryColourFilter colours;
    MVELibraryFilterToggle favourites { "Favourites only", "Shows only the starred sounds", true };
    MVELibraryFilterToggle hidden { "Hidden", "Shows the hidden sounds too", false };
    juce::ComboBox sort { "Sort by" };
    ResultsHolder holder;
    MVELibraryResultsList list { *this };
    juce::String problem;
    juce::Font problemFont { problemFontSize };
    std::vector<morvane_library::sound_row_t> firstRows; // reused by every search
    std::vector<int64_t> pendingSelection; // selected sounds not among the first results
    int64_t auditioned = 0; // the sound last sent as an audition; 0: none since Escape
    bool complete = true;
    bool searched = false; // a search ran since the panel was made
};

MVELibraryPanel::MVELibraryPanel(MVELibraryPanelDelegate& delegate)
    : impl(std::make_unique<Impl>(*this, delegate))
{
    setOpaque(true);
    // The first search waits for the message loop: the delegate is often the component that
    // holds the panel, still being built while the panel is.
    juce::MessageManager::callAsync([safe = juce::Component::SafePointer<MVELibraryPanel>(this)] {
        if (safe != nullptr && !safe->impl->searched)
            safe->impl->runSearch(false);
    });
}

MVELibraryPanel::~MVELibraryPanel() = default;

void MVELibraryPanel::focusSearch()
{
    // Only a field on the screen can take the keyboard.
    if (!impl->search.isShowing())
        return;
    impl->search.grabKeyboardFocus();
    impl->search.selectAll();
}

void MVELibraryPanel::libraryChanged()
{
    impl->runSearch(true);
}

std::vector<synth_patch_t> MVELibraryPanel::selectedPatches() const
{
    return impl->selectedPatches();
}

std::vector<synth_patch_t> MVELibraryPanel::draggedPatches() const
{
    return impl->selectedPatches();
}

void MVELibraryPanel::resized()
{
    using namespace MVELayout;
    // The right border belongs to the panel, as the bank list's does.
    const auto bounds = getLocalBounds().withTrimmedRight(1);
    auto area = bounds.reduced(libraryMargin, 0).withTrimmedTop(libraryMargin);
    impl->search.setBounds(area.removeFromTop(librarySearchHeight));
    area.removeFromTop(libraryGap);
    impl->colours.setBounds(area.removeFromTop(librarySwatchRowHeight));
    area.removeFromTop(libraryGap);
    auto filters = area.removeFromTop(libraryFilterRowHeight);
    impl->favourites.setBounds(filters.removeFromLeft(libraryFavouritesWidth));
    filters.removeFromLeft(libraryGap);
    impl->hidden.setBounds(filters.removeFromLeft(libraryHiddenWidth));
    filters.removeFromLeft(libraryGap);
    impl->sort.setBounds(filters);
    area.removeFromTop(libraryGap);
    impl->holder.setBounds(bounds.withTop(area.getY()));
}

void MVELibraryPanel::paint(juce::Graphics& g)
{
    g.fillAll(findColour(::backgroundColourId));
    g.setColour(findColour(lineColourId));
    g.drawLine(static_cast<float>(getWidth()), 0.0f, static_cast<float>(getWidth()), static_cast<float>(getHeight()), 2.0f);
    if (impl->problem.isEmpty())
        return;
    g.setColour(findColour(::textColourId));
    g.setFont(impl->problemFont);
    const auto area = impl->holder.getBounds().reduced(problemInset);
    g.drawFittedText(impl->problem, area, juce::Justification::topLeft, std::max(1, area.getHeight() / 16), 1.0f);
}
