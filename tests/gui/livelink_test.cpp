// The editor's live link driven through the message loop against the simulated synthesizer:
// the real MVEEditorComponent, the real port layer, the simulator's own thread.
#include "tests/gui/livelink_fixture.h"
#include "editor/editor_editing.h"
#include "editor/editor_link.h"
#include "editor/editor_saving.h"
#include "editor/editor_status_bar.h"
#include "editor/editor_undo.h"

#include "link/core/remote_protocol.h"
#include "patch/strings.h"
#include "schema/metapatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Before main(), so before the framework opens the display.
[[maybe_unused]] const bool windowManagerAtoms = (ensureWindowManagerAtom(), true);

// The same number is the module byte of an edit and the second byte of a focus message; the tests
// below expect it to turn into the coordinates { 1, 0 }.
constexpr uint8_t osc1 = 8; // module index of the first oscillator slot

synth_patch_transaction_t setParam(uint8_t section, uint8_t slot, uint8_t param, uint8_t value)
{
    return synth_patch_transaction_set_param({ section, slot, param }, value);
}

// An edit starts with the module index, then a flag or parameter byte, then at least one value,
// hence the minimum of three bytes. The size is checked first, so an empty payload is never
// indexed.
bool isModuleUpdate(const LinkFixture::Sent& m, uint8_t module)
{
    return m.payload.size() >= 3 && m.payload[0] == module;
}

} // namespace

TEST_F(LinkFixture, StartsWithOneBankListAndOnePatchRequest)
{
    startEditor();
    ASSERT_TRUE(waitFor([&] { return editor->isReady(); }));
    EXPECT_EQ(countSent(synth_remote_code_bank_list), 1u);
    EXPECT_EQ(countSent(synth_remote_code_patch), 1u);
    EXPECT_EQ(editor->currentPatchNumber(), sim.patchNumber());
    EXPECT_STREQ(editor->currentPatch().name, sim.patchName().c_str());
    EXPECT_STREQ(editor->bankMetadataForPatch(sim.patchNumber()).name, sim.patchName().c_str());
    // Loading the first patch must not count as an edit, or undo would lead back to the state
    // before the connection.
    EXPECT_FALSE(editor->undoHistory().canUndo());

    // Reconnecting after the ticks ran on asks once again, not twice, even when the answers
    // take longer than the first tick.
    pump(1100);
    editor->link().stop();
    // The log is emptied after the stop and before the new start, so the counts below cover the
    // second connection alone.
    clearSent();
    sim.setReplyDelay(250);
    startEditor();
    ASSERT_TRUE(waitFor([&] { return editor->isReady(); }));
    // Longer than the one-second repeat, so a second request that should not be there would be in
    // the log by now.
    pump(1200);
    EXPECT_EQ(countSent(synth_remote_code_bank_list), 1u);
    EXPECT_EQ(countSent(synth_remote_code_patch), 1u);
}

TEST_F(LinkFixture, RepeatsDroppedOrMisSizedAnswersOnceASecond)
{
    struct fault_case {
        const char* what;
        uint8_t code;
        bool drop;
        int sizeDelta;
    };
    const fault_case cases[] = {
        { "bank list dropped", synth_remote_code_bank_list, true, 0 },
        { "bank list one byte short", synth_remote_code_bank_list, false, -1 },
        { "bank list one byte long", synth_remote_code_bank_list, false, 1 },
        { "patch dropped", synth_remote_code_patch, true, 0 },
        { "patch one byte short", synth_remote_code_patch, false, -1 },
        { "patch one byte long", synth_remote_code_patch, false, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The fault has to be in place before startEditor(), because the first requests leave as
        // soon as the editor connects.
        restart();
        // The count of 1 spoils a single answer: the first request gets nothing or a wrong size,
        // and the repeated one gets a good answer.
        if (c.drop)
            sim.dropAnswers(c.code, 1);
        else
            sim.resizeAnswers(c.code, 1, c.sizeDelta);
        startEditor();
        // The limit leaves room for the one-second wait before the repeat.
        ASSERT_TRUE(waitFor([&] { return countSent(c.code) >= 2; }, 2500));
        EXPECT_FALSE(editor->isReady() && countSent(c.code) < 2);
        ASSERT_TRUE(waitFor([&] { return editor->isReady(); }, 2500));
        const auto requests = sentTimes(c.code);
        // Exactly two: the repeating has to stop once a good answer has arrived.
        ASSERT_EQ(requests.size(), 2u);
        // The window of 900 to 1200 ms allows for timer jitter around one second, yet fails both
        // an immediate repeat and a skipped tick.
        EXPECT_GE(requests[1] - requests[0], 900.0) << "repeated about a second later";
        EXPECT_LE(requests[1] - requests[0], 1200.0) << "repeated about a second later";
    }
}

TEST_F(LinkFixture, TwoEditsOfOneModuleLeaveAsOneMessage)
{
    startReady();
    const uint8_t general = synth_metapatch_section_id_t::general;
    // Two different parameters of the general module: one whole-module message.
    clearSent();
    editor->pushTransaction(setParam(general, 0, 0, 11));
    editor->pushTransaction(setParam(general, 0, 3, 12));
    ASSERT_TRUE(waitFor([&] { return countSent([](const Sent& m) { return isModuleUpdate(m, 0); }) > 0; }));
    // The wait above ends at the first message; pumping on gives a wrongly separate second one the
    // time to show up.
    pump(100);
    auto updates = sentWhere([](const Sent& m) { return isModuleUpdate(m, 0); });
    ASSERT_EQ(updates.size(), 1u);
    const auto* module = synth_metapatch_module(editor->currentPatch().modules, { general, 0 });
    // A whole-module message is the module index, the flag byte and one value for each parameter,
    // so two bytes more than the parameter count.
    ASSERT_EQ(updates[0].payload.size(), 2 + module->param_count);
    EXPECT_EQ(updates[0].payload[1], synth_remote_edit_whole_module);
    EXPECT_EQ(updates[0].payload[2], 11);
    // Values start at byte 2, so parameter 3 sits at 2 + 3 = 5.
    EXPECT_EQ(updates[0].payload[5], 12);

    // The same parameter twice: one single-parameter message with the latest value.
    clearSent();
    editor->pushTransaction(setParam(general, 0, 3, 20));
    editor->pushTransaction(setParam(general, 0, 3, 21));
    ASSERT_TRUE(waitFor([&] { return countSent([](const Sent& m) { return isModuleUpdate(m, 0); }) > 0; }));
    pump(100);
    updates = sentWhere([](const Sent& m) { return isModuleUpdate(m, 0); });
    ASSERT_EQ(updates.size(), 1u);
    // Module 0, parameter 3, value 21: the value 20 was replaced before the flush and never
    // leaves.
    EXPECT_EQ(updates[0].payload, (std::vector<uint8_t> { 0, 3, 21 }));
    // Sending an edit does not save it, so the patch still counts as modified.
    EXPECT_TRUE(editor->isModified());
}

TEST_F(LinkFixture, WholePatchGoesChunkedAndNothingOvertakesIt)
{
    startReady();
    clearSent();
    synth_patch_t next = editor->currentPatch();
    // The result always differs from the old value and stays within 0 to 99, so it is a legal
    // seven-bit value: 5 becomes 6 and 99 becomes 0.
    next.modules[3] = static_cast<unsigned char>((next.modules[3] + 1) % 100);
    editor->pushTransaction(synth_patch_transaction_set_patch(next.modules));
    // Wait for the flush to start the transfer, then edit and save while pieces are on the way.
    ASSERT_TRUE(waitFor([&] { return countSent(synth_remote_code_chunk) > 0; }));
    editor->pushTransaction(setParam(synth_metapatch_section_id_t::general, 0, 0, 33));
    // Once the edit is in the log, the order of everything before it is settled and can be
    // examined.
    ASSERT_TRUE(waitFor([&] { return countSent([](const Sent& m) { return isModuleUpdate(m, 0); }) > 0; }));

    const auto& log = sentLog();
    // The log's size stands for "no edit found". The loop overwrites lastPiece with each piece but
    // keeps the first edit, so the comparison after it covers the whole transfer.
    size_t lastPiece = 0, firstEdit = log.size();
    for (size_t i = 0; i < log.size(); ++i) {
        if (!log[i].payload.empty() && log[i].payload[0] == synth_remote_code_chunk)
            lastPiece = i;
        if (isModuleUpdate(log[i], 0) && firstEdit == log.size())
            firstEdit = i;
    }
    EXPECT_LT(lastPiece, firstEdit) << "the edit waited for the whole patch";
    // Paced so the synthesizer's input never overflows: the simulator notes each piece's gap.
    std::vector<int> gaps;
    for (const auto& note : sim.notes()) {
        EXPECT_EQ(note.find("flooded"), std::string::npos) << note;
        // rfind with position 0 matches at the start of the note alone. The prefix is ten
        // characters long, so substr(10) begins at the number.
        if (note.rfind("piece gap ", 0) == 0)
            gaps.push_back(std::stoi(note.substr(10)));
    }
    // Guards the median below: with too few gaps it would say little, and with none the index
    // would be out of range.
    ASSERT_GE(gaps.size(), 6u);
    std::sort(gaps.begin(), gaps.end());
    // The median is used because a single late or early wake-up of a thread would spoil a minimum.
    // With six sorted gaps it is the one at index 3.
    EXPECT_GE(gaps[gaps.size() / 2], 9) << "median gap between pieces";
    const auto whole = sim.lastWholePatch();
    ASSERT_EQ(whole.size(), synth_remote_whole_patch_size);
    EXPECT_EQ(whole[1], 0) << "an edited patch is not clean";
    // The edit arrives after the whole patch, so both must be present at the end: 33 in the first
    // value and the changed fourth value. Had the edit overtaken the patch, the patch would have
    // overwritten it.
    ASSERT_TRUE(waitFor([&] { return sim.patchModules()[0] == 33; }));
    EXPECT_EQ(sim.patchModules()[3], next.modules[3]);
}

TEST_F(LinkFixture, PanelEditsAreAppliedAndUndoneAsOneStep)
{
    startReady();
    const auto before = editor->currentPatch();
    sim.panelEdit(0, 0, { 40 });
    sim.panelEdit(0, 3, { 41 });
    // Two values from parameter 2 on set parameters 2 and 3, so 43 replaces the 41 sent just
    // before. Seeing 43 therefore means that the whole run has been applied.
    sim.panelEdit(0, 2, { 42, 43 });
    ASSERT_TRUE(waitFor([&] { return editor->currentPatch().modules[3] == 43; }));
    EXPECT_EQ(editor->currentPatch().modules[0], 40);
    EXPECT_EQ(editor->currentPatch().modules[2], 42);
    ASSERT_TRUE(editor->undoHistory().canUndo());
    editor->undoHistory().undo();
    // All modules are compared, not just the edited values, so a stray change elsewhere would be
    // noticed too.
    EXPECT_EQ(0, std::memcmp(editor->currentPatch().modules, before.modules, sizeof before.modules));
    EXPECT_FALSE(editor->undoHistory().canUndo()) << "one undo step for the whole run";
    editor->undoHistory().redo();
    EXPECT_EQ(editor->currentPatch().modules[3], 43);

    // A local edit ends a run: the panel edits after it are a step of their own.
    editor->pushTransaction(setParam(synth_metapatch_section_id_t::general, 0, 0, 70));
    sim.panelEdit(0, 3, { 71 });
    sim.panelEdit(0, 3, { 72 });
    ASSERT_TRUE(waitFor([&] { return editor->currentPatch().modules[3] == 72; }));
    // Takes back 71 and 72 together, to the 43 of the redone run, while the local edit's 70 stays.
    // The second undo then takes 70 back to 40.
    editor->undoHistory().undo();
    EXPECT_EQ(editor->currentPatch().modules[3], 43);
    EXPECT_EQ(editor->currentPatch().modules[0], 70);
    editor->undoHistory().undo();
    EXPECT_EQ(editor->currentPatch().modules[0], 40);
}

TEST_F(LinkFixture, FocusFollowsTheSettingBothWays)
{
    startReady();
    // Filters the log anew at each call, so it can be polled inside waitFor.
    const auto focusMessages = [&] {
        return sentWhere([](const Sent& m) { return !m.payload.empty() && m.payload[0] == synth_remote_code_focus; });
    };
    editor->focusOnModule({ 3, 2 });
    pump(50);
    EXPECT_TRUE(focusMessages().empty()) << "off by default";

    // Turning the setting on sends the focus chosen while it was off, without another call to
    // focusOnModule().
    editor->editing().setRemoteFollowsFocus(true);
    ASSERT_TRUE(waitFor([&] { return focusMessages().size() == 1; }));
    // Section 3, slot 2 has the module index 18, so that section starts at index 16.
    EXPECT_EQ(focusMessages()[0].payload, (std::vector<uint8_t> { synth_remote_code_focus, 18 }));

    // A focus from the synthesizer is applied, and sent back while the setting is on.
    sim.sendPayload({ synth_remote_code_focus, osc1 });
    ASSERT_TRUE(waitFor([&] { return focusMessages().size() == 2; }));
    EXPECT_EQ(editor->editing().focus(), (synth_metapatch_module_coords_t { 1, 0 }));
    EXPECT_EQ(focusMessages()[1].payload, (std::vector<uint8_t> { synth_remote_code_focus, osc1 }));
}

TEST_F(LinkFixture, SavingAnUnnamedPatchNamesItUser12)
{
    // Set before the editor connects, so that it loads this patch. Places count from 0 and names
    // from 1, which makes place 11 "User12".
    sim.setCurrent(11, "(empty)", 0);
    startReady();
    clearSent();
    editor->pushTransaction(setParam(synth_metapatch_section_id_t::general, 0, 0, 50));
    ASSERT_TRUE(waitFor([&] { return editor->isModified(); }));
    editor->saving().save();
    // Checked without pumping the message loop: save() has to name the patch and block the editor
    // before it returns.
    EXPECT_FALSE(editor->isReady()) << "no edit or switch may come between naming and saving";
    EXPECT_STREQ(editor->currentPatch().name, "User12");
    EXPECT_STREQ(editor->bankMetadataForPatch(11).name, "User12");
    ASSERT_TRUE(waitFor([&] { return editor->isReady(); }, 2000));
    EXPECT_FALSE(editor->isModified());
    const auto names = sentWhere([](const Sent& m) { return !m.payload.empty() && m.payload[0] == synth_remote_code_name; });
    const auto saves = sentTimes(synth_remote_code_save);
    ASSERT_EQ(names.size(), 1u);
    ASSERT_EQ(saves.size(), 1u);
    // The name message is its code, the text and a closing zero. The code is written out as a
    // number, so that a change of the protocol constant would fail here.
    EXPECT_EQ(names[0].payload, (std::vector<uint8_t> { 0x87, 'U', 's', 'e', 'r', '1', '2', 0 }));
    // The save has to follow the name by about half a second; the bound leaves a little room for
    // timer jitter.
    EXPECT_GE(saves[0] - names[0].ms, 450.0);
    // The name has to arrive before the save, since the simulator stores the patch under the name
    // it holds at that moment.
    EXPECT_EQ(sim.storedName(11), "User12");
}

TEST_F(LinkFixture, ASwitchOnTheSynthesizerDuringTheNamingDelayCancelsTheSave)
{
    sim.setCurrent(11, "(empty)", 0);
    startReady();
    editor->saving().save();
    // The name message marks the start of the delay, so the switch below falls between naming and
    // saving.
    ASSERT_TRUE(waitFor([&] { return countSent(synth_remote_code_name) == 1; }));
    sim.panelSelect(20);
    ASSERT_TRUE(waitFor([&] { return editor->isReady() && editor->currentPatchNumber() == 20; }, 2500));
    // Outlasts the naming delay, so a save that was still pending would have left by now.
    pump(600);
    EXPECT_EQ(countSent(synth_remote_code_save), 0u) << "the save would have stored place 20";
    EXPECT_EQ(editor->status().shownTitle(), "The Morvane did not confirm the save");
}

TEST_F(LinkFixture, ABurstBeyondThePacketQueueLeavesTheLinkWorking)
{
    startReady();
    sim.panelBurst(300);
    ASSERT_TRUE(waitFor([&] { return editor->undoHistory().canUndo(); })) << "the edits that fitted are applied";
    pump(100);
    // What comes after the burst is handled again.
    sim.sendPayload({ synth_remote_code_focus, osc1 });
    ASSERT_TRUE(waitFor([&] { return editor->editing().focus() == synth_metapatch_module_coords_t { 1, 0 }; }));
    EXPECT_TRUE(editor->isReady());
}

TEST_F(LinkFixture, LostSaveConfirmationIsRequestedAgain)
{
    startReady();
    sim.dropAnswers(synth_remote_code_save, 1);
    editor->saving().save();
    ASSERT_TRUE(waitFor([&] { return editor->isReady(); }, 3000));
    // One request whose answer was dropped and one repeat; the second answer ends the repeating.
    EXPECT_EQ(sentTimes(synth_remote_code_save).size(), 2u);
}

TEST_F(LinkFixture, SwitchingPatches)
{
    startReady();
    const int from = editor->currentPatchNumber();

    editor->bankSelectPatch(from); // the current place: nothing
    pump(50);
    EXPECT_EQ(countSent(synth_remote_code_select_patch), 0u);

    // Modified but the synthesizer does not ask: no question.
    editor->pushTransaction(setParam(synth_metapatch_section_id_t::general, 0, 0, 60));
    ASSERT_TRUE(waitFor([&] { return editor->isModified(); }));
    editor->bankSelectPatch(from + 1);
    // Looked up right after the call, before the message loop runs on, while the switch is still
    // under way.
    EXPECT_EQ(findAlert(), nullptr);
    ASSERT_TRUE(waitFor([&] { return editor->isReady() && editor->currentPatchNumber() == from + 1; }, 2500));
    // The new place arrives as stored, so the edit made to the old one no longer counts.
    EXPECT_FALSE(editor->isModified());
}

TEST_F(LinkFixture, AReadBackAnswerOnItsWayDuringASwitchIsNotTakenForTheNewPlace)
{
    startReady();
    const int to = editor->currentPatchNumber() + 1;
    // Patch answers leave late, so the save's read-back answer is still on its way when the
    // switch leaves, and arrives before the new place's patch.
    sim.addFault(sim_fault::delay, synth_remote_code_patch, sim_fault_always, 300);
    editor->saving().save();
    ASSERT_TRUE(waitFor([&] { return editor->isReady() && countSent(synth_remote_code_patch) > 0; }, 3000));
    editor->bankSelectPatch(to);
    ASSERT_TRUE(waitFor([&] { return editor->isReady(); }, 3000));
    // Longer than the 300 ms delay, so a late answer has come in before the state is compared.
    pump(400);
    EXPECT_EQ(editor->currentPatchNumber(), to);
    const auto& modules = editor->currentPatch().modules;
    // The number alone could be right while the contents belong to the old place, so all values
    // are compared with the simulator's. The name is a reference to the array, which keeps sizeof
    // the array's full size.
    EXPECT_EQ(std::vector<uint8_t>(modules, modules + sizeof modules), sim.patchModules());
}

TEST_F(LinkFixture, SwitchingAsksBeforeDiscardingChanges)
{
    sim.setCurrent(3, "Asks", synth_remote_patch_flag_ask_before_discard);
    startReady();
    editor->pushTransaction(setParam(synth_metapatch_section_id_t::general, 0, 0, 61));
    ASSERT_TRUE(waitFor([&] { return editor->isModified(); }));

    editor->bankSelectPatch(7);
    juce::AlertWindow* alert = nullptr;
    // The predicate also stores the box it finds, so the pointer is set when the wait succeeds.
    ASSERT_TRUE(waitFor([&] { return (alert = findAlert()) != nullptr; }));
    EXPECT_EQ(alert->getName(), "Discard changes?");
    alert->triggerButtonClick("No");
    // The old box has to be gone before the next switch, or the second search could find it again.
    ASSERT_TRUE(waitFor([&] { return findAlert() == nullptr; }));
    pump(50);
    // Answering "No" must keep the switch from being sent at all, not just leave the editor's
    // number as it was.
    EXPECT_EQ(countSent(synth_remote_code_select_patch), 0u);
    EXPECT_EQ(editor->currentPatchNumber(), 3);

    editor->bankSelectPatch(7);
    ASSERT_TRUE(waitFor([&] { return (alert = findAlert()) != nullptr; }));
    alert->triggerButtonClick("Yes");
    ASSERT_TRUE(waitFor([&] { return editor->isReady() && editor->currentPatchNumber() == 7; }, 2500));
}

TEST_F(LinkFixture, AVanishedPortReturnsToTheConnectionScreen)
{
    startReady();
    bool disconnected = false;
    editor->link().onDisconnect = [&] { disconnected = true; };
    const auto vanished = juce::Time::getMillisecondCounterHiRes();
    sim.vanishPorts();
    // The wait is longer than the bound checked below, so a slightly late detection is reported
    // with its measured time.
    ASSERT_TRUE(waitFor([&] { return disconnected; }, 2000));
    EXPECT_LT(juce::Time::getMillisecondCounterHiRes() - vanished, 1300.0);
    EXPECT_FALSE(editor->isConnected());
}

TEST_F(LinkFixture, MalformedMessagesAreIgnored)
{
    startReady();
    const auto before = editor->currentPatch();
    const int number = editor->currentPatchNumber();

    // Builds a patch answer of the right code and size, so that the patch number is the one thing
    // wrong with it.
    auto patchPayload = [&](uint8_t patchNumber) {
        std::vector<uint8_t> p(synth_remote_patch_size, 0);
        p[0] = synth_remote_code_patch;
        p[1] = patchNumber;
        return p;
    };
    // Each entry breaks one rule of the protocol. Places run from 0 to 199, for example, so 200 is
    // the first number out of range.
    std::vector<std::vector<uint8_t>> malformed = {
        patchPayload(200),                          // patch number beyond the bank
        patchPayload(255),
        { osc1 },                                    // an edit without flag byte
        { osc1, 0x01 },                              // an edit without values
        { 0x00, 0x00, 0x80 },                        // a value above 127
        { 0x00, 0x1F, 1 },                           // a first parameter beyond the module
        { 0x20, 0x0A, 1, 1 },                        // values beyond a mapping slot
        { synth_remote_code_save, 'A', 'B' },        // a save answer with half a name
        { synth_remote_code_focus, 64 },             // focus of a module that does not exist
        { synth_remote_code_focus },
        { synth_remote_code_name },                  // a name without bytes
        { synth_remote_code_chunk, 0x03, synth_remote_code_chunk, 0x03, 1 }, // a chunk in a chunk
        { 0x40, 0x00, 1 },                           // not a module index
    };
    // One byte too long but with the right code, so it is the length that has to give it away.
    std::vector<uint8_t> longBankList(synth_remote_bank_list_size + 1, 0);
    longBankList[0] = synth_remote_code_bank_list;
    malformed.push_back(longBankList);
    for (const auto& m : malformed)
        sim.sendPayload(m);
    // A well-formed message behind them shows they were all handled.
    sim.sendPayload({ synth_remote_code_focus, osc1 });
    ASSERT_TRUE(waitFor([&] { return editor->editing().focus() == synth_metapatch_module_coords_t { 1, 0 }; }));
    pump(100);

    EXPECT_TRUE(editor->isReady());
    EXPECT_EQ(editor->currentPatchNumber(), number);
    // The messages must leave no trace: patch, name, number, undo history and modified state are
    // all as they were before the first one.
    EXPECT_EQ(0, std::memcmp(editor->currentPatch().modules, before.modules, sizeof before.modules));
    EXPECT_STREQ(editor->currentPatch().name, before.name);
    EXPECT_FALSE(editor->undoHistory().canUndo());
    EXPECT_FALSE(editor->isModified());
}
