// The Library panel on a real window over a real library in a temporary folder: keys go through
// the window's peer to the focused component and mouse events at window positions, as a user's
// would; a fake delegate records what the panel asks of the editor.
#include "library/identity.h"
#include "tests/gui/control_harness.h"
#include "tests/library/library_fixture.h"
#include "look/colour_ids.h"
#include "views/library_filters.h"
#include "views/library_panel.h"
#include "views/library_results.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace morvane_library;

struct FakeLibraryDelegate : MVELibraryPanelDelegate {
    patch_library* libraryForReading() override { return library; }
    juce::String libraryProblem() const override { return problem; }
    void libraryAudition(const synth_patch_t& patch) override { auditions.push_back(patch.name); }
    void libraryEndAudition() override { ++endings; }
    void libraryLoad(const synth_patch_t& patch) override { loads.push_back(patch.name); }

    patch_library* library = nullptr;
    juce::String problem;
    std::vector<std::string> auditions, loads;
    int endings = 0;
};

struct Sound {
    const char* name;
    uint8_t colour;
    int64_t seenMs;
};

// Distinct sounds in several colours, seen at distinct times. The searches below look for words
// that start no module type's name, since the search also finds sounds by their modules.
const Sound sounds[] = {
    { "Jade Harp", 1, 1000 },    { "Jade Pad", 2, 9000 },  { "Deep Yak", 1, 3000 },   { "Kelp Lead", 6, 4000 },
    { "Kelp Strings", 6, 5000 }, { "Warm Keys", 4, 6000 }, { "Dark Drone", 0, 7000 }, { "Velvet Reed", 8, 8000 },
    { "Iron Kick", 3, 2000 },    { "Hollow Bell", 5, 9500 },
};

class LibraryPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(library.open(folder / "library.sqlite3").result, open_result::ok);
        uint64_t seed = 1;
        for (const auto& s : sounds)
            add(s.name, s.colour, s.seenMs, seed++);
        delegate.library = &library;
    }

    void add(const char* name, uint8_t colour, int64_t seenMs, uint64_t seed)
    {
        synth_patch_t patch = seeded_random_patch(seed, name);
        set_patch_colour(patch, colour);
        ASSERT_TRUE(library.add(patch, appearance_t::bank(appearance_kind::received, 0, seenMs)));
    }

    // The panel in the test window, as tall as a left column.
    void show(MVEColourScheme scheme = {})
    {
        harness = std::make_unique<ControlHarness>(scheme);
        harness->window.setSize(panelWidth + 20, panelHeight + 20);
        panel = std::make_unique<MVELibraryPanel>(delegate);
        harness->add(*panel, { 0, 0, panelWidth, panelHeight });
        list = MVETest::findChild<MVELibraryResultsList>(*panel);
        search = MVETest::findChild<juce::TextEditor>(*panel);
        ASSERT_NE(list, nullptr);
        ASSERT_NE(search, nullptr);
        EXPECT_EQ(list->getNumRows(), 0); // the first search waits for the message loop
        MVETest::pumpFor(std::chrono::milliseconds(20));
        panel->focusSearch();
        if (delegate.library != nullptr) {
            ASSERT_TRUE(MVETest::pumpUntil([this] { return search->hasKeyboardFocus(false); }));
        }
    }

    void TearDown() override
    {
        panel.reset();
        harness.reset();
    }

    // A key press, and the messages it posts (the search field tells of a change by a message).
    void key(const juce::KeyPress& k)
    {
        harness->window.getPeer()->handleKeyPress(k);
        MVETest::pumpFor(std::chrono::milliseconds(5));
    }
    void key(int code) { key(juce::KeyPress(code)); }
    void type(const std::string& text)
    {
        for (char c : text)
            key(juce::KeyPress(c, {}, static_cast<juce::juce_wchar>(c)));
    }
    void clearSearch()
    {
        key(juce::KeyPress('a', juce::ModifierKeys::commandModifier, 'a'));
        key(juce::KeyPress::backspaceKey);
    }

    std::vector<std::string> shown()
    {
        std::vector<std::string> names;
        for (int i = 0; i < list->getNumRows(); ++i)
            if (const auto* row = list->rowAt(i))
                names.push_back(row->name.toStdString());
        return names;
    }

    // The centre of a result's row, in window coordinates.
    juce::Point<float> rowCentre(int row)
    {
        const auto inList = list->getRowPosition(row, true).getCentre();
        return harness->window.getLocalPoint(list, inList).toFloat();
    }
    // A click with Shift or Ctrl held: the framework reads the keys' state, not the event's.
    void click(juce::Point<float> at, juce::ModifierKeys mods = {})
    {
        const auto before = juce::ModifierKeys::currentModifiers;
        juce::ModifierKeys::currentModifiers = before.withFlags(mods.getRawFlags());
        harness->press(at, t += 10, mods);
        harness->release(at, t += 10, mods);
        juce::ModifierKeys::currentModifiers = before;
        t += 400; // no double click
    }

    template <typename T>
    T* child(const juce::String& title)
    {
        return MVETest::findChild<T>(*panel, [&](T& c) { return c.getTitle() == title; });
    }

    static constexpr int panelWidth = 194, panelHeight = 560;
    library_test::temp_folder folder;
    patch_library library;
    FakeLibraryDelegate delegate;
    std::unique_ptr<ControlHarness> harness;
    std::unique_ptr<MVELibraryPanel> panel;
    MVELibraryResultsList* list = nullptr;
    juce::TextEditor* search = nullptr;
    int t = 0;
};

using Names = std::vector<std::string>;

// Screenshots land beside the test program, in the build folder, for a person to look at.
void saveArtefact(const juce::Image& image, const char* name)
{
    auto folder = juce::File::getSpecialLocation(juce::File::currentExecutableFile).getSiblingFile("artefacts");
    folder.createDirectory();
    const auto file = folder.getChildFile(name);
    file.deleteFile();
    juce::FileOutputStream out(file);
    ASSERT_TRUE(out.openedOk());
    ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(image, out));
}

TEST_F(LibraryPanelTest, TypingSearchesAtEveryKeystrokeAndTakesSignsAsText)
{
    show();
    EXPECT_EQ(shown().size(), std::size(sounds));
    type("j");
    EXPECT_EQ(shown(), (Names { "Jade Harp", "Jade Pad" }));
    type("ade harp");
    EXPECT_EQ(shown(), (Names { "Jade Harp" }));

    struct Case {
        const char* typed;
        Names found;
    };
    const Case cases[] = {
        { "kelp", { "Kelp Lead", "Kelp Strings" } },
        { "-lead", { "Kelp Lead" } },                  // not a negation
        { "\"kelp\" \"strings\"", { "Kelp Strings" } }, // quotes are text
        { "kelp*", { "Kelp Lead", "Kelp Strings" } },  // and so is a star
        { "NEAR(kelp", { } },                          // no sound has the word "near"
        { "%", { } },
        { "", { "Dark Drone", "Deep Yak", "Hollow Bell", "Iron Kick", "Jade Harp", "Jade Pad", "Kelp Lead",
                "Kelp Strings", "Velvet Reed", "Warm Keys" } },
    };
    for (const auto& c : cases) {
        clearSearch();
        type(c.typed);
        EXPECT_EQ(search->getText().toStdString(), c.typed);
        EXPECT_EQ(shown(), c.found) << "typed " << c.typed;
        if (c.found.empty()) {
            EXPECT_EQ(list->getEmptyText(), "No sound found");
        }
    }
    clearSearch();
    type("%");
    saveArtefact(panel->createComponentSnapshot(panel->getLocalBounds(), true, 1.0f), "library_panel_nothing_found.png");
}

TEST_F(LibraryPanelTest, ColourFavouriteHiddenFiltersAndSorts)
{
    ASSERT_TRUE(library.set_star(1, true));   // Jade Harp
    ASSERT_TRUE(library.set_star(4, true));   // Kelp Lead
    ASSERT_TRUE(library.set_hidden(5, true)); // Kelp Strings
    show();
    auto* colours = MVETest::findChild<MVELibraryColourFilter>(*panel);
    auto* favourites = child<MVELibraryFilterToggle>("Favourites only");
    auto* hidden = child<MVELibraryFilterToggle>("Hidden");
    auto* sort = MVETest::findChild<juce::ComboBox>(*panel);
    ASSERT_NE(colours, nullptr);
    ASSERT_NE(favourites, nullptr);
    ASSERT_NE(hidden, nullptr);
    ASSERT_NE(sort, nullptr);
    const auto swatch = [&](int colour) {
        return harness->window.getLocalPoint(colours, colours->swatchBounds(colour).getCentre()).toFloat();
    };
    const auto centre = [&](juce::Component& c) { return harness->window.getLocalPoint(&c, c.getLocalBounds().getCentre()).toFloat(); };

    EXPECT_EQ(shown().size(), std::size(sounds) - 1); // the hidden one is left out
    click(swatch(1));
    EXPECT_EQ(shown(), (Names { "Deep Yak", "Jade Harp" }));
    click(swatch(6));
    EXPECT_EQ(shown(), (Names { "Deep Yak", "Jade Harp", "Kelp Lead" }));
    click(centre(*hidden));
    EXPECT_EQ(shown(), (Names { "Deep Yak", "Jade Harp", "Kelp Lead", "Kelp Strings" }));
    click(centre(*favourites));
    EXPECT_EQ(shown(), (Names { "Jade Harp", "Kelp Lead" }));
    click(centre(*favourites));
    // Delete on a hidden sound, while hidden ones are shown, shows it again.
    click(rowCentre(3));
    ASSERT_EQ(list->rowAt(3)->name, "Kelp Strings");
    key(juce::KeyPress::deleteKey);
    EXPECT_FALSE(list->rowAt(3)->hidden);
    click(swatch(1));
    click(swatch(6));
    EXPECT_EQ(shown().size(), std::size(sounds)); // no colour on: all of them, the hidden one too

    sort->setSelectedItemIndex(1, juce::sendNotificationSync); // last seen, newest first
    EXPECT_EQ(shown(), (Names { "Hollow Bell", "Jade Pad", "Velvet Reed", "Dark Drone", "Warm Keys", "Kelp Strings",
                                "Kelp Lead", "Deep Yak", "Iron Kick", "Jade Harp" }));
    sort->setSelectedItemIndex(2, juce::sendNotificationSync); // load, lightest first
    float previous = -1;
    for (int i = 0; i < list->getNumRows(); ++i) {
        sound_row_t row;
        ASSERT_TRUE(library.row(list->ids()[static_cast<size_t>(i)], row));
        EXPECT_GE(row.load, previous) << "row " << i;
        previous = row.load;
    }
}

TEST_F(LibraryPanelTest, KeyboardAuditionsLoadsStarsAndHides)
{
    show();
    type("kelp");
    key(juce::KeyPress::downKey); // from the search field into the list
    EXPECT_TRUE(list->hasKeyboardFocus(false));
    key(juce::KeyPress::downKey);
    key(juce::KeyPress::upKey);
    EXPECT_EQ(delegate.auditions, (Names { "Kelp Lead", "Kelp Strings", "Kelp Lead" }));
    key(juce::KeyPress::escapeKey);
    EXPECT_EQ(delegate.endings, 1);
    key(juce::KeyPress::returnKey);
    EXPECT_EQ(delegate.loads, (Names { "Kelp Lead" }));

    key(juce::KeyPress('f', {}, 'f'));
    sound_row_t row;
    ASSERT_TRUE(library.row(list->ids()[0], row));
    EXPECT_EQ(row.name, "Kelp Lead");
    EXPECT_TRUE(row.star);
    EXPECT_TRUE(list->rowAt(0)->star);
    EXPECT_EQ(search->getText(), "kelp"); // F stars; it types nothing
    key(juce::KeyPress('F', juce::ModifierKeys::shiftModifier, 'F'));
    ASSERT_TRUE(library.row(list->ids()[0], row));
    EXPECT_FALSE(row.star);

    key(juce::KeyPress::deleteKey);
    EXPECT_EQ(shown(), (Names { "Kelp Strings" }));
    EXPECT_TRUE(list->isRowSelected(0)); // the next one, ready for another Delete
    EXPECT_EQ(delegate.auditions.size(), 3u); // and not auditioned
    ASSERT_TRUE(library.find(sound_hash(seeded_random_patch(4, "Kelp Lead")), row));
    EXPECT_TRUE(row.hidden);

    key(juce::KeyPress::upKey); // Up from the first row: back to the search field
    EXPECT_TRUE(search->hasKeyboardFocus(false));
    key(juce::KeyPress::returnKey); // Return there loads the selected result
    EXPECT_EQ(delegate.loads, (Names { "Kelp Lead", "Kelp Strings" }));
}

// Ctrl+Up and Ctrl+Down go through the bank and Ctrl+Z undoes, from wherever the keyboard is: the
// panel passes them on to the window, where the editor's commands take them.
struct KeyRecorder : juce::KeyListener {
    bool keyPressed(const juce::KeyPress& key, juce::Component*) override
    {
        keys.push_back(key);
        return true;
    }
    std::vector<juce::KeyPress> keys;
};

TEST_F(LibraryPanelTest, EditorShortcutsPassThrough)
{
    show();
    KeyRecorder window;
    harness->window.addKeyListener(&window);
    const juce::KeyPress shortcuts[] = {
        juce::KeyPress(juce::KeyPress::downKey, juce::ModifierKeys::ctrlModifier, 0),
        juce::KeyPress(juce::KeyPress::upKey, juce::ModifierKeys::ctrlModifier, 0),
        juce::KeyPress('z', juce::ModifierKeys::ctrlModifier, 0),
    };
    for (size_t i = 0; i < 2; ++i)
        key(shortcuts[i]); // from the search field, which keeps Ctrl+Z for its own text
    key(juce::KeyPress::downKey);
    ASSERT_TRUE(list->hasKeyboardFocus(false));
    key(juce::KeyPress::downKey);
    for (const auto& shortcut : shortcuts)
        key(shortcut); // from the list
    EXPECT_EQ(list->getSelectedRow(0), 1);
    EXPECT_EQ(delegate.auditions.size(), 2u);
    ASSERT_EQ(window.keys.size(), 5u);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(window.keys[i], shortcuts[i]);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(window.keys[2 + i], shortcuts[i]);
    harness->window.removeKeyListener(&window);
}

TEST_F(LibraryPanelTest, ClicksSelectAndAuditionAndShiftOrCtrlExtend)
{
    show();
    click(rowCentre(1));
    EXPECT_EQ(delegate.auditions, (Names { "Deep Yak" }));
    click(rowCentre(3), juce::ModifierKeys::shiftModifier);
    click(rowCentre(6), juce::ModifierKeys::ctrlModifier);
    EXPECT_EQ(delegate.auditions.size(), 1u); // extending the selection auditions nothing
    Names dragged;
    for (const auto& patch : panel->draggedPatches())
        dragged.push_back(patch.name);
    EXPECT_EQ(dragged, (Names { "Deep Yak", "Hollow Bell", "Iron Kick", "Kelp Lead" }));

    click(rowCentre(0));
    key(juce::KeyPress::escapeKey);
    click(rowCentre(0)); // after Escape the same row is heard again
    EXPECT_EQ(delegate.auditions, (Names { "Deep Yak", "Dark Drone", "Dark Drone" }));

    // A double click loads.
    harness->press(rowCentre(2), t += 10);
    harness->release(rowCentre(2), t += 10);
    harness->press(rowCentre(2), t += 100);
    harness->release(rowCentre(2), t += 10);
    EXPECT_EQ(delegate.loads, (Names { "Hollow Bell" }));
}

// Where the bank list stands in the editor: a drop target beside the panel.
struct DropTarget : juce::Component, juce::DragAndDropTarget {
    bool isInterestedInDragSource(const SourceDetails& details) override
    {
        return dynamic_cast<MVEPatchDragSource*>(details.sourceComponent.get()) != nullptr;
    }
    void itemDropped(const SourceDetails& details) override
    {
        for (const auto& patch : dynamic_cast<MVEPatchDragSource*>(details.sourceComponent.get())->draggedPatches())
            dropped.push_back(patch.name);
    }
    Names dropped;
};

TEST_F(LibraryPanelTest, DraggingSelectedRowsCarriesTheirPatchesInListOrder)
{
    show();
    DropTarget target;
    harness->window.setSize(panelWidth + 200, panelHeight);
    harness->add(target, { panelWidth + 20, 0, 160, panelHeight });
    click(rowCentre(4));
    click(rowCentre(2), juce::ModifierKeys::ctrlModifier);
    click(rowCentre(7), juce::ModifierKeys::ctrlModifier);

    const auto from = rowCentre(4);
    const juce::Point<float> to { static_cast<float>(panelWidth + 100), 200.0f };
    harness->press(from, t += 10);
    for (int step = 1; step <= 10; ++step) {
        harness->drag(from + (to - from) * (static_cast<float>(step) / 10.0f), t += 20);
        MVETest::pumpFor(std::chrono::milliseconds(5));
    }
    harness->release(to, t += 20);
    ASSERT_TRUE(MVETest::pumpUntil([&] { return !target.dropped.empty(); }, std::chrono::seconds(3)));
    EXPECT_EQ(target.dropped, (Names { "Hollow Bell", "Jade Harp", "Kelp Strings" }));
    EXPECT_EQ(list->getNumSelectedRows(), 3); // the drag kept the selection
    harness->window.removeChildComponent(&target);
}

TEST_F(LibraryPanelTest, LibraryChangedKeepsTheSelectionWithoutAuditioning)
{
    show();
    click(rowCentre(5)); // Jade Pad
    ASSERT_EQ(delegate.auditions, (Names { "Jade Pad" }));
    add("Another Jade", 7, 10000, 100);
    add("Bright Jade", 7, 10000, 101);
    panel->libraryChanged();
    EXPECT_EQ(shown().size(), std::size(sounds) + 2);
    ASSERT_EQ(list->getNumSelectedRows(), 1);
    EXPECT_EQ(list->rowAt(list->getSelectedRow(0))->name, "Jade Pad");
    EXPECT_EQ(list->getSelectedRow(0), 7);
    EXPECT_EQ(delegate.auditions.size(), 1u);
    key(juce::KeyPress::downKey); // the keyboard goes on from the kept row
    EXPECT_EQ(delegate.auditions.back(), "Kelp Lead");
}

TEST_F(LibraryPanelTest, ManyResultsAreListedWholeOnceTypingPauses)
{
    ASSERT_TRUE(library.begin_batch());
    for (int i = 0; i < 640; ++i)
        add(("Many " + std::to_string(1000 + i)).c_str(), static_cast<uint8_t>(i % 9), 20000 + i, static_cast<uint64_t>(500 + i));
    ASSERT_TRUE(library.commit_batch());
    show();
    type("many");
    EXPECT_EQ(list->getNumRows(), 200); // the first results at once
    ASSERT_TRUE(MVETest::pumpUntil([&] { return list->getNumRows() == 640; }, std::chrono::seconds(3)));
    EXPECT_EQ(list->rowAt(639)->name, "Many 1639"); // a row far down is read when needed
    EXPECT_EQ(list->rowAt(250)->name, "Many 1250");
    EXPECT_EQ(list->rowAt(0)->name, "Many 1000");

    // End goes to the last result at once, even before typing paused.
    key(juce::KeyPress::backspaceKey);
    type("y");
    ASSERT_EQ(list->getNumRows(), 200);
    key(juce::KeyPress::downKey);
    key(juce::KeyPress::endKey);
    EXPECT_EQ(list->getNumRows(), 640);
    EXPECT_EQ(list->getSelectedRow(0), 639);
    EXPECT_EQ(delegate.auditions.back(), "Many 1639");

    // A change of the library leaves the long list whole, where it was.
    const auto auditions = delegate.auditions.size();
    const int scrolled = list->getViewport()->getViewPositionY();
    panel->libraryChanged();
    EXPECT_EQ(list->getNumRows(), 640);
    EXPECT_EQ(list->getSelectedRow(0), 639);
    EXPECT_EQ(list->getViewport()->getViewPositionY(), scrolled);
    EXPECT_EQ(delegate.auditions.size(), auditions);
}

TEST_F(LibraryPanelTest, ProblemTextInsteadOfTheList)
{
    delegate.library = nullptr;
    delegate.problem = "The library /home/user/.local/share/Morvane Editor/library.sqlite3 cannot be opened: "
                       "the folder cannot be written.";
    show();
    EXPECT_FALSE(list->isShowing());
    EXPECT_FALSE(search->isEnabled());
    type("jade"); // nothing to search, nothing happens
    click({ 50.0f, 300.0f });
    EXPECT_TRUE(delegate.auditions.empty());

    // The text is drawn on several lines, all inside the panel.
    const auto image = panel->createComponentSnapshot(panel->getLocalBounds(), true, 1.0f);
    const auto ink = panel->findColour(textColourId);
    int linesWithInk = 0;
    bool previousHadInk = false;
    for (int y = 0; y < image.getHeight(); ++y) {
        bool hasInk = false;
        for (int x = 0; x < image.getWidth() - 3 && !hasInk; ++x) {
            const auto c = image.getPixelAt(x, y);
            hasInk = std::abs(c.getRed() - ink.getRed()) + std::abs(c.getGreen() - ink.getGreen())
                   + std::abs(c.getBlue() - ink.getBlue()) < 40 && y > search->getBottom() + 40;
        }
        if (hasInk && !previousHadInk)
            ++linesWithInk;
        previousHadInk = hasInk;
    }
    EXPECT_GE(linesWithInk, 4);
    saveArtefact(image, "library_panel_problem.png");

    delegate.library = &library;
    panel->libraryChanged();
    EXPECT_TRUE(list->isShowing());
    EXPECT_EQ(shown().size(), std::size(sounds));
}

TEST_F(LibraryPanelTest, ScreenshotsLightAndDark)
{
    const int64_t now = juce::Time::currentTimeMillis();
    const char* const names[] = { "Bowed Glass Choir", "Night Sweep", "Old Organ", "Cold Pluck", "Early Brass",
                                  "Dusty Keys 2", "AWWWWWWWWWWWWWWW", "Soft Reed", "Bright Bell", "Iron Strings 14" };
    ASSERT_TRUE(library.begin_batch());
    for (int i = 0; i < 30; ++i)
        add((std::string(names[i % 10]) + (i >= 10 ? " " + std::to_string(i) : "")).c_str(), static_cast<uint8_t>(i % 9),
            now - static_cast<int64_t>(i) * i * 3'600'000 * 7, static_cast<uint64_t>(200 + i));
    ASSERT_TRUE(library.commit_batch());
    for (int64_t id : { 3, 12, 15 })
        ASSERT_TRUE(library.set_star(id, true));
    ASSERT_TRUE(library.set_hidden(14, true));

    for (const auto mode : { MVEColourSchemeModeLight, MVEColourSchemeModeDark }) {
        show({ mode, MVEColourSchemeColorBlue });
        click(harness->window.getLocalPoint(child<MVELibraryFilterToggle>("Hidden"), juce::Point<int>(10, 10)).toFloat());
        harness->window.getChildComponent(0)->setSize(panelWidth, panelHeight);
        click(rowCentre(2));
        click(rowCentre(3), juce::ModifierKeys::shiftModifier);
        const auto image = panel->createComponentSnapshot(panel->getLocalBounds(), true, 1.0f);
        saveArtefact(image, mode == MVEColourSchemeModeLight ? "library_panel_light.png" : "library_panel_dark.png");
        panel.reset();
        harness.reset();
    }
}

} // namespace
