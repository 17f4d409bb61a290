// Storing patches into bank places on the real editor against the simulated synthesizer: drops
// of whole patches on the bank list, the question naming what they replace, the confirmed run of
// switches and saves, its failures, and the bank list's menu.
#include "tests/gui/files_fixture.h"
#include "editor/editor_drafts.h"
#include "editor/editor_place_menu.h"
#include "editor/editor_status_bar.h"

#include "editor/editor_store.h"
#include "editor/editor_utilities.h"
#include "tests/support/seeded_patch.h"
#include "views/bank_component.h"

namespace {

[[maybe_unused]] const bool windowManagerAtoms = (ensureWindowManagerAtom(), true);

// Stands in for the library's results list: a component whose drags carry these patches.
class FakePatchSource : public juce::Component, public MVEPatchDragSource {
public:
    std::vector<synth_patch_t> patches;
    std::vector<synth_patch_t> draggedPatches() const override { return patches; }
};

} // namespace

class BankStoreFixture : public FilesFixture {
protected:
    // The bank of these tests: places 5-7 hold three named patches, 9 and 1 two more.
    static Bank storeBank()
    {
        Bank bank = sampleBank();
        bank[4] = seeded_random_patch(11, "Sim Bass");
        bank[5] = seeded_random_patch(12, "Sim Lead");
        bank[6] = seeded_random_patch(13, "Sim Strings");
        bank[8] = seeded_random_patch(14, "Sim Pad");
        return bank;
    }
    static std::vector<synth_patch_t> dropped()
    {
        return { seeded_random_patch(21, "Drop One"), seeded_random_patch(22, "Drop Two"),
                 seeded_random_patch(23, "Drop Three") };
    }

    MVEBankComponent& bankList()
    {
        auto* list = MVETest::findChild<MVEBankComponent>(*editor);
        EXPECT_NE(list, nullptr);
        return *list;
    }

    // Drags `source` over the bank list to the middle of `row` and drops it there.
    void dropOnRow(FakePatchSource& source, int row)
    {
        auto& list = bankList();
        const auto at = list.listBox().getRowPosition(row, true).getCentre() + list.listBox().getPosition();
        const juce::DragAndDropTarget::SourceDetails details({}, &source, at);
        ASSERT_TRUE(list.isInterestedInDragSource(details));
        list.itemDragEnter(details);
        list.itemDragMove(details);
        list.itemDropped(details);
    }

    bool waitForStoreEnd(int timeoutMs = 15000)
    {
        return waitFor([&] { return !editor->placeStore().running() && editor->isReady(); }, timeoutMs);
    }

    size_t storingMessages()
    {
        return countSent(synth_remote_code_select_patch) + countSent(synth_remote_code_save)
               + countSent(synth_remote_code_chunk) + countSent(synth_remote_code_name);
    }
};

TEST_F(BankStoreFixture, DroppedPatchesAskThenLandInTheirPlaces)
{
    startWithBank(storeBank());
    editor->setSize(400, 2000); // every row of the drop is on screen
    ASSERT_EQ(editor->currentPatchNumber(), 0);
    FakePatchSource source;
    source.patches = dropped();
    clearSent();

    dropOnRow(source, 4);
    EXPECT_EQ(boxMessage("Store patches?"), "Replace 3 patches: Sim Bass, Sim Lead, Sim Strings?");
    EXPECT_EQ(storingMessages(), 0u) << "nothing leaves before the answer";
    ASSERT_TRUE(answer("Store patches?", 1));
    EXPECT_TRUE(editor->placeStore().running());
    EXPECT_FALSE(editor->isReady()) << "commands that would interfere are disabled";
    EXPECT_TRUE(editor->status().shownTitle().startsWith("Storing 1 of 3")) << editor->status().shownTitle();
    ASSERT_TRUE(waitForStoreEnd());

    const auto bank = simBank();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(sameSound(bank[size_t(4 + i)], source.patches[size_t(i)])) << "place " << 5 + i;
    EXPECT_TRUE(sameSound(bank[3], storeBank()[3]));
    EXPECT_TRUE(sameSound(bank[7], storeBank()[7]));
    EXPECT_EQ(editor->status().shownTitle(), "Stored 3 patches at places 5-7");
    EXPECT_EQ(editor->currentPatchNumber(), 0) << "back on the place it was on";
    EXPECT_EQ(sim.patchNumber(), 0);
    EXPECT_EQ(countSent(synth_remote_code_save), 3u) << "each save confirmed once";
    // The bank list shows the new names and colours.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(bankList().rowAt(4 + i).name, juce::String(source.patches[size_t(i)].name));
        EXPECT_EQ(editor->bankMetadataForPatch(4 + i).color, synth_patch_metadata(source.patches[size_t(i)]).color);
    }
}

TEST_F(BankStoreFixture, TheQuestionAndWhatCancelOrAChangedBankLeave)
{
    struct {
        const char* what;
        int row;
        size_t count;
        const char* question; // nullptr: stored without one
    } rows[] = {
        { "one patch over a named one", 4, 1, "Replace \"Sim Bass\"?" },
        { "over default patches only", 10, 3, nullptr },
        { "a default and a named place", 7, 2, "Replace \"Sim Pad\"?" },
        { "cut at the end of the bank", 198, 3,
          "Replace \"Last\"? Only 2 of the 3 patches fit before the end of the bank (places 199-200)." },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        startWithBank(storeBank());
        auto patches = dropped();
        while (patches.size() < row.count)
            patches.push_back(seeded_random_patch(30 + patches.size(), "More"));
        patches.resize(row.count);
        clearSent();
        editor->bankStorePatches(patches, row.row);
        const juce::String title = row.count == 1 ? "Store patch?" : "Store patches?";
        if (row.question == nullptr) {
            EXPECT_EQ(MVETest::findAlertWindow(title), nullptr);
            ASSERT_TRUE(waitForStoreEnd());
            EXPECT_TRUE(sameSound(simBank()[size_t(row.row)], patches[0]));
            continue;
        }
        ASSERT_TRUE(waitFor([&] { return MVETest::findAlertWindow(title) != nullptr; }));
        EXPECT_EQ(boxMessage(title), row.question);
        // Cancel sends nothing and changes nothing.
        ASSERT_TRUE(answer(title, 0));
        pump(300);
        EXPECT_EQ(storingMessages(), 0u);
        EXPECT_TRUE(differingSlots(simBank(), storeBank()).empty());
        EXPECT_TRUE(editor->isReady());
    }

    // Unsaved changes of the edited patch: always asked, and kept for recovery once left.
    startWithBank(storeBank());
    editor->pushTransaction(synth_patch_transaction_set_param({ 1, 0, 1 }, 3));
    ASSERT_TRUE(waitFor([&] { return editor->isModified(); }));
    const size_t left = editor->drafts().leftPatches().size();
    editor->bankStorePatches(dropped(), 10);
    ASSERT_TRUE(waitFor([] { return MVETest::findAlertWindow("Store patches?") != nullptr; }));
    EXPECT_EQ(boxMessage("Store patches?"),
              "Store 3 patches at places 11-13? The changes to \"First\" are kept in File > Recover unsaved patch.");
    ASSERT_TRUE(answer("Store patches?", 1));
    ASSERT_TRUE(waitForStoreEnd());
    EXPECT_EQ(editor->drafts().leftPatches().size(), left + 1);
    EXPECT_FALSE(editor->isModified());
    EXPECT_TRUE(sameSound(simBank()[0], storeBank()[0])) << "the edit was never saved";

    // The bank changed under the open question (a name from the synthesizer's panel): the answer
    // does nothing.
    startWithBank(storeBank());
    editor->bankStorePatches(dropped(), 4);
    ASSERT_TRUE(waitFor([] { return MVETest::findAlertWindow("Store patches?") != nullptr; }));
    editor->bankSelectPatch(2);
    ASSERT_TRUE(waitFor([&] { return editor->isReady() && editor->currentPatchNumber() == 2; }));
    clearSent();
    ASSERT_TRUE(answer("Store patches?", 1));
    pump(300);
    EXPECT_EQ(storingMessages(), 0u);
    EXPECT_TRUE(differingSlots(simBank(), storeBank()).empty());
}

TEST_F(BankStoreFixture, AnUnconfirmedSaveASwitchOnTheSynthesizerOrALostLinkStopsCleanly)
{
    // The first save is never answered: after its repeats the run stops, saying nothing was stored.
    startWithBank(storeBank());
    sim.dropAnswers(synth_remote_code_save, 3);
    editor->bankStorePatches(dropped(), 10);
    ASSERT_TRUE(waitFor([] { return MVETest::findAlertWindow("Storing stopped") != nullptr; }, 12000));
    EXPECT_EQ(boxMessage("Storing stopped"), "The Morvane did not confirm the save at place 11. No place was stored.");
    EXPECT_FALSE(editor->placeStore().running());
    EXPECT_TRUE(editor->isReady());
    EXPECT_EQ(editor->currentPatchNumber(), 10) << "left on the place whose save failed";
    EXPECT_TRUE(editor->isModified()) << "so that the user can save it again";
    EXPECT_TRUE(sameSound(simBank()[11], storeBank()[11])) << "the next place was not touched";
    closeAlerts();

    // The synthesizer switches by itself during the run: it stops and says which places were done.
    startWithBank(storeBank());
    editor->bankStorePatches(dropped(), 10);
    ASSERT_TRUE(waitFor([&] { return editor->status().shownTitle().startsWith("Storing 2 of 3"); }, 5000));
    sim.panelSelect(50);
    ASSERT_TRUE(waitFor([] { return MVETest::findAlertWindow("Storing stopped") != nullptr; }, 5000));
    EXPECT_TRUE(boxMessage("Storing stopped").startsWith("The Morvane switched to another patch. Stored at place"))
        << boxMessage("Storing stopped");
    EXPECT_TRUE(sameSound(simBank()[10], dropped()[0]));
    EXPECT_FALSE(editor->placeStore().running());
    closeAlerts();

    // The ports vanish during the run: it ends with the link, and the status bar says how far it got.
    startWithBank(storeBank());
    editor->bankStorePatches(dropped(), 10);
    ASSERT_TRUE(waitFor([&] { return editor->status().shownTitle().startsWith("Storing 2 of 3"); }, 5000));
    sim.vanishPorts();
    ASSERT_TRUE(waitFor([&] { return !editor->isConnected(); }, 3000));
    EXPECT_FALSE(editor->placeStore().running());
    EXPECT_EQ(editor->status().shownTitle(), "Storing stopped");
    EXPECT_TRUE(sameSound(simBank()[10], dropped()[0]));
    EXPECT_TRUE(sameSound(simBank()[12], storeBank()[12]));
}

TEST_F(BankStoreFixture, TheBankListMenuActsOnTheClickedPlace)
{
    using Action = MVEEditorPlaceMenu::Action;
    const Bank bank = storeBank();
    startWithBank(bank);

    // Copy of another place switches to it and copies its patch.
    editor->placeMenu().actOn(8, Action::copy);
    ASSERT_TRUE(waitFor([&] { return editor->status().shownTitle() == "Copied \"Sim Pad\""; }));
    EXPECT_EQ(editor->currentPatchNumber(), 8);
    synth_patch_t copied {};
    ASSERT_TRUE(MVEPatchFromClipboard(copied));
    EXPECT_TRUE(sameSound(copied, bank[8]));

    // Pasted over a default place: stored at once; over a named one: asked first.
    editor->placeMenu().actOn(10, Action::paste);
    ASSERT_TRUE(waitForStoreEnd());
    EXPECT_EQ(editor->status().shownTitle(), "Stored \"Sim Pad\" at place 11");
    EXPECT_TRUE(sameSound(simBank()[10], bank[8]));
    EXPECT_EQ(editor->currentPatchNumber(), 8);
    editor->placeMenu().actOn(4, Action::paste);
    ASSERT_TRUE(waitFor([] { return MVETest::findAlertWindow("Store patch?") != nullptr; }));
    EXPECT_EQ(boxMessage("Store patch?"), "Replace \"Sim Bass\"?");
    ASSERT_TRUE(answer("Store patch?", 1));
    ASSERT_TRUE(waitForStoreEnd());
    EXPECT_TRUE(sameSound(simBank()[4], bank[8]));

    // Nothing to paste: said so, nothing sent.
    juce::SystemClipboard::copyTextToClipboard("not a patch");
    clearSent();
    editor->placeMenu().actOn(20, Action::paste);
    EXPECT_EQ(editor->status().shownTitle(), "The clipboard holds no patch");
    pump(200);
    EXPECT_EQ(storingMessages(), 0u);

    // Move to place: the two places swap, after a question naming both.
    startWithBank(bank);
    editor->placeMenu().movePlaceForTests = [] { return 9; };
    editor->placeMenu().actOn(5, Action::move);
    ASSERT_TRUE(waitFor([] { return MVETest::findAlertWindow("Move patch?") != nullptr; }));
    EXPECT_EQ(boxMessage("Move patch?"), "Swap \"Sim Lead\" (place 6) and \"Sim Pad\" (place 9)?");
    ASSERT_TRUE(answer("Move patch?", 1));
    ASSERT_TRUE(waitForStoreEnd());
    EXPECT_TRUE(sameSound(simBank()[5], bank[8]));
    EXPECT_TRUE(sameSound(simBank()[8], bank[5]));
    EXPECT_EQ(differingSlots(simBank(), bank), (std::vector<int> { 5, 8 }));
    EXPECT_EQ(editor->status().shownTitle(), "Swapped places 6 and 9");
    EXPECT_EQ(editor->currentPatchNumber(), 0);
    EXPECT_EQ(bankList().rowAt(5).name, "Sim Pad");
    EXPECT_EQ(bankList().rowAt(8).name, "Sim Lead");

    // Rename of another place: switched to it, then the dialog for it.
    editor->placeMenu().actOn(6, Action::rename);
    ASSERT_TRUE(waitFor([] { return MVETest::findAlertWindow("Rename patch 7") != nullptr; }));
    EXPECT_EQ(editor->currentPatchNumber(), 6);
    closeAlerts();
    pump(100);

    // Export of another place writes that place's patch.
    const auto file = folder.getChildFile("Strings.morvane-patch");
    chooseFile(file);
    editor->placeMenu().actOn(4, Action::exportPatch);
    ASSERT_TRUE(waitFor([&] { return file.existsAsFile(); }));
    juce::MemoryBlock data;
    ASSERT_TRUE(file.loadFileAsData(data));
    synth_patch_t exported {};
    ASSERT_TRUE(synth_patch_file_read(static_cast<const uint8_t*>(data.getData()), data.getSize(), exported));
    EXPECT_TRUE(sameSound(exported, bank[4]));
}

TEST_F(BankStoreFixture, TheDragHighlightsTheRowsItWillFill)
{
    startWithBank(storeBank());
    editor->setSize(400, 4000);
    auto& list = bankList();
    FakePatchSource source;
    source.patches = dropped();
    juce::Component other; // no patch source: not taken
    const auto rowCentre = [&](int row) {
        return list.listBox().getRowPosition(row, true).getCentre() + list.listBox().getPosition();
    };
    EXPECT_FALSE(list.isInterestedInDragSource({ {}, &other, rowCentre(1) }));
    // A drag started from a row inside the source counts as the source's.
    juce::Component sourceRow;
    source.addChildComponent(sourceRow);
    EXPECT_TRUE(list.isInterestedInDragSource({ {}, &sourceRow, rowCentre(1) }));

    struct {
        int row, first, count;
    } rows[] = { { 4, 4, 3 }, { 0, 0, 3 }, { 198, 198, 2 }, { 199, 199, 1 } };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        const juce::DragAndDropTarget::SourceDetails details({}, &source, rowCentre(r.row));
        list.itemDragEnter(details);
        EXPECT_EQ(list.dropFirstRow(), r.first);
        EXPECT_EQ(list.dropRowCount(), r.count);
        list.itemDragExit(details);
        EXPECT_EQ(list.dropRowCount(), 0);
    }
    // Moving on updates the highlight; a drop clears it.
    list.itemDragEnter({ {}, &source, rowCentre(10) });
    list.itemDragMove({ {}, &source, rowCentre(20) });
    EXPECT_EQ(list.dropFirstRow(), 20);
    list.itemDropped({ {}, &source, rowCentre(20) });
    EXPECT_EQ(list.dropRowCount(), 0);
    ASSERT_TRUE(waitForStoreEnd()) << "places 21-23 hold default patches: stored without a question";
    EXPECT_TRUE(sameSound(simBank()[20], source.patches[0]));
}
