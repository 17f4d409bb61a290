// The editor's commands through the real command manager and its key mappings, against the
// simulated synthesizer: keys, enabled and ticked states, undo steps, the patch on the system
// clipboard, the module clipboard and the patch utilities.
#include "tests/gui/livelink_fixture.h"
#include "editor/editor_commands.h"
#include "editor/editor_link.h"
#include "editor/editor_saving.h"
#include "editor/editor_undo.h"
#include "editor/editor_utilities.h"
#include "editor/editor_view_settings.h"

#include "editor/command_ids.h"
#include "editor/platform.h"
#include "link/core/remote_protocol.h"
#include "patch/operation.h"
#include "schema/metapatch.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

[[maybe_unused]] const bool windowManagerAtoms = (ensureWindowManagerAtom(), true);

using Sent = LinkFixture::Sent;
using Section = synth_metapatch_section_id_t;

// On Linux commandModifier is the Ctrl key. A text character of 0 matches any other in JUCE's
// comparison, so the key code and the modifiers decide.
juce::KeyPress ctrl(int key)
{
    return juce::KeyPress(key, juce::ModifierKeys::commandModifier, 0);
}

juce::KeyPress ctrlShift(int key)
{
    return juce::KeyPress(key, juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier, 0);
}

// The module bytes and the name; what follows the name's terminator is not compared.
bool sameModulesAndName(const synth_patch_t& a, const synth_patch_t& b)
{
    return std::memcmp(a.modules, b.modules, sizeof a.modules) == 0 && std::strcmp(a.name, b.name) == 0;
}

bool isModuleUpdate(const Sent& m)
{
    // Module updates have no single code: every code from 0 up to synth_remote_code_module_last
    // counts as one. The payload is tested for emptiness first because its first byte is read.
    return !m.payload.empty() && m.payload[0] <= synth_remote_code_module_last;
}

juce::String base64Of(const std::vector<unsigned char>& bytes)
{
    return juce::Base64::toBase64(bytes.data(), bytes.size());
}

} // namespace

// Drives the commands in three ways: press() goes through the key mappings, stateOf() asks the
// manager for the flags a menu would show, and perform() calls the target directly. The other
// helpers edit the patch and compare it with the one in the simulator.
class CommandsFixture : public LinkFixture {
protected:
    struct CommandState {
        bool registered = false;
        bool enabled = false;
        bool ticked = false;
    };

    juce::ApplicationCommandManager& commands() { return shared.applicationCommandManager(); }

    // A key press as the window's key listener hands it to the mappings; true when it was taken.
    bool press(const juce::KeyPress& key)
    {
        // The target is set again on each call, so after restart() the manager asks the commands
        // of the editor that exists now.
        commands().setFirstCommandTarget(&editor->commands());
        return commands().getKeyMappings()->keyPressed(key, editor.get());
    }

    CommandState stateOf(juce::CommandID id)
    {
        commands().setFirstCommandTarget(&editor->commands());
        juce::ApplicationCommandInfo info(id);
        // The lookup also fills info with the target's current flags. Without a target the result
        // is all false, so a check for a disabled command also passes for one that is not
        // registered.
        if (commands().getTargetForCommand(id, info) == nullptr)
            return {};
        return { true, (info.flags & juce::ApplicationCommandInfo::isDisabled) == 0,
                 (info.flags & juce::ApplicationCommandInfo::isTicked) != 0 };
    }

    // Calling perform() on the target skips the manager's own test for disabled commands, which
    // lets a test see how the command itself responds when it should not run.
    bool perform(juce::CommandID id) { return editor->commands().perform(juce::ApplicationCommandTarget::InvocationInfo(id)); }

    // True once a whole patch arrived at the simulator since the last clear.
    bool wholePatchArrived()
    {
        return waitFor([&] { return sim.lastWholePatch().size() == synth_remote_whole_patch_size; });
    }

    // Waits until the simulator's patch is the editor's: every parameter of every slot (bytes
    // past a module type's parameters mean nothing and are not sent with module updates).
    bool simulatorMatchesEditor()
    {
        // For a slot holding a module, param_count bytes from the slot's start are compared, type
        // byte included. For an empty slot the type pointer is null and one byte remains to
        // compare: its type. The index is the offset into the whole module array, so that a
        // mismatch can be reported by position.
        const auto differences = [&] {
            std::vector<size_t> found;
            const auto modules = sim.patchModules();
            const unsigned char* mine = editor->currentPatch().modules;
            for (const auto coords : synth_metapatch.module_coords) {
                const auto* type = synth_patch_slot_module(mine, coords);
                const size_t offset = static_cast<size_t>(synth_patch_slot(mine, coords.section, coords.module) - mine);
                for (size_t i = offset; i < offset + (type != nullptr ? type->param_count : 1); ++i)
                    if (modules[i] != mine[i])
                        found.push_back(i);
            }
            return found;
        };
        // Updates may still be on the way, so a first mismatch is no failure. Once the wait runs
        // out the differences are computed anew and reported byte by byte, and false lets the
        // caller stop with ASSERT_TRUE.
        if (waitFor([&] { return differences().empty(); }))
            return true;
        for (const size_t i : differences())
            ADD_FAILURE() << "byte " << i << ": synthesizer " << int(sim.patchModules()[i]) << ", editor "
                          << int(editor->currentPatch().modules[i]);
        return false;
    }

    void set(uint8_t section, uint8_t slot, uint8_t param, uint8_t value)
    {
        // The transaction changes the editor's patch at once, while the message to the synthesizer
        // follows later; tests therefore pump the loop before they clear the log.
        editor->pushTransaction(synth_patch_transaction_set_param({ section, slot, param }, value));
    }
};

TEST_F(CommandsFixture, KeysReachTheirCommands)
{
    sim.setCurrent(5, "Keys", 0);
    startReady();
    bool disconnected = false;
    editor->link().onDisconnect = [&] { disconnected = true; };
    const auto sentCode = [&](uint8_t code) { return waitFor([&] { return countSent(code) > 0; }); };
    // The patch as it was when the key was pressed.
    synth_patch_t pressedOn {};
    const auto patchChanged = [&] {
        return waitFor([&] { return !sameModulesAndName(editor->currentPatch(), pressedOn); });
    };
    // Mappings from a macro: what filling the matrix adds and emptying it removes.
    const auto matrixMappings = [&] {
        // A mapping counts once even when both its source and its sidechain are macros, because
        // the || yields a single true.
        int count = 0;
        for (uint8_t m = 0; m < synth_patch_mapping_count; ++m) {
            const auto* bytes = synth_patch_slot(editor->currentPatch().modules, Section::mappings, m);
            count += synth_patch_source_is_macro(bytes[synth_patch_mapping_source])
                || synth_patch_source_is_macro(bytes[synth_patch_mapping_sidechain]);
        }
        return count;
    };

    struct KeyCase {
        const char* what;
        juce::KeyPress key;
        std::function<void()> before;
        std::function<bool()> happened;
    };
    // The cases share one session and depend on their order: the previous place returns from 6 to
    // 5, redo needs the undo before it, each paste uses the copy ahead of it, emptying needs the
    // filled matrix, and disconnecting comes last because it ends the session. The undo and redo
    // checks read byte 3 of the modules, which is parameter 3 of the general section, the one set
    // to 77.
    const KeyCase cases[] = {
        { "Ctrl+Down selects the next place", ctrl(juce::KeyPress::downKey), {},
          [&] { return waitFor([&] { return sim.patchNumber() == 6 && editor->isReady(); }); } },
        { "Ctrl+Up selects the previous place", ctrl(juce::KeyPress::upKey), {},
          [&] { return waitFor([&] { return sim.patchNumber() == 5 && editor->isReady(); }); } },
        { "Ctrl+Z undoes an edit", ctrl('z'), [&] { set(Section::general, 0, 3, 77); },
          [&] { return wholePatchArrived() && editor->currentPatch().modules[3] != 77; } },
        { "Ctrl+Shift+Z redoes it", ctrlShift('z'), {},
          [&] { return wholePatchArrived() && editor->currentPatch().modules[3] == 77; } },
        { "Ctrl+C copies the focused module", ctrl('c'), [&] { editor->focusOnModule({ Section::osc, 0 }); },
          [&] { return editor->canPasteToModule({ Section::osc, 1 }); } },
        { "Ctrl+V pastes it", ctrl('v'), [&] { editor->focusOnModule({ Section::osc, 1 }); },
          [&] { return waitFor([&] { return countSent(isModuleUpdate) > 0; }); } },
        { "Ctrl+Shift+C copies the patch", ctrlShift('c'), [] { juce::SystemClipboard::copyTextToClipboard({}); },
          [] { return juce::SystemClipboard::getTextFromClipboard().length() == 1368; } },
        { "Ctrl+Shift+V pastes it", ctrlShift('v'), {},
          [&] { return wholePatchArrived() && sentCode(synth_remote_code_name); } },
        { "Ctrl+Shift+L fills the matrix", ctrlShift('l'), {}, [&] { return patchChanged() && matrixMappings() > 0; } },
        { "Ctrl+Shift+U empties it", ctrlShift('u'), {}, [&] { return patchChanged() && matrixMappings() == 0; } },
        // An effect after an empty first slot: compacting moves it up.
        { "Ctrl+Shift+Y compacts", ctrlShift('y'),
          [&] {
              set(Section::fx, 0, 0, 0);
              set(Section::fx, 1, 0, 1);
          },
          [&] { return patchChanged() && synth_patch_slot(editor->currentPatch().modules, Section::fx, 0)[0] == 1; } },
        { "Ctrl+Shift+N randomizes, name kept", ctrlShift('n'), {},
          [&] { return wholePatchArrived() && countSent(synth_remote_code_name) == 0; } },
        { "Ctrl+Shift+R resets", ctrlShift('r'), {},
          [&] { return wholePatchArrived() && sentCode(synth_remote_code_name) && sim.patchName() == "(empty)"; } },
        { "Ctrl+Shift+M shows the remote display", ctrlShift('m'), {}, [&] { return editor->viewSettings().showsRemoteDisplay(); } },
        { "Ctrl+S saves", ctrl('s'), {}, [&] { return sentCode(synth_remote_code_save); } },
        { "Ctrl+. disconnects", ctrl('.'), [&] { ASSERT_TRUE(waitFor([&] { return editor->isReady(); })); },
          [&] { return disconnected && !editor->isConnected(); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.before)
            c.before();
        waitFor([&] { return editor->isReady(); });
        pump(40); // edits flushed
        // Order matters here: the edits made by before are flushed first, then the log is cleared,
        // then the patch is remembered. Otherwise a late module update from the preparation could
        // pass for the effect of the key.
        clearSent();
        pressedOn = editor->currentPatch();
        EXPECT_TRUE(press(c.key));
        EXPECT_TRUE(c.happened());
    }
}

TEST_F(CommandsFixture, EnabledAndTickedStates)
{
    using namespace MVECommandID;
    // previousPatch is kept out of this list because at place 0 it stays disabled even in a ready
    // editor, while nextPatch is enabled there.
    const juce::CommandID readyCommands[] = { copyPatch, pastePatch, renamePatch, savePatch, importBank, exportBank,
                                              resetBank, importPatch, exportPatch, nextPatch, resetPatch,
                                              randomizePatch, compactifyPatch, autofillMatrix, unmapMatrix,
                                              remoteDisplay };
    const juce::CommandID settingsCommands[] = { softwareRendering, freezeFeedbackWhenInactive, showFeedback,
                                                 slowDownFeedback, disableFeedback, appearanceLight, appearanceDark };

    // Not connected: only the settings.
    for (auto id : readyCommands)
        EXPECT_FALSE(stateOf(id).enabled) << std::hex << id;
    for (auto id : { disconnect, copy, paste, undo, redo, previousPatch })
        EXPECT_FALSE(stateOf(id).enabled) << std::hex << id;
    for (auto id : settingsCommands)
        EXPECT_TRUE(stateOf(id).enabled) << std::hex << id;
    // Never registered: the focus-following command (its key is Unmap Matrix's) and, on Linux,
    // the automatic appearance.
    EXPECT_EQ(commands().getCommandForID(remoteFollowsFocus), nullptr);
    EXPECT_EQ(commands().getCommandForID(appearanceAutomatic), nullptr);
    EXPECT_EQ(commands().getKeyMappings()->findCommandForKeyPress(ctrlShift('u')), unmapMatrix);

    sim.setCurrent(0, "First", 0);
    startReady();
    for (auto id : readyCommands)
        EXPECT_TRUE(stateOf(id).enabled) << std::hex << id;
    EXPECT_TRUE(stateOf(disconnect).enabled);
    EXPECT_FALSE(stateOf(previousPatch).enabled) << "place 0";
    EXPECT_FALSE(stateOf(undo).enabled);
    EXPECT_FALSE(stateOf(redo).enabled);
    EXPECT_FALSE(stateOf(copy).enabled) << "the general section cannot be copied";
    editor->focusOnModule({ Section::osc, 0 });
    EXPECT_TRUE(stateOf(copy).enabled);
    EXPECT_FALSE(stateOf(paste).enabled) << "nothing copied yet";

    // Saving: the patch commands wait, Disconnect and the settings do not.
    sim.dropAnswers(synth_remote_code_save, 10);
    editor->saving().save();
    ASSERT_FALSE(editor->isReady());
    for (auto id : readyCommands)
        EXPECT_FALSE(stateOf(id).enabled) << std::hex << id;
    EXPECT_TRUE(stateOf(disconnect).enabled);
    for (auto id : settingsCommands)
        EXPECT_TRUE(stateOf(id).enabled) << std::hex << id;

    // At place 199 there is no next patch, and performing it anyway does nothing.
    restart();
    sim.setCurrent(199, "Last", 0);
    startReady();
    EXPECT_FALSE(stateOf(nextPatch).enabled);
    EXPECT_TRUE(stateOf(previousPatch).enabled);
    // This goes past the manager, so the command has to refuse by itself. The 50 ms pump then
    // gives a message time to leave before the log is checked.
    EXPECT_FALSE(perform(nextPatch));
    pump(50);
    EXPECT_EQ(countSent(synth_remote_code_select_patch), 0u);

    // Ticks follow the settings, read with their folds.
    shared.settings()->setValue(MVESettingsKey::appearance, 7);
    // The settings are folded when read: an appearance of 7 ticks the light one, and a feedback
    // speed of 5 ticks the disabled state.
    shared.settings()->setValue(MVESettingsKey::feedbackSpeed, 5);
    EXPECT_TRUE(stateOf(appearanceLight).ticked);
    EXPECT_FALSE(stateOf(appearanceDark).ticked);
    EXPECT_TRUE(stateOf(disableFeedback).ticked);
    EXPECT_FALSE(stateOf(showFeedback).ticked);
    shared.settings()->setValue(MVESettingsKey::appearance, 0);
    EXPECT_TRUE(stateOf(appearanceLight).ticked) << "automatic reads light without a system scheme";
    EXPECT_TRUE(perform(appearanceDark));
    EXPECT_EQ(shared.settings()->getIntValue(MVESettingsKey::appearance), 2);
    EXPECT_TRUE(stateOf(appearanceDark).ticked);
    EXPECT_FALSE(stateOf(appearanceLight).ticked);
    EXPECT_TRUE(perform(slowDownFeedback));
    EXPECT_TRUE(stateOf(slowDownFeedback).ticked);
    // Without a stored choice the display decides the renderer, and the tick shows what draws; a
    // stored choice is the user's and holds on any display with OpenGL.
    ASSERT_TRUE(MVEOpenGLIsUsable());
    const bool driverless = MVEOpenGLKindOfDisplay() != MVEOpenGLKind::hardware;
    EXPECT_EQ(stateOf(softwareRendering).ticked, driverless);
    EXPECT_TRUE(perform(softwareRendering));
    // The command inverts what is shown, not what is stored. On a driverless display the tick is
    // already on without a stored value, so the first use stores "0"; on a hardware display it is
    // off and "1" is stored.
    EXPECT_EQ(shared.settings()->getValue(MVESettingsKey::useSoftwareRenderer), driverless ? "0" : "1");
    EXPECT_EQ(stateOf(softwareRendering).ticked, !driverless);
    shared.settings()->setValue(MVESettingsKey::useSoftwareRenderer, false);
    for (auto id : { softwareRendering, freezeFeedbackWhenInactive, remoteDisplay }) {
        EXPECT_FALSE(stateOf(id).ticked) << std::hex << id;
        EXPECT_TRUE(perform(id));
        EXPECT_TRUE(stateOf(id).ticked) << std::hex << id;
        EXPECT_TRUE(perform(id));
        EXPECT_FALSE(stateOf(id).ticked) << std::hex << id;
    }
}

TEST_F(CommandsFixture, UndoStepsOfPastesAndUtilities)
{
    startReady();
    // A module paste is one step, whatever its number of parameters.
    const auto before = editor->currentPatch();
    set(Section::osc, 1, 0, 3);
    pump(40);
    const auto withSecondOscillator = editor->currentPatch();
    editor->copyModule({ Section::osc, 0 });
    ASSERT_TRUE(editor->pasteToModule({ Section::osc, 1 }));
    // Two edits, two undo steps: the first undo takes back the whole paste, the second the type
    // set on the second oscillator.
    editor->undoHistory().undo();
    EXPECT_TRUE(sameModulesAndName(editor->currentPatch(), withSecondOscillator));
    editor->undoHistory().undo();
    EXPECT_TRUE(sameModulesAndName(editor->currentPatch(), before));
    EXPECT_FALSE(editor->undoHistory().canUndo());
    editor->undoHistory().redo();
    editor->undoHistory().redo();
    // The caller's coalescence is left as it was: the next edit is a step of its own.
    const auto pasted = editor->currentPatch();
    set(Section::general, 0, 3, static_cast<uint8_t>((pasted.modules[3] + 1) % 100));
    // The value was raised by one modulo 100, so it differs from the old one and stays within 0 to
    // 99: 41 becomes 42, 99 becomes 0. A single undo has to return to the state after the paste.
    editor->undoHistory().undo();
    EXPECT_TRUE(sameModulesAndName(editor->currentPatch(), pasted));

    // A panel run, an unmap, a panel run: three steps, although the unmap is local and
    // nothing separates it from the runs on the synthesizer's side.
    restart();
    startReady();
    editor->utilities().autofillMatrix();
    ASSERT_TRUE(simulatorMatchesEditor());
    const auto filled = editor->currentPatch();
    // The panel edit starts on the synthesizer and reaches the editor through the message loop, so
    // its arrival is awaited before the patch is remembered. It shows up in byte 3 of the modules.
    sim.panelEdit(0, 3, { 41 });
    ASSERT_TRUE(waitFor([&] { return editor->currentPatch().modules[3] == 41; }));
    const auto afterFirstRun = editor->currentPatch();
    editor->utilities().unmapMatrix();
    const auto unmapped = editor->currentPatch();
    sim.panelEdit(0, 3, { 42 });
    ASSERT_TRUE(waitFor([&] { return editor->currentPatch().modules[3] == 42; }));
    // The steps come off in reverse: the value 42, then the unmapping, then the value 41. Were the
    // two panel runs joined into one step, the first undo would not stop at the unmapped patch.
    editor->undoHistory().undo();
    EXPECT_TRUE(sameModulesAndName(editor->currentPatch(), unmapped));
    editor->undoHistory().undo();
    EXPECT_TRUE(sameModulesAndName(editor->currentPatch(), afterFirstRun));
    editor->undoHistory().undo();
    EXPECT_TRUE(sameModulesAndName(editor->currentPatch(), filled));
}

TEST_F(CommandsFixture, PatchClipboardRoundTripAndRefusals)
{
    sim.setCurrent(3, "Round", 0);
    startReady();
    set(Section::general, 0, 3, 55);
    pump(40);
    const auto original = editor->currentPatch();
    editor->utilities().copyCurrentPatch();
    const auto text = juce::SystemClipboard::getTextFromClipboard();
    // A block of 1024 bytes in Base64: 1024 / 3 rounds up to 342 groups of 4 characters, 1368 in
    // all, padding included.
    EXPECT_EQ(text.length(), 1368);

    // The reset makes the current patch differ from the copied one, so that a paste which did
    // nothing would be noticed.
    editor->utilities().resetCurrentPatch();
    ASSERT_TRUE(simulatorMatchesEditor());
    clearSent();
    // Surrounding whitespace, as other programs add it, is not part of the Base64.
    juce::SystemClipboard::copyTextToClipboard("  " + text + "\n");
    editor->utilities().pasteToCurrentPatch();
    // No waiting is needed for this check: the paste changes the editor's own patch and its bank
    // entry at once, and the synthesizer follows.
    EXPECT_TRUE(sameModulesAndName(editor->currentPatch(), original));
    EXPECT_STREQ(editor->bankMetadataForPatch(3).name, "Round");
    ASSERT_TRUE(wholePatchArrived());
    // Byte 1 of the whole patch is the clean flag; a pasted patch has not been saved, so it must
    // be 0.
    EXPECT_EQ(sim.lastWholePatch()[1], 0) << "not clean";
    ASSERT_TRUE(waitFor([&] { return sim.patchName() == "Round"; }));
    EXPECT_TRUE(simulatorMatchesEditor());
    editor->undoHistory().undo();
    EXPECT_STREQ(editor->currentPatch().name, "(empty)");
    editor->undoHistory().redo();
    pump(100);

    // Refusals change nothing: patch, history, bank entry, wire.
    std::vector<unsigned char> block(synth_patch_block_size);
    // The last three refused texts are derived from this valid block, each with one property
    // changed, so a refusal can be traced to the length, the tag in byte 0 or the version in byte
    // 1.
    synth_patch_write(original, block.data());
    auto shortBlock = block;
    shortBlock.resize(978);
    auto bankTag = block;
    bankTag[0] = 'B';
    auto newerVersion = block;
    newerVersion[1] = 2;
    const struct {
        const char* what;
        juce::String text;
    } refusals[] = {
        { "not Base64", "this is no patch" },
        { "978 bytes", base64Of(shortBlock) },
        { "a bank tag", base64Of(bankTag) },
        { "version 2", base64Of(newerVersion) },
    };
    // The altered blocks still carry the content of original, so the current patch is reset first:
    // a paste accepted by mistake would then show as a difference.
    editor->utilities().resetCurrentPatch();
    ASSERT_TRUE(simulatorMatchesEditor());
    pump(100);
    const auto current = editor->currentPatch();
    const auto entry = editor->bankMetadataForPatch(3);
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        clearSent();
        juce::SystemClipboard::copyTextToClipboard(refusal.text);
        editor->utilities().pasteToCurrentPatch();
        pump(50);
        EXPECT_TRUE(sameModulesAndName(editor->currentPatch(), current));
        EXPECT_EQ(std::memcmp(&entry, &editor->bankMetadataForPatch(3), sizeof entry), 0);
        // Nothing but the feedback requests, which go on regardless.
        EXPECT_EQ(countSent([](const Sent& m) { return m.payload.empty() || m.payload[0] != synth_remote_code_snapshot; }), 0u);
    }
    // Had a refused paste added a step, this undo would take back that step and the patch would
    // stay reset instead of returning to original.
    editor->undoHistory().undo(); // the reset, not a paste
    EXPECT_TRUE(sameModulesAndName(editor->currentPatch(), original));
}

TEST_F(CommandsFixture, ModulePasteRetargetsMappingsAndKeepsToItsSection)
{
    startReady();
    editor->utilities().resetCurrentPatch(); // one oscillator with mappings into it
    pump(40);
    // This is a reference, so later edits through the editor are visible in it; the trial changes
    // below work on copies.
    const auto& patch = editor->currentPatch();
    const auto mappingBytes = [](const synth_patch_t& p, uint8_t m) {
        const unsigned char* bytes = synth_patch_slot(p.modules, Section::mappings, m);
        return std::vector<uint8_t>(bytes, bytes + synth_patch_mapping_param_count);
    };
    // A mapping into the first oscillator, and an oscillator type whose arrival moves it.
    const uint8_t mapping = synth_metapatch_first_unassigned_mapping_slot(patch.modules);
    std::vector<uint8_t> mappingToOscillator;
    // Type 0 is the empty slot, so it can double as the mark for nothing found yet; both loops
    // stop as soon as it becomes nonzero.
    uint8_t type = 0;
    const auto* sine = synth_patch_slot_module(patch.modules, { Section::osc, 0 });
    ASSERT_NE(sine, nullptr);
    // Parameter 0 is the module type itself, so the search starts at 1. For each parameter a
    // mapping is built and placed in a copy of the patch, and then the oscillator types are tried
    // until one changes the mapping's bytes. This way no fixed type or parameter has to be written
    // into the test.
    for (uint8_t p = 1; p < sine->param_count && type == 0; ++p) {
        unsigned char bytes[synth_patch_mapping_param_count];
        if (!synth_patch_operation_build_mapping(patch.modules, synth_patch_source_macro1, { Section::osc, 0, p }, 127,
                                                 synth_patch_source_none, 64, bytes))
            continue;
        synth_patch_t mapped = patch;
        std::memcpy(synth_patch_slot(mapped.modules, Section::mappings, mapping), bytes, sizeof bytes);
        for (uint8_t t = 1; t < synth_metapatch.sections[Section::osc].module_count && type == 0; ++t) {
            synth_patch_t changed = mapped;
            auto change = synth_patch_transaction_set_param({ Section::osc, 0, 0 }, t);
            synth_patch_update_t ignored;
            synth_patch_transaction_process(changed.modules, &change, 1, ignored);
            if (mappingBytes(changed, mapping) != mappingBytes(mapped, mapping)) {
                type = t;
                mappingToOscillator.assign(bytes, bytes + sizeof bytes);
            }
        }
    }
    ASSERT_NE(type, 0);
    for (uint8_t i = 0; i < mappingToOscillator.size(); ++i)
        set(Section::mappings, mapping, i, mappingToOscillator[i]);
    ASSERT_EQ(mappingBytes(patch, mapping), mappingToOscillator);

    set(Section::osc, 1, 0, type);
    pump(40);
    // The module to copy sits in the second oscillator with the type found above, so pasting it
    // onto the first one changes the type there and triggers the re-targeting.
    editor->copyModule({ Section::osc, 1 });
    const auto copied = editor->currentPatch();
    // Onto a modulator: not possible.
    EXPECT_FALSE(editor->canPasteToModule({ Section::mod, 0 }));
    // Both the query and the paste itself have to refuse, as a caller might not ask first.
    EXPECT_FALSE(editor->pasteToModule({ Section::mod, 0 }));
    EXPECT_TRUE(sameModulesAndName(editor->currentPatch(), copied));

    // Onto the first oscillator: its type and values, and the mapping re-targeted as the type
    // change of the patch model does it.
    synth_patch_t expected = copied;
    const unsigned char* source = synth_patch_slot(copied.modules, Section::osc, 1);
    const size_t count = synth_metapatch.sections[Section::osc].modules[type].param_count;
    // The type is parameter 0 and goes first: the remaining values are then applied to the new
    // type, and the type change adjusts the mapping in expected.
    for (uint8_t i = 0; i < count; ++i) {
        auto t = synth_patch_transaction_set_param({ Section::osc, 0, i }, source[i]);
        synth_patch_update_t ignored;
        synth_patch_transaction_process(expected.modules, &t, 1, ignored);
    }
    clearSent();
    ASSERT_TRUE(editor->pasteToModule({ Section::osc, 0 }));
    EXPECT_TRUE(sameModulesAndName(editor->currentPatch(), expected));
    // The equality above would also hold if neither side touched the mapping; this makes sure it
    // was really moved.
    EXPECT_NE(mappingBytes(editor->currentPatch(), mapping), mappingBytes(copied, mapping));
    EXPECT_TRUE(simulatorMatchesEditor());

    // Not ready: nothing to paste into.
    editor->link().disconnect();
    EXPECT_FALSE(editor->canPasteToModule({ Section::osc, 0 }));
    EXPECT_FALSE(editor->pasteToModule({ Section::osc, 0 }));
}

TEST_F(CommandsFixture, UtilitiesChangeTheSynthesizerAndUndoInOneStep)
{
    const struct {
        const char* what;
        std::function<void()> prepare;
        void (MVEEditorUtilities::*utility)();
    } cases[] = {
        { "reset", {}, &MVEEditorUtilities::resetCurrentPatch },
        { "randomize", {}, &MVEEditorUtilities::randomizeCurrentPatch },
        { "autofill", [this] { editor->utilities().resetCurrentPatch(); }, &MVEEditorUtilities::autofillMatrix },
        { "unmap", [this] { editor->utilities().autofillMatrix(); }, &MVEEditorUtilities::unmapMatrix },
        { "compact",
          [this] {
              // Holes: the first effect and the first modulator emptied.
              editor->utilities().randomizeCurrentPatch();
              set(Section::fx, 0, 0, 0);
              set(Section::mod, 0, 0, 0);
              // A random patch may hold nothing after them: an effect follows the first hole.
              if (synth_patch_slot(editor->currentPatch().modules, Section::fx, 1)[0] == 0)
                  set(Section::fx, 1, 0, 1);
          },
          &MVEEditorUtilities::compactCurrentPatch },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new session, so the undo history and the patch of the one before cannot
        // help it to pass.
        restart();
        startReady();
        if (c.prepare)
            c.prepare();
        pump(40);
        // The synthesizer has to hold the prepared patch first, so that the match after the
        // utility shows the utility's own changes arriving.
        ASSERT_TRUE(simulatorMatchesEditor());
        const auto before = editor->currentPatch();
        (editor->utilities().*c.utility)();
        EXPECT_FALSE(sameModulesAndName(editor->currentPatch(), before)) << "the utility changed something";
        EXPECT_TRUE(simulatorMatchesEditor());
        // A single undo must bring back everything, however many parameters changed, and the
        // restored patch must reach the synthesizer as well.
        editor->undoHistory().undo();
        EXPECT_TRUE(sameModulesAndName(editor->currentPatch(), before));
        EXPECT_TRUE(simulatorMatchesEditor());
    }
}
