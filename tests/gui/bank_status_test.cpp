// The bank list, the status bar, the load box and the value meters: on their own with a
// recording editor, and inside the real editor connected to the simulated synthesizer.
#include "look/colour_ids.h"
#include "editor/editor_editing.h"
#include "editor/editor_feedback.h"
#include "editor/editor_status_bar.h"
#include "patch/cpu_load.h"
#include "schema/sections.h"
#include "sim/simulated_synth.h"
#include "tests/gui/control_harness.h"
#include "tests/gui/fake_editor.h"
#include "tests/gui/livelink_fixture.h"
#include "views/bank_component.h"
#include "views/layout.h"
#include "views/meters.h"
#include "views/status_bar.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The initialiser is run for its side effect, ahead of the tests that open windows; nothing reads
// the value.
[[maybe_unused]] const bool windowManagerAtoms = (ensureWindowManagerAtom(), true);

// Colours compared after drawing: equal up to rounding of the blending.
bool near(juce::Colour a, juce::Colour b)
{
    auto d = [](uint8_t x, uint8_t y) { return std::abs(int(x) - int(y)); };
    // Allows a difference of 2 in each of red, green and blue: 100 and 102 are near, 100 and 103
    // are not. Alpha is left out.
    return d(a.getRed(), b.getRed()) <= 2 && d(a.getGreen(), b.getGreen()) <= 2 && d(a.getBlue(), b.getBlue()) <= 2;
}

// Makes an event for handlers that are called directly. Its position is the origin and it counts
// as a single click without a drag, so the modifiers are what tells one event from another.
juce::MouseEvent eventOn(juce::Component& c, juce::ModifierKeys mods)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), {}, mods, 1.0f, 0.0f, 0.0f, 0.0f,
                            0.0f, &c, &c, now, {}, now, 1, false);
}

// Pixels of a rectangle of the image that differ from `background`.
int inkIn(const juce::Image& image, juce::Rectangle<int> r, juce::Colour background)
{
    // The right and bottom edges are exclusive, so a rectangle counts its width times its height
    // at most, and an empty one gives 0.
    int n = 0;
    for (int y = r.getY(); y < r.getBottom(); ++y)
        for (int x = r.getX(); x < r.getRight(); ++x)
            n += near(image.getPixelAt(x, y), background) ? 0 : 1;
    return n;
}

// A bank list delegate with 201 entries that records what the list asks.
struct FakeBank : MVEBankComponentDelegate {
    FakeBank()
    {
        // Runs up to and including rowCount, because the entry after the last place is the saved
        // copy of the edited one. The tints run from 1 to 8, so no entry has 0.
        for (int i = 0; i <= MVEBankComponent::rowCount; ++i) {
            std::snprintf(entries[size_t(i)].name, sizeof entries[0].name, "Name %d", i);
            entries[size_t(i)].color = uint8_t(1 + i % 8);
        }
    }
    const synth_patch_metadata_t& bankMetadataForPatch(int index) const override
    {
        // Clamps the index, so the returned reference is valid for whatever row the list asks
        // about: -1 gives entry 0 and 500 gives entry 200.
        return entries[size_t(juce::jlimit(0, MVEBankComponent::rowCount, index))];
    }
    void bankSelectPatch(int index) override { log.add("select " + juce::String(index)); }
    int bankCurrentPatchNumber() const override { return current; }
    void bankShowPopupMenuForPatch(int index, const juce::MouseEvent&) override { log.add("menu " + juce::String(index)); }
    void bankMovePatch(int, int) override {}
    juce::String bankExportCurrentPatchToTemporaryFile() override
    {
        // The request is logged even when there is no path to hand back, so a test can tell a
        // refused export from one that was not asked for.
        log.add("export");
        return exportPath;
    }
    void bankStorePatches(std::vector<synth_patch_t> patches, int firstPlace) override
    {
        // Notes the number of patches and the first place, so three patches dropped on row 4 read
        // "store 3 at 4".
        log.add("store " + juce::String(int(patches.size())) + " at " + juce::String(firstPlace));
    }

    std::array<synth_patch_metadata_t, MVEBankComponent::rowCount + 1> entries {};
    int current = 3;
    juce::String exportPath;
    juce::StringArray log;
};

// A drag source of whole patches, as the library's results list is.
struct FakePatchSource : juce::Component, MVEPatchDragSource {
    // The list recognises a drag of patches by this interface on the source component and takes
    // the patches from it, not from the drag's description.
    std::vector<synth_patch_t> draggedPatches() const override { return patches; }
    std::vector<synth_patch_t> patches;
};

juce::File artefactsFolder()
{
    // Puts the pictures next to the test executable, so they are found again whatever the working
    // directory was.
    auto folder = juce::File::getSpecialLocation(juce::File::currentExecutableFile).getSiblingFile("artefacts");
    folder.createDirectory();
    return folder;
}

// A component that counts its paints, to show which changes repaint.
template <typename Base>
struct Counting : Base {
    using Base::Base;
    // Counts first and then paints as the wrapped class does, so the component under test behaves
    // as it would without the counter.
    void paint(juce::Graphics& g) override
    {
        ++paints;
        Base::paint(g);
    }
    int paints = 0;
};

} // namespace

// Bank list on its own ---------------------------------------------------------------------------

TEST(BankList, OnlyTheEditedPlaceDragsOutAndRowsPastTheBankPaintNothing)
{
    // Declared before the components added to it, so it is destroyed after them and they can still
    // detach from its window.
    ControlHarness harness;
    FakeBank bank;
    MVEBankComponent list(bank);
    harness.add(list, { 0, 0, 194, 200 });
    EXPECT_EQ(list.getNumRows(), 200);
    EXPECT_FALSE(list.getWantsKeyboardFocus() || list.listBox().getWantsKeyboardFocus());

    // The current modifiers are a global of the framework that the list consults, so they are set
    // by hand here and put back afterwards for the tests that follow.
    const auto savedModifiers = juce::ModifierKeys::currentModifiers;
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier);
    auto rows = [](std::initializer_list<int> r) {
        juce::SparseSet<int> set;
        for (int i : r)
            set.addRange({ i, i + 1 });
        return set;
    };
    // Row 3 is the bank's current place. A description comes back just when that row alone is
    // dragged, the list is enabled and the left button is down; the checks after this one break
    // these conditions in turn.
    EXPECT_EQ(list.getDragSourceDescription(rows({ 3 })), juce::var(3));
    EXPECT_TRUE(list.getDragSourceDescription(rows({ 4 })).isVoid());
    EXPECT_TRUE(list.getDragSourceDescription(rows({ 3, 4 })).isVoid());
    list.setEnabled(false);
    EXPECT_TRUE(list.getDragSourceDescription(rows({ 3 })).isVoid());
    list.setEnabled(true);
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier);
    EXPECT_TRUE(list.getDragSourceDescription(rows({ 3 })).isVoid());
    juce::ModifierKeys::currentModifiers = savedModifiers;

    // Dropping outside the window: a file only for the edited place, and only with a path.
    auto drop = [&](int row, juce::StringArray& files, bool& canMove) {
        juce::DragAndDropTarget::SourceDetails details(juce::var(row), &list, {});
        return list.shouldDropFilesWhenDraggedExternally(details, files, canMove);
    };
    juce::StringArray files;
    bool canMove = false;
    // Row 3 gets as far as asking for the export, which has no path to give; row 4 is turned down
    // before that. Together with the successful drop below this makes the two exports in the log.
    EXPECT_FALSE(drop(3, files, canMove)); // no export yet: an empty path
    EXPECT_FALSE(drop(4, files, canMove));
    bank.exportPath = "/tmp/My patch.morvane-patch";
    EXPECT_TRUE(drop(3, files, canMove));
    EXPECT_TRUE(canMove);
    // The path is handed over as a file URL, so the space in the name has to arrive as %20.
    EXPECT_EQ(files, juce::StringArray("file:///tmp/My%20patch.morvane-patch"));
    EXPECT_EQ(bank.log.joinIntoString(", "), "export, export");

    // The delegate answers row 200 (the saved copy of the edited place); the list paints nothing there.
    juce::Image image(juce::Image::ARGB, 194, 22, true);
    {
        juce::Graphics g(image);
        list.paintListBoxItem(200, g, 194, 22, false);
        // Row -1 is drawn as selected, so a highlight painted before the range check would leave
        // ink as well.
        list.paintListBoxItem(-1, g, 194, 22, true);
    }
    EXPECT_EQ(inkIn(image, image.getBounds(), juce::Colours::transparentBlack), 0);

    // A right-click asks for the place's menu and switches nothing, a left-click switches;
    // disabled, nothing.
    list.listBoxItemClicked(5, eventOn(list, juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier)));
    list.listBoxItemClicked(7, eventOn(list, juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier)));
    list.setEnabled(false);
    list.listBoxItemClicked(6, eventOn(list, juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier)));
    // The click on row 6 came while the list was disabled and leaves no entry, so the log ends
    // with the two clicks before it.
    EXPECT_EQ(bank.log.joinIntoString(", "), "export, export, menu 5, select 7");
}

// Load box and meters --------------------------------------------------------------------------

TEST(StatusMeters, PaintTable)
{
    ControlHarness harness;
    RecordingEditor editor;
    const auto& laf = harness.lookAndFeel;
    const auto dark = laf->findColour(patchDarkColourId), light = laf->findColour(patchLightColourId);

    // Load box: the label and how much of the top row of the bar area holds the bar colour.
    struct load_case {
        uint8_t value;
        const char* label;
        // The bar is counted in whole pixels and the fraction is cut off: 8.84 gives 8. From 100
        // on the area is full, and above 100 the colour changes to the shade.
        int barPixels; // of the 34 pixels of the area
        MVEColourId bar;
    };
    const load_case loads[] = {
        { 26, "26%", 8, patchLightColourId },  // 34 * 0.26 = 8.84
        { 100, "100%", 34, patchLightColourId },
        { 150, "150%", 34, shadeColourId },
        { 255, "255%", 34, shadeColourId },
    };
    MVECPULoadComponent load(editor);
    harness.add(load, { 0, 0, 42, 20 });
    for (const auto& c : loads) {
        load.setCPULoad(c.value);
        EXPECT_EQ(load.labelText(), c.label);
        const auto image = load.createComponentSnapshot(load.getLocalBounds());
        int bar = 0;
        // The area runs from x = 4 to 37, which is 34 pixels; one row of it, at y = 2, is enough
        // since the bar is a filled rectangle.
        for (int x = 4; x < 38; ++x)
            bar += near(image.getPixelAt(x, 2), laf->findColour(c.bar)) ? 1 : 0;
        EXPECT_EQ(bar, c.barPixels) << c.label;
        // Checks the far end of the area, light when full and dark otherwise. Loads above 100 are
        // left out because the whole row has been counted in the shade colour already.
        if (c.value <= 100) {
            EXPECT_TRUE(near(image.getPixelAt(37, 2), c.barPixels == 34 ? light : dark)) << c.label;
        }
    }

    // Meters: the filled part of the 20 x 16 area (1, 2, 20, 16).
    struct meter_case {
        bool bidirectional;
        float value;
        juce::Rectangle<int> filled;
    };
    // A bidirectional meter starts at the centre, x = 11, with 10 pixels to either side: -0.5
    // covers 5 of them, from 6 to 10. The other kind rises from the bottom: 0.5 of 16 is 8 rows,
    // from y = 10. A negative value there fills nothing.
    const meter_case meters[] = {
        { true, -0.5f, { 6, 2, 5, 16 } },  // the quarter left of the centre
        { true, 0.5f, { 11, 2, 5, 16 } },
        { true, 0.0f, {} },
        { true, -0.02f, {} }, // under half a pixel: no sliver through the title
        { true, 0.02f, {} },
        { false, 0.5f, { 1, 10, 20, 8 } }, // the lower half
        { false, -0.5f, {} },
        { false, 1.0f, { 1, 2, 20, 16 } },
    };
    MVEValueMeterComponent meter(editor);
    harness.add(meter, { 50, 0, 22, 20 });
    for (const auto& c : meters) {
        // The same meter goes through the whole table, so a case also shows that nothing of the
        // previous fill is left over.
        meter.setBidirectional(c.bidirectional);
        meter.setValue(c.value);
        const auto image = meter.createComponentSnapshot(meter.getLocalBounds());
        // The title is empty: every pixel of the area is the light or the dark colour.
        for (int y = 2; y < 18; ++y)
            for (int x = 1; x < 21; ++x)
                ASSERT_TRUE(near(image.getPixelAt(x, y), c.filled.contains(x, y) ? light : dark))
                    << c.bidirectional << " " << c.value << " at " << x << ", " << y;
    }
}

TEST(StatusMeters, RepaintOnlyOnANewValue)
{
    ControlHarness harness;
    RecordingEditor editor;
    Counting<MVECPULoadComponent> load(editor);
    Counting<MVEValueMeterComponent> meter(editor);
    harness.add(load, { 0, 0, 42, 20 });
    harness.add(meter, { 50, 0, 22, 20 });
    // Lets the first paints happen before the counters are reset; they would otherwise be counted
    // as caused by the calls below.
    MVETest::pumpFor(std::chrono::milliseconds(100));
    load.paints = meter.paints = 0;

    // These are the values the components start with, so setting them again must not lead to a
    // paint.
    load.setCPULoad(0);
    meter.setValue(0.0f);
    MVETest::pumpFor(std::chrono::milliseconds(100));
    EXPECT_EQ(load.paints + meter.paints, 0);
    load.setCPULoad(40);
    meter.setValue(0.25f);
    EXPECT_TRUE(MVETest::pumpUntil([&] { return load.paints > 0 && meter.paints > 0; }, std::chrono::milliseconds(1000)));
}

TEST(StatusMeters, HelpDoubleClickAndRightClickOnlyWhileEnabled)
{
    ControlHarness harness;
    RecordingEditor editor;
    MVECPULoadComponent load(editor);
    MVEValueMeterComponent meter(editor);
    int rightClicks = 0;
    meter.onRightClick = [&] { ++rightClicks; };
    meter.setHelp("Pitch-bend", "The pitch-bend of the controller");
    harness.add(load, { 0, 0, 42, 20 });
    harness.add(meter, { 50, 0, 22, 20 });

    // The events carry their own time. Steps of 10 ms join two presses into a double-click, while
    // 1000 ms separates one gesture from the next.
    int t = 0;
    for (bool enabled : { true, false }) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        load.setEnabled(enabled);
        meter.setEnabled(enabled);
        editor.calls.clear();
        harness.move({ 20, 10 }, t += 1000);
        EXPECT_EQ(editor.lastHelp(), enabled ? "Patch load" : "");
        // Two clicks within 40 ms make the double-click that switches the load box to measured. In
        // the disabled round it has no effect, so the box keeps the state from the first round; a
        // second toggle would have turned it off.
        harness.press({ 20, 10 }, t += 10);
        harness.release({ 20, 10 }, t += 10);
        harness.press({ 20, 10 }, t += 10);
        harness.release({ 20, 10 }, t += 10);
        EXPECT_TRUE(load.isMeasured()); // toggled on while enabled, then left alone
        harness.move({ 60, 10 }, t += 1000);
        EXPECT_EQ(editor.lastHelp(), enabled ? "Pitch-bend" : "");
        harness.rightPress({ 60, 10 }, t += 10);
        harness.release({ 60, 10 }, t += 10);
        harness.press({ 60, 10 }, t += 1000); // a left click is no popup click
        harness.release({ 60, 10 }, t += 10);
        // The count is not reset between the rounds, so 1 in the second means that the disabled
        // meter did not answer the right click.
        EXPECT_EQ(rightClicks, 1);
        harness.move({ 100, 100 }, t += 10);
        // Two hides while enabled: one on leaving the load box for the meter, one on leaving the
        // meter for the empty part of the window.
        EXPECT_EQ(editor.count(RecordingEditor::Call::hideHelp), enabled ? 2 : 0);
    }
}

TEST(StatusBar, AHideThenAShowWithinTheDelayShowsOnlyTheNewHelp)
{
    // The help titles the bar showed, paint by paint.
    struct RecordingBar : MVEStatusBarComponent {
        void paint(juce::Graphics& g) override
        {
            // Notes the title before drawing, so a paint that still had the old or an empty title
            // leaves a trace even if a later one corrects it.
            shown.add(helpTitle());
            MVEStatusBarComponent::paint(g);
        }
        juce::StringArray shown;
    };
    ControlHarness harness;
    RecordingBar bar;
    harness.add(bar, { 0, 0, 300, 24 });
    MVETest::pumpFor(std::chrono::milliseconds(150));
    // The paints from adding the bar have been waited for and are dropped here, so what follows is
    // due to the three calls below.
    bar.shown.clear();

    bar.showHelp("Old", "old text");
    bar.hideHelp();
    bar.showHelp("New", "new text");
    MVETest::pumpFor(std::chrono::milliseconds(60));
    // After 60 ms the repaint must still be pending. An immediate repaint on hiding would have
    // shown an empty line here, which the user would see as a flicker.
    EXPECT_TRUE(bar.shown.isEmpty());
    EXPECT_TRUE(MVETest::pumpUntil([&] { return !bar.shown.isEmpty(); }, std::chrono::milliseconds(500)));
    MVETest::pumpFor(std::chrono::milliseconds(150));
    // The same help may be painted more than once; what counts is that no other title appears
    // between the paints.
    bar.shown.removeDuplicates(false);
    EXPECT_EQ(bar.shown, juce::StringArray("New"));
    EXPECT_EQ(bar.helpText(), "new text");
    // The help is drawn: ink in the left part of the bar.
    const auto image = bar.createComponentSnapshot(bar.getLocalBounds());
    // The background is the bar's own colour, so the ink is text. The limit of 20 pixels asks for
    // something drawn and does not depend on the font.
    EXPECT_GT(inkIn(image, { 2, 2, 150, 20 }, bar.findColour(patchBarColourId)), 20);
}

TEST(StatusBar, ANoticeTakesTheHelpLineWhileNoHelpIsShown)
{
    ControlHarness harness;
    MVEStatusBarComponent bar;
    harness.add(bar, { 0, 0, 400, 24 });
    // The bar takes up a change after its repaint delay, so the picture is made 50 ms beyond that;
    // earlier it could still show the previous state.
    auto drawn = [&] {
        MVETest::pumpFor(std::chrono::milliseconds(MVEStatusBarComponent::repaintDelayMs + 50));
        return bar.createComponentSnapshot(bar.getLocalBounds());
    };
    // Compares pixel by pixel without tolerance, which works because both pictures come from the
    // same bar at the same size.
    auto same = [](const juce::Image& a, const juce::Image& b) {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                    return false;
        return true;
    };
    // Three reference pictures, blank, help and notice, are made first. The later states are
    // compared with them, so the test does not need to know how the text is drawn.
    const auto blank = drawn();
    bar.showHelp("Help", "over a control");
    const auto help = drawn();
    bar.hideHelp();
    bar.setNotice("Something the user must know");
    const auto notice = drawn();
    EXPECT_FALSE(same(notice, blank)) << "the notice is drawn";
    bar.showHelp("Help", "over a control");
    EXPECT_TRUE(same(drawn(), help)) << "help over a control wins";
    bar.hideHelp();
    EXPECT_TRUE(same(drawn(), notice)) << "the notice comes back";
    bar.setNotice({});
    EXPECT_TRUE(same(drawn(), blank));
}

// Inside the editor, on the simulated synthesizer ----------------------------------------------

namespace {

// Puts the linked editor into the harness window, so the tests can click on its real children. The
// size of 800 x 400 is what the expected positions in the layout test are derived from.
struct EditorStatusFixture : LinkFixture {
    void SetUp() override
    {
        // Has to run first, as it provides the editor that is added to the window below.
        LinkFixture::SetUp();
        harness.window.setSize(800, 400);
        harness.add(*editor, { 0, 0, 800, 400 });
    }

    MVEBankComponent& bankList() { return *MVETest::findChild<MVEBankComponent>(*editor); }
    MVECPULoadComponent& loadBox() { return *MVETest::findChild<MVECPULoadComponent>(*editor); }
    MVEStatusBarComponent& statusBar() { return *MVETest::findChild<MVEStatusBarComponent>(*editor); }
    // The six meters share one type, so they are told apart by their title, such as "PB" or "A".
    MVEValueMeterComponent& meter(const juce::String& title)
    {
        return *MVETest::findChild<MVEValueMeterComponent>(*editor, [&](auto& m) { return m.getTitle() == title; });
    }

    // A click on a row of the bank list, as the user makes it.
    void clickRow(int row)
    {
        // Aims 11 pixels below the top of the row. This holds while the list sits in the window's
        // top left corner and is not scrolled: with rows 22 high, row 4 would be hit at y = 99.
        const juce::Point<float> p(100.0f, float(row * bankList().listBox().getRowHeight() + 11));
        // The jump of 1000 ms keeps two clicks in a row from being taken for a double-click.
        harness.press(p, time += 1000);
        harness.release(p, time += 10);
    }
    // Counts the messages that select this place, which is sent counting from 0. A select of
    // another place or a payload of another length does not count.
    size_t selectsOf(int place)
    {
        return countSent([place](const Sent& m) {
            return m.payload.size() == 2 && m.payload[0] == synth_remote_code_select_patch && m.payload[1] == place;
        });
    }
    int selectedRow() { return bankList().listBox().getSelectedRow(); }

    // Makes the patch heavier or lighter and lets the editor propagate it, as an edit does.
    void setModuleTypes(std::initializer_list<std::pair<synth_metapatch_module_coords_t, uint8_t>> types)
    {
        synth_patch_update_t update;
        for (auto [c, type] : types) {
            // Parameter 0 of a module is its type, so writing it swaps the module for another.
            const auto t = synth_patch_transaction_set_param({ c.section, c.module, 0 }, type);
            synth_patch_transaction_process(editor->currentPatch().modules, &t, 1, update);
        }
        // The update gathers the changes of all the transactions, so they are propagated together
        // in one go rather than type by type.
        editor->editing().propagate(update, false);
    }

    ControlHarness harness;
    int time = 0;
};

} // namespace

TEST_F(EditorStatusFixture, BankListShowsEveryPlaceWithItsNameTintAndEditTag)
{
    constexpr int current = 3, greyedColour = 7; // place 7 carries colour byte 12
    juce::MessageManagerLock lock;
    // The simulator's bank is filled before the editor connects, since the editor reads the names
    // and colours from it while it gets ready.
    MVESimulatedSynth::instance().withPeer([&](synth_peer& p) {
        auto& bank = p.remote().bank();
        for (int i = 0; i < 200; ++i) {
            std::snprintf(bank.stored[i].name, sizeof bank.stored[i].name, "Place %03d \xc3\xa9", i + 1);
            // Byte 1 of the modules holds the colour. The values run from 0 to 8, except for one
            // place with 12, which is out of range and must come back as tint 0.
            bank.stored[i].modules[1] = uint8_t(i == greyedColour ? 12 : i % 9);
        }
        sim_bank_select(bank, current);
        return 0;
    });
    startReady();

    auto& list = bankList();
    ASSERT_EQ(list.getNumRows(), 200);
    for (int i = 0; i < 200; ++i) {
        const auto row = list.rowAt(i);
        char expected[24];
        std::snprintf(expected, sizeof expected, "Place %03d \xc3\xa9", i + 1);
        // The accented letter takes two bytes in UTF-8, so a name that was decoded byte by byte
        // would not match.
        ASSERT_EQ(row.name, juce::String::fromUTF8(expected)) << i;
        ASSERT_EQ(row.tint, i == greyedColour ? 0u : uint32_t(i % 9)) << i;
        ASSERT_EQ(row.current, i == current) << i;
    }
    EXPECT_EQ(selectedRow(), current);

    // Pixels of a few rows: the badge's fill in its tint, the "EDIT" tag on the edited row only.
    const int h = list.listBox().getRowHeight();
    const int w = list.listBox().getVisibleRowWidth();
    const auto image = list.createComponentSnapshot(list.getLocalBounds());
    const auto badge = MVEBankComponent::badgeBounds(h);
    const auto tag = MVEBankComponent::editTagBounds(w, h);
    // Takes in a plain row, the edited one, the one with the colour out of range and the one with
    // the highest tint. Row tops are computed as row * h, so the list must not be scrolled.
    for (int row : { 2, current, greyedColour, 8 }) {
        SCOPED_TRACE(row);
        const int top = row * h;
        EXPECT_TRUE(near(image.getPixelAt(badge.getX() + 2, top + badge.getY() + 2),
                         MVELookAndFeelGetColorLight(list.rowAt(row).tint)));
        // The background is sampled from the row itself, near its right edge, as the selected row
        // may have another one than its neighbours.
        const auto rowBackground = image.getPixelAt(w - 1, top + h / 2);
        // The same area is examined on every sampled row: more than a fifth of it must be inked on
        // the edited row, none on the others.
        const int tagInk = inkIn(image, tag.translated(0, top), rowBackground);
        if (row == current)
            EXPECT_GT(tagInk, tag.getWidth() * tag.getHeight() / 5);
        else
            EXPECT_EQ(tagInk, 0);
    }
}

TEST_F(EditorStatusFixture, ClickingARowSwitchesToThatPlace)
{
    startReady();
    ASSERT_EQ(editor->currentPatchNumber(), 0);
    clickRow(4); // place 5
    EXPECT_EQ(selectsOf(4), 1u);
    // The switch is complete once the editor is ready again with the new number, so the selection
    // and the tags are checked after that.
    ASSERT_TRUE(waitFor([&] { return editor->isReady() && editor->currentPatchNumber() == 4; }, 2500));
    EXPECT_EQ(selectedRow(), 4);
    EXPECT_TRUE(bankList().rowAt(4).current);
    EXPECT_FALSE(bankList().rowAt(0).current);

    // While the editor waits for the next patch, clicks send nothing.
    sim.setReplyDelay(300);
    clearSent();
    clickRow(9);
    ASSERT_FALSE(editor->isEnabled());
    clickRow(10);
    // Counts selects of any place: the one is from row 9, and the click on row 10 has added none.
    EXPECT_EQ(countSent(synth_remote_code_select_patch), 1u);
    ASSERT_TRUE(waitFor([&] { return editor->isReady(); }, 2500));
    EXPECT_EQ(selectedRow(), 9);
}

TEST_F(EditorStatusFixture, ARefusedSwitchLeavesTheEditedPlaceSelected)
{
    sim.setCurrent(3, "Asks", synth_remote_patch_flag_ask_before_discard);
    startReady();
    // The question depends on an unsaved change, so the patch is edited and the test waits until
    // the editor has registered it.
    editor->pushTransaction(synth_patch_transaction_set_param({ general, 0, 0 }, 61));
    ASSERT_TRUE(waitFor([&] { return editor->isModified(); }));

    clickRow(7);
    juce::AlertWindow* alert = nullptr;
    ASSERT_TRUE(waitFor([&] { return (alert = findAlert()) != nullptr; }));
    // While the question is open the list must still show place 3: the selection follows the
    // editor's patch, not the click.
    EXPECT_EQ(selectedRow(), 3);
    alert->triggerButtonClick("No");
    ASSERT_TRUE(waitFor([&] { return findAlert() == nullptr; }));
    // Allows a little time for a select that might be sent late, after the box has closed.
    pump(50);
    EXPECT_EQ(countSent(synth_remote_code_select_patch), 0u);
    EXPECT_EQ(selectedRow(), 3);
}

TEST_F(EditorStatusFixture, StatusBarLaysOutRightToLeftAndForwardsHelp)
{
    startReady(); // the editor ignores the mouse until then
    auto& bar = statusBar();
    // The bar is 24 high at the bottom of the 400 high editor, which puts its top at 376.
    EXPECT_EQ(bar.getBounds(), juce::Rectangle<int>(0, 376, 800, 24));
    // The Bank and Library tabs take the bottom of the left column, under the list.
    EXPECT_EQ(bankList().getBounds(), juce::Rectangle<int>(0, 0, 194, 376 - MVELayout::leftTabsHeight));
    // Starts 2 pixels inside the right edge of 800 and moves left by the width of each part. The
    // load box begins at 756, a gap of 4 follows, "D" begins at 730 and "PB", the sixth meter, at
    // 620.
    int right = 798;
    auto expectNext = [&](juce::Component& c, int width, const char* what) {
        EXPECT_EQ(c.getBounds(), juce::Rectangle<int>(right - width, 2, width, 20)) << what;
        right -= width;
    };
    expectNext(loadBox(), 42, "load box");
    right -= 4;
    for (const char* title : { "D", "C", "B", "A", "V", "PB" })
        expectNext(meter(title), 22, title);

    // Each meter's help, and its value taken from its own source.
    struct meter_case {
        const char* title;
        const char* help;
        const char* text;
        // Index into the snapshot's source levels that this meter has to show.
        int source;
    };
    const meter_case meters[] = {
        { "PB", "Pitch-bend", "The pitch-bend of the controller", 7 },
        { "V", "Expression/VelEnv", "CC2/11 by default, Velocity Envelope if not available", 1 },
        { "A", "Control A", "ModWheel by default", 2 },
        { "B", "Control B", "CC75/74 by default", 3 },
        { "C", "Control C", "CC76/Aftertouch by default", 4 },
        { "D", "Control D", "CC13 by default", 5 },
    };
    synth_patch_snapshot_t snapshot {};
    // Each source gets a level of its own, such as 0.03 for source 3, so a meter wired to the
    // wrong source shows a different number. The pitch-bend gets a negative one, as it can go both
    // ways.
    for (size_t i = 0; i < std::size(snapshot.source_levels); ++i)
        snapshot.source_levels[i] = float(i) / 100.0f;
    snapshot.source_levels[7] = -0.5f;
    editor->status().showLevels(snapshot);
    for (const auto& m : meters) {
        SCOPED_TRACE(m.title);
        EXPECT_EQ(meter(m.title).getValue(), snapshot.source_levels[m.source]);
        // The harness takes positions relative to its window, so the window's own screen position
        // is subtracted.
        harness.move(meter(m.title).getScreenBounds().getCentre().toFloat() - harness.window.getScreenPosition().toFloat(),
                     time += 100);
        // Help appears after the bar's delay and therefore has to be waited for; the text is set
        // along with the title and can be read at once.
        ASSERT_TRUE(waitFor([&] { return statusBar().helpTitle() == m.help; }));
        EXPECT_EQ(statusBar().helpText(), m.text);
    }
    harness.move({ 400, 100 }, time += 100);
    ASSERT_TRUE(waitFor([&] { return statusBar().helpTitle().isEmpty(); }));
    editor->status().clearLevels();
    // Started from -0.5, so 0 shows that the level was really cleared.
    EXPECT_EQ(meter("PB").getValue(), 0.0f);
}

TEST_F(EditorStatusFixture, TheLoadBoxFollowsTheEstimate)
{
    startReady();
    // Worked out from the current modules at each call, so it gives the value the box should have
    // after each edit. The box shows whole percents, hence the conversions to int, which cut off
    // the fraction.
    auto estimate = [&] { return synth_metapatch_cpu_load(editor->currentPatch().modules); };
    auto shown = [&] { return int(loadBox().cpuLoad()); };
    EXPECT_EQ(shown(), int(estimate()));

    // An edit through the transaction timer.
    editor->pushTransaction(synth_patch_transaction_set_param({ osc, 1, 0 }, synth_metapatch_module_osc_brass));
    // The pushed edit takes effect later than the call, so the estimate is compared after the
    // editor reports the change.
    ASSERT_TRUE(waitFor([&] { return editor->isModified(); }));
    EXPECT_GT(estimate(), 50.0f);
    EXPECT_EQ(shown(), int(estimate()));
    EXPECT_EQ(loadBox().labelText(), juce::String(int(estimate())) + "%");

    // Beyond what the box shows.
    setModuleTypes({ { { osc, 0 }, synth_metapatch_module_osc_ventora },
                     { { osc, 2 }, synth_metapatch_module_osc_ventora },
                     { { fx, 0 }, synth_metapatch_module_fx_snare_drum },
                     { { fx, 1 }, synth_metapatch_module_fx_snare_drum },
                     { { fx, 2 }, synth_metapatch_module_fx_snare_drum },
                     { { fx, 3 }, synth_metapatch_module_fx_snare_drum } });
    EXPECT_GT(estimate(), 300.0f);
    // The load is held in one byte and has to be capped, not wrapped: 300 cut down to a byte would
    // read 44.
    EXPECT_EQ(loadBox().labelText(), "255%");

    // Measured mode shows the load of the last snapshot taken in (live feedback may have brought
    // one already).
    const auto centre = loadBox().getScreenBounds().getCentre().toFloat() - harness.window.getScreenPosition().toFloat();
    // Two quick clicks, 10 ms apart, form the double-click that switches the box to measured.
    harness.press(centre, time += 1000);
    harness.release(centre, time += 10);
    harness.press(centre, time += 10);
    harness.release(centre, time += 10);
    ASSERT_TRUE(loadBox().isMeasured());
    // Brings the box up to date at once, so it can be compared with the snapshot read right after
    // it.
    editor->updateCPULoad();
    synth_patch_snapshot_t taken {};
    synth_patch_snapshot_read(taken, editor->feedback().snapshotImage().data(), 0);
    EXPECT_EQ(loadBox().labelText(), juce::String(int(taken.load)) + "%");
}

TEST(BankList, TheRowsADragOfPatchesWillFillAreFramedInLightAndDark)
{
    for (const auto mode : { MVEColourSchemeModeLight, MVEColourSchemeModeDark }) {
        SCOPED_TRACE(mode);
        ControlHarness harness({ mode, MVEColourSchemeColorGrey });
        harness.window.setSize(194, 300);
        FakeBank bank;
        MVEBankComponent list(bank);
        harness.add(list, { 0, 0, 194, 300 });
        FakePatchSource source;
        // Three patches dropped on row 4 will fill the rows 4, 5 and 6, counted from 0.
        source.patches.assign(3, synth_patch_default());
        const auto rowArea = [&](int row) { return list.listBox().getRowPosition(row, true); };
        const juce::DragAndDropTarget::SourceDetails details({}, &source, rowArea(4).getCentre());
        list.itemDragEnter(details);
        MVETest::pumpFor(std::chrono::milliseconds(50));
        const auto image = harness.window.createComponentSnapshot(harness.window.getLocalBounds(), true, 1.0f);
        const auto file = artefactsFolder().getChildFile(mode == MVEColourSchemeModeDark ? "bank-drop-highlight-dark.png"
                                                                                         : "bank-drop-highlight-light.png");
        // JUCE's file stream continues an existing file, so the picture of an earlier run has to
        // go first.
        file.deleteFile();
        juce::FileOutputStream out(file);
        ASSERT_TRUE(out.openedOk());
        ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(image, out));

        // The frame's colour runs down the rows 5-7 and nowhere else.
        const auto frame = list.findColour(patchDarkColourId);
        // Counts the pixel lines in which x = 1 or x = 2 has exactly the frame's colour, which
        // finds its left side with a pixel of leeway.
        const auto frameIn = [&](juce::Rectangle<int> area) {
            int n = 0;
            for (int y = area.getY(); y < area.getBottom(); ++y)
                n += image.getPixelAt(1, y) == frame || image.getPixelAt(2, y) == frame ? 1 : 0;
            return n;
        };
        // Three rows are searched, but two row heights suffice, so gaps in the line do not fail
        // the test. A frame around a single row could not reach that number.
        EXPECT_GE(frameIn(rowArea(4).getUnion(rowArea(6))), rowArea(4).getHeight() * 2);
        EXPECT_EQ(frameIn(rowArea(8)), 0);
        EXPECT_EQ(frameIn(rowArea(2)), 0);

        list.itemDropped(details);
        EXPECT_EQ(bank.log.joinIntoString(", "), "store 3 at 4");
        // The drop has to take back the marked rows, as the drag is over.
        EXPECT_EQ(list.dropRowCount(), 0);
    }
}

// A drag started by the framework's drag-and-drop container from a patch source, as the library's
// results list starts it, reaches the bank list with the mouse: highlighted on the way, stored on
// release, and a drag of something else is not taken.
TEST(BankList, AFrameworkDragFromAPatchSourceDropsOnTheRowUnderTheMouse)
{
    struct Source : FakePatchSource {
        juce::DragAndDropContainer* container = nullptr;
        // Called again for each movement of the mouse, so a drag is started just when none is
        // active.
        void mouseDrag(const juce::MouseEvent&) override
        {
            if (!container->isDragAndDropActive())
                container->startDragging("patches", this);
        }
    };
    // The container has to be a parent of both the source and the list, so that the drag it runs
    // can find its target among its children.
    struct Window : juce::Component, juce::DragAndDropContainer {};

    // The second round makes the same movements with a plain component, which shows that the list
    // looks at what is dragged and not merely at a drag passing over it.
    for (const bool patchSource : { true, false }) {
        SCOPED_TRACE(patchSource ? "patch source" : "other source");
        ControlHarness harness;
        harness.window.setSize(400, 300);
        Window window;
        harness.add(window, harness.window.getLocalBounds());
        FakeBank bank;
        MVEBankComponent list(bank);
        window.addAndMakeVisible(list);
        list.setBounds(200, 0, 194, 300);
        Source source;
        source.container = &window;
        source.patches.assign(patchSource ? 3 : 0, synth_patch_default());
        std::unique_ptr<juce::Component> plain;
        juce::Component* dragged = &source;
        // A plain component dragged the same way carries no patches.
        struct PlainSource : juce::Component {
            juce::DragAndDropContainer* container = nullptr;
            void mouseDrag(const juce::MouseEvent&) override
            {
                if (!container->isDragAndDropActive())
                    container->startDragging("other", this);
            }
        };
        if (!patchSource) {
            // This component does not have the interface for dragged patches, so the list has
            // nothing to take from it.
            auto p = std::make_unique<PlainSource>();
            p->container = &window;
            plain = std::move(p);
            dragged = plain.get();
        }
        window.addAndMakeVisible(*dragged);
        dragged->setBounds(0, 0, 150, 300);

        // Adds up three offsets, the row in the list box, the box in the list and the list in the
        // window, to get a position the harness can use.
        const auto row = list.listBox().getRowPosition(4, true).getCentre() + list.getPosition()
                         + list.listBox().getPosition();
        harness.press({ 50, 50 }, 0);
        // The first movements stay near the source and start the drag. Pumping then lets the
        // container set it up before the mouse reaches the list.
        harness.drag({ 60, 60 }, 20);
        harness.drag({ 120, 80 }, 40);
        MVETest::pumpFor(std::chrono::milliseconds(30));
        harness.drag(row.toFloat(), 60);
        harness.drag(row.toFloat() + juce::Point<float>(1, 0), 80);
        MVETest::pumpFor(std::chrono::milliseconds(30));
        // The state while still hovering: three rows from row 4 on are marked, or -1 and 0 when
        // the drag is not accepted.
        EXPECT_EQ(list.dropFirstRow(), patchSource ? 4 : -1);
        EXPECT_EQ(list.dropRowCount(), patchSource ? 3 : 0);
        harness.release(row.toFloat() + juce::Point<float>(1, 0), 100);
        // The drag may end a little after the release, so the log is read once the container
        // reports that no drag is active, plus 50 ms for late calls.
        MVETest::pumpUntil([&] { return !window.isDragAndDropActive(); }, std::chrono::milliseconds(1000));
        MVETest::pumpFor(std::chrono::milliseconds(50));
        EXPECT_EQ(bank.log.joinIntoString(", "), patchSource ? "store 3 at 4" : "");
        EXPECT_EQ(list.dropRowCount(), 0);
    }
}
