// Every action answers: what a command did shows in the status bar's help line for a few
// seconds, with the counts the patch operations report; the bank questions say what they
// replace, and Cancel sends nothing.
#include "editor/command_ids.h"
#include "editor/editor_bank_transfers.h"
#include "editor/editor_commands.h"
#include "editor/editor_editing.h"
#include "editor/editor_link.h"
#include "editor/editor_status_bar.h"
#include "patch/edit_step.h"
#include "patch/operation.h"
#include "patch/slots.h"
#include "tests/gui/app_fixture.h"
#include "tests/gui/files_fixture.h"

#include <regex>

namespace {

// The comma expression makes the call while the globals are initialised, ahead of the test bodies.
// The variable exists just to hold that side effect.
[[maybe_unused]] const bool windowManagerAtoms = (ensureWindowManagerAtom(), true);
using State = MVEMainWindow::State;
using MVETest::pumpUntil;

} // namespace

// Drives commands on the editor of FilesFixture and reads their outcome where the user would, in
// the title of the help line.
class Answers : public FilesFixture {
protected:
    bool perform(juce::CommandID id) { return editor->commands().perform(juce::ApplicationCommandTarget::InvocationInfo(id)); }

    // Waits for a message matching `pattern` in the help line; the message shown, or "" (and a
    // failure) when none came.
    std::string messageMatching(const char* what, const std::string& pattern)
    {
        // The pattern has to match the whole title, not a part of it, so a message with extra
        // words around the expected ones fails.
        const std::regex expected(pattern);
        // Commands may finish later than the call that starts them, so the title is polled for up
        // to 5 seconds rather than read once.
        const bool shown = waitFor([&] { return std::regex_match(editor->status().shownTitle().toStdString(), expected); }, 5000);
        EXPECT_TRUE(shown) << what << ": the help line says \"" << editor->status().shownTitle() << "\"";
        return shown ? editor->status().shownTitle().toStdString() : std::string();
    }
};

TEST_F(Answers, EveryCommandSaysWhatItDid)
{
    startWithBank(sampleBank());
    const auto bankFile = writeBankFile(folder.getChildFile("Other.morvane-bank"), sampleBank());
    // Stays -1 until the autofill step has matched, so a failed autofill also fails the comparison
    // with Unmap and the check after the loop.
    int autofilled = -1;
    struct Step {
        const char* what;
        std::function<void()> act;
        std::string message; // a regular expression
    };
    // The order matters, because each step works on the patch the one before left. The second
    // autofill finds nothing since the first filled the matrix, the second unmap since the first
    // emptied it, and Compactify has no holes to close until the step that makes two.
    const Step steps[] = {
        { "save", [&] { perform(MVECommandID::savePatch); }, R"(Saved "First" to place 1)" },
        { "autofill", [&] { perform(MVECommandID::autofillMatrix); }, R"(Autofill added (\d+) mappings)" },
        { "autofill again", [&] { perform(MVECommandID::autofillMatrix); }, "Autofill found nothing to add" },
        { "unmap", [&] { perform(MVECommandID::unmapMatrix); }, R"(Unmap removed (\d+) mappings)" },
        { "unmap again", [&] { perform(MVECommandID::unmapMatrix); }, "Unmap found no mapping to remove" },
        { "compactify without holes", [&] { perform(MVECommandID::compactifyPatch); },
          "Compactify found nothing to move" },
        { "compactify a mapping after two holes",
          [&] {
              const auto* modules = editor->currentPatch().modules;
              // Two places beyond the first free slot leaves two empty ones in front of the new
              // mapping. If the first free slot were 4, the mapping would sit in 6 with 4 and 5
              // empty, and closing the gap moves one module.
              const uint8_t slot = static_cast<uint8_t>(synth_metapatch_first_unassigned_mapping_slot(modules) + 2);
              editor->pushTransaction(synth_patch_transaction_set_param({ mappings, slot, synth_patch_mapping_source },
                                                                        synth_patch_source_ctrl1));
              // Brings the pushed edit into the patch before the command looks at it; Compactify
              // would otherwise risk finding the patch still without a hole.
              editor->editing().flush();
              perform(MVECommandID::compactifyPatch);
          },
          "Compactify moved 1 module" },
        { "reset", [&] { perform(MVECommandID::resetPatch); }, "Reset the patch to its initial state" },
        { "randomize", [&] { perform(MVECommandID::randomizePatch); }, "Randomized the patch" },
        { "paste without a patch",
          [&] {
              // Replaces whatever the system clipboard held, so the outcome does not depend on
              // what was copied before the test.
              juce::SystemClipboard::copyTextToClipboard("no patch here");
              perform(MVECommandID::pastePatch);
          },
          "The clipboard holds no patch" },
        { "patch export",
          [&] {
              chooseFile(folder.getChildFile("Lead.morvane-patch"));
              perform(MVECommandID::exportPatch);
          },
          R"(Patch exported to "Lead.morvane-patch")" },
        { "bank export",
          [&] {
              chooseFile(folder.getChildFile("Saved.morvane-bank"));
              perform(MVECommandID::exportBank);
          },
          R"(Bank exported to "Saved.morvane-bank")" },
        { "bank reset",
          [&] {
              perform(MVECommandID::resetBank);
              // Button 1 confirms, where 0 cancels. A failed assertion leaves just this lambda,
              // and the loop still goes on to look for the message.
              ASSERT_TRUE(answer("Reset bank", 1));
          },
          "Bank reset: all 200 places hold the initial patch" },
        { "bank import",
          [&] {
              chooseFile(bankFile);
              perform(MVECommandID::importBank);
              ASSERT_TRUE(answer("Replace the bank?", 1));
          },
          "Bank imported: all 200 places replaced" },
    };
    for (const auto& step : steps) {
        // The previous step may still be busy, as a bank reset or import has 200 places to deal
        // with, and the next command needs an idle editor.
        ASSERT_TRUE(waitFor([&] { return editor->isIdle(); }, 5000)) << step.what;
        // Clears the previous message, so that a leftover title cannot be taken for the answer to
        // this step.
        editor->showMessage({});
        step.act();
        const auto shown = messageMatching(step.what, step.message);
        // The match keeps iterators into the shown string, which therefore has to be a named
        // variable that outlives it.
        std::smatch count;
        if (std::regex_match(shown, count, std::regex(R"(Autofill added (\d+) mappings)")))
            autofilled = std::stoi(count[1]);
        // Unmap takes back exactly what Autofill added to the default patch.
        if (std::regex_match(shown, count, std::regex(R"(Unmap removed (\d+) mappings)"))) {
            EXPECT_EQ(std::stoi(count[1]), autofilled);
        }
    }
    // More than one mapping also makes the equality with Unmap's count worth something: 0 and 0
    // would be equal too.
    EXPECT_GT(autofilled, 1);

    // The message goes after a few seconds; a help shown meanwhile waits behind it.
    editor->showHelp("Knob", "What the mouse is over");
    EXPECT_EQ(editor->status().shownTitle(), "Bank imported: all 200 places replaced");
    // The wait is expected to fail: the title must stay unchanged for the full 3 seconds. The next
    // line then allows 2 more, so the message gives way to the waiting help between roughly 3 and
    // 5 seconds from here.
    EXPECT_FALSE(waitFor([&] { return editor->status().shownTitle() != "Bank imported: all 200 places replaced"; }, 3000));
    EXPECT_TRUE(waitFor([&] { return editor->status().shownTitle() == "Knob"; }, 2000));
}

TEST_F(Answers, TheBankQuestionsNameWhatTheyReplaceAndCancelSendsNothing)
{
    startWithBank(sampleBank());
    // The file holds the same patch "Other" in every place, so an import that went ahead despite
    // Cancel would show up as slots differing from the sample bank.
    const auto file = writeBankFile(folder.getChildFile("Live set.morvane-bank"), Bank(synth_patch_bank_count, named("Other")));
    chooseFile(file);
    struct Case {
        juce::CommandID command;
        const char* title;
        const char* question;
    } cases[] = {
        { MVECommandID::importBank, "Replace the bank?", "Replace all 200 patches of the Morvane with \"Live set.morvane-bank\"?" },
        { MVECommandID::resetBank, "Reset bank", "Replace all 200 patches of the Morvane with the initial patch?" },
    };
    for (const auto& c : cases) {
        // Forgets what was sent so far, so that the count below covers this command alone.
        clearSent();
        ASSERT_TRUE(perform(c.command));
        ASSERT_TRUE(waitFor([&] { return MVETest::findAlertWindow(c.title) != nullptr; })) << c.title;
        EXPECT_EQ(boxMessage(c.title), c.question);
        ASSERT_TRUE(answer(c.title, 0)); // Cancel
        // Gives a transfer that started by mistake time to show itself. The checks after it look
        // from three sides: no transfer running, no begin message sent, and the simulator's bank
        // unchanged.
        pump(300);
        EXPECT_FALSE(editor->transfers().running()) << c.title;
        EXPECT_EQ(countSent(synth_remote_code_bank_begin), 0u) << c.title;
        EXPECT_TRUE(differingSlots(simBank(), sampleBank()).empty()) << c.title;
        EXPECT_TRUE(editor->isIdle());
    }

    // A file that is no bank is refused before any question.
    const auto notABank = folder.getChildFile("Broken.morvane-bank");
    notABank.replaceWithText("nothing");
    chooseFile(notABank);
    ASSERT_TRUE(perform(MVECommandID::importBank));
    ASSERT_TRUE(answer("Import failed", 0));
    // Looked for after the failure box has been answered, so a question that opened behind it
    // would be found as well.
    EXPECT_EQ(MVETest::findAlertWindow("Replace the bank?"), nullptr);

    // The question's answer acts only on the link it was asked on.
    chooseFile(file);
    ASSERT_TRUE(perform(MVECommandID::importBank));
    ASSERT_TRUE(waitFor([&] { return MVETest::findAlertWindow("Replace the bank?") != nullptr; }));
    // The question stays open while the link goes down and comes back. Messages are cleared in
    // between, so whatever the new link sends is counted from its start.
    editor->link().disconnect();
    clearSent();
    editor->link().connect();
    // The new link must be ready before the old question is answered; otherwise nothing being sent
    // could simply mean that the editor was not able to send yet.
    ASSERT_TRUE(waitFor([&] { return editor->isReady(); }));
    ASSERT_TRUE(answer("Replace the bank?", 1));
    pump(300);
    EXPECT_EQ(countSent(synth_remote_code_bank_begin), 0u);
}

// The Edit menu as the menu bar builds it: Undo and Redo name their step.
TEST_F(AppFixture, UndoAndRedoInTheEditMenuNameTheirStep)
{
    using namespace MVECommandID;
    launch();
    ASSERT_TRUE(pumpUntil([&] { return state() == State::editor && window().editorComponent().isReady(); }));
    auto& editor = window().editorComponent();
    // Asks for the menu anew on each call, so the text reflects the undo history at that moment.
    // The fallback text equals none of the expected ones, so a missing item fails the comparison
    // and says why.
    const auto menuText = [&](juce::CommandID id) {
        const auto menu = app->getMenuForIndex(1, "Edit");
        for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
            if (it.getItem().itemID == id)
                return it.getItem().text;
        return juce::String("(absent)");
    };
    const auto perform = [&](juce::CommandID id) {
        return editor.commands().perform(juce::ApplicationCommandTarget::InvocationInfo(id));
    };
    EXPECT_EQ(menuText(undo), "Undo");
    EXPECT_EQ(menuText(redo), "Redo");

    // A knob's edit is named by its slot and parameter; a drag of it is one step of that name.
    for (uint8_t value : { 10, 20, 30 }) {
        editor.pushTransaction(synth_patch_transaction_set_param({ general, synth_metapatch_module_general_reverb, 3 }, value));
        // Turned on after the first push, so the value 10 opens a step of its own and 20 and 30
        // join it. It is turned off after the loop, so that the next edit starts a new step
        // instead of joining the drag.
        editor.setTransactionCoalescence(true);
    }
    editor.setTransactionCoalescence(false);
    // Each step, then what Undo and Redo read.
    const struct {
        const char* what;
        juce::CommandID command; // 0: nothing performed
        const char* undoText;
        const char* redoText;
    } steps[] = {
        { "the drag", 0, "Undo Reverb Time", "Redo" },
        { "randomize", randomizePatch, "Undo Randomize", "Redo" },
        { "undo", undo, "Undo Reverb Time", "Redo Randomize" },
        { "undo again", undo, "Undo", "Redo Reverb Time" },
        // A new step cuts off redo, and its name replaces the one redo had.
        { "autofill", autofillMatrix, "Undo Autofill", "Redo" },
        { "undo the autofill", undo, "Undo", "Redo Autofill" },
        { "redo it", redo, "Undo Autofill", "Redo" },
    };
    for (const auto& step : steps) {
        if (step.command != 0) {
            ASSERT_TRUE(perform(step.command)) << step.what;
        }
        EXPECT_EQ(menuText(undo), step.undoText) << step.what;
        EXPECT_EQ(menuText(redo), step.redoText) << step.what;
    }

    // A new mapping is one step of eleven parameters, named by its slot.
    const uint8_t slot = synth_metapatch_first_unassigned_mapping_slot(editor.currentPatch().modules);
    // Without this check a full matrix would send the transactions below to a slot that does not
    // exist.
    ASSERT_LT(slot, synth_patch_mapping_count);
    unsigned char mapping[synth_patch_mapping_param_count];
    synth_patch_compose_mapping(synth_patch_source_ctrl1, 0, 0, synth_patch_mapping_full_amount, mapping);
    synth_patch_transaction_t transactions[synth_patch_mapping_param_count];
    synth_patch_mapping_transactions(slot, mapping, transactions);
    // Pushed one by one, the parameters could become separate steps named after single parameters;
    // as one step they carry the name of the mapping.
    synth_patch_push_as_one_step(editor, transactions, std::size(transactions));
    EXPECT_EQ(menuText(undo), "Undo Mapping " + juce::String(slot + 1));
}
