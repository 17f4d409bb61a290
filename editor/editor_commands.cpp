// The editor's commands: one table gives each command its texts, its default key, when it is
// enabled and ticked, and what it does. The command manager lists, describes and performs them
// from this table alone.
#include "editor/editor_commands.h"

#include "editor/editor_component.h"
#include "editor/editor_bank_transfers.h"
#include "editor/editor_editing.h"
#include "editor/editor_files.h"
#include "editor/editor_leaving.h"
#include "editor/editor_library_host.h"
#include "editor/editor_saving.h"
#include "editor/editor_undo.h"
#include "editor/editor_utilities.h"
#include "editor/editor_variations.h"
#include "editor/editor_view_settings.h"

#include "editor/command_ids.h"
#include "editor/platform.h"

namespace {

using Editor = MVEEditorComponent;
using Rule = bool (*)(Editor&);

// Default keys: a character, or an arrow, always with Ctrl (the command modifier).
enum class Key : uint8_t { none, character, up, down };

// One row of the table. The rules are plain function pointers, so a row can hold a function, a
// template instance or a lambda without captures, and the whole table stays constexpr. Rows are
// filled by position: moving a field here shifts the meaning of the values in each row.
struct Command {
    // Must be unique in the table: findCommand takes the first row with the id, so a second one
    // would never be reached.
    juce::CommandID id;
    // The text in the menu. getCommandInfo puts another in its place for software rendering, Undo
    // and Redo.
    const char* shortName;
    const char* description;
    const char* category;
    Key key;
    char character; // with Key::character
    // Adds Shift to the command modifier, for arrows as well as characters; without effect when
    // the key is none.
    bool shift;
    // Never null: it is called without a test, once to describe the command and once more before
    // performing it. It is asked often, so it should only look at the editor and change nothing.
    Rule enabled;
    Rule ticked;  // null for commands that are never ticked
    Rule perform; // false when nothing was done
    bool listed;  // false: described and performed, but never registered
};

// The class a member function belongs to.
template <typename> struct MemberOf;
// Takes the class out of the type of a member pointer. The primary template has no body, so
// anything that matches neither specialization, such as a pointer to a data member, does not
// compile.
template <typename Result, typename Class, typename... Arguments>
struct MemberOf<Result (Class::*)(Arguments...)> {
    using type = Class;
};
// const is part of a member pointer's type, so const members match only this specialization.
// Without it a const getter could not stand in the table.
template <typename Result, typename Class, typename... Arguments>
struct MemberOf<Result (Class::*)(Arguments...) const> {
    using type = Class;
};

// The editor, or the part of it that a command's member belongs to.
template <typename Part> Part& partOf(Editor& editor);
// One specialization for each class whose members the table names. The template above is only
// declared, so a row that names a member of a further class needs a line here before the program
// builds.
template <> MVEEditorFiles& partOf<MVEEditorFiles>(Editor& editor) { return editor.files(); }
template <> MVEEditorBankTransfers& partOf<MVEEditorBankTransfers>(Editor& editor) { return editor.transfers(); }
template <> MVEEditorLibraryHost& partOf<MVEEditorLibraryHost>(Editor& editor) { return editor.libraryHost(); }
template <> MVEEditorViewSettings& partOf<MVEEditorViewSettings>(Editor& editor) { return editor.viewSettings(); }
template <> MVEEditorSaving& partOf<MVEEditorSaving>(Editor& editor) { return editor.saving(); }
template <> MVEEditorUndo& partOf<MVEEditorUndo>(Editor& editor) { return editor.undoHistory(); }
template <> MVEEditorEditing& partOf<MVEEditorEditing>(Editor& editor) { return editor.editing(); }
template <> MVEEditorVariations& partOf<MVEEditorVariations>(Editor& editor) { return editor.variations(); }
template <> MVEEditorUtilities& partOf<MVEEditorUtilities>(Editor& editor) { return editor.utilities(); }
template <> MVEEditorLeaving& partOf<MVEEditorLeaving>(Editor& editor) { return editor.leaving(); }

// Finds the object to call from the member pointer alone: &MVEEditorUndo::undo has the type void
// (MVEEditorUndo::*)() or similar, MemberOf gives MVEEditorUndo, and partOf returns
// editor.undoHistory(). A member that a part merely inherits yields the base class instead, for
// which there is no partOf.
template <auto member>
auto& ownerOf(Editor& editor)
{
    return partOf<typename MemberOf<decltype(member)>::type>(editor);
}

// Calls a member that takes no arguments; the command counts as performed.
template <auto member>
bool run(Editor& editor)
{
    (ownerOf<member>(editor).*member)();
    // Whatever the member returns is dropped. A command that has to report that nothing was done
    // needs its own lambda, as Paste has.
    return true;
}

// A setting that is on or off: ticked while on, and turned over when performed.
template <auto get, auto set>
bool isOn(Editor& editor)
{
    // Only `get` is asked; the row hands the same pair to turnOver, so the tick and the action
    // speak of one setting.
    return (ownerOf<get>(editor).*get)();
}
// Reads the setting at the moment of the call and sets the opposite, so it keeps no state of its
// own and follows changes made elsewhere, for example in another menu.
template <auto get, auto set>
bool turnOver(Editor& editor)
{
    // The owner comes from `get` and serves `set` too: both must be members of the same class, or
    // the call below does not compile.
    auto& owner = ownerOf<get>(editor);
    (owner.*set)(!(owner.*get)());
    return true;
}

// A setting of several values, one command each: ticked on its value, which it chooses.
template <auto get, auto set, auto value>
bool isChosen(Editor& editor)
{
    // Commands that share a getter and differ in `value` act like radio buttons: with the speed at
    // MVEFeedbackSpeedSlow, "Slow down feedback" is ticked and the other two feedback speeds are
    // not.
    return (ownerOf<get>(editor).*get)() == value;
}
// Does not look at the present value: choosing the command that is already ticked calls the setter
// again with the same value. No untick is needed for the others, as each compares with the setting
// when it is described.
template <auto get, auto set, auto value>
bool choose(Editor& editor)
{
    (ownerOf<set>(editor).*set)(value);
    return true;
}

// For commands that need neither a link nor a patch, such as the view settings and the library;
// they stay enabled during a bank transfer too.
bool always(Editor&) { return true; }
// The link is open, bank and patch have arrived, and no save or bank transfer is under way: see
// isReady(). Commands that change or send the patch rely on this.
bool ready(Editor& e) { return e.isReady(); }
// Commands that open a chooser, switch patches or start a bank transfer wait for an open chooser.
bool idle(Editor& e) { return e.isIdle(); }

// The category names, which the command manager uses to group commands. Rows belong together only
// if the text is the same, hence one constant for each.
constexpr const char* file = "File";
constexpr const char* edit = "Edit";
constexpr const char* view = "View";
constexpr const char* appearance = "Appearance";

// Short forms for the key column. `ctrl` stands for a character key with the command modifier, so
// the next column must hold that character; with `none` it is 0 and is not read.
constexpr Key none = Key::none;
constexpr Key ctrl = Key::character;

// In the order the command manager lists them.
constexpr Command commandTable[] = {
    { MVECommandID::disconnect, "Disconnect", "Disconnect from the Morvane", file, ctrl, '.', false,
      [](Editor& e) { return e.isConnected(); }, nullptr,
      run<&MVEEditorLeaving::disconnectByUser>,
      true },
    { MVECommandID::copy, "Copy", "Copy the selected module", edit, ctrl, 'c', false,
      [](Editor& e) { return e.canCopyModule(e.editing().focus()); }, nullptr,
      [](Editor& e) {
          // The focus is asked for again here, not remembered from the enabled rule. perform()
          // calls both in succession, so they see the same module.
          e.copyModule(e.editing().focus());
          return true;
      },
      true },
    { MVECommandID::paste, "Paste", "Paste the contents of module clipboard into the selected module", edit, ctrl, 'v',
      false, [](Editor& e) { return e.canPasteToModule(e.editing().focus()); }, nullptr,
      [](Editor& e) { return e.pasteToModule(e.editing().focus()); }, true },
    { MVECommandID::copyPatch, "Copy Patch", "Copy the currently edited patch to the clipboard", edit, ctrl, 'c', true,
      ready, nullptr, run<&MVEEditorUtilities::copyCurrentPatch>, true },
    { MVECommandID::pastePatch, "Paste Patch",
      "Paste the contents of clipboard as a patch and replace the currently edited patch", edit, ctrl, 'v', true, ready,
      nullptr, run<&MVEEditorUtilities::pasteToCurrentPatch>, true },
    { MVECommandID::renamePatch, "Rename patch", "Change the name of the current patch", file, ctrl, 'r', false, ready,
      nullptr, run<&MVEEditorFiles::renameCurrentPatch>, true },
    { MVECommandID::savePatch, "Save Patch", "Save the currently edited patch to the Morvane", file, ctrl, 's', false,
      ready, nullptr, run<&MVEEditorSaving::save>, true },
    { MVECommandID::importBank, "Import Bank...", "Import a bank from a file and load it into the Morvane", file, ctrl,
      'i', true, idle, nullptr, run<&MVEEditorFiles::importBank>, true },
    { MVECommandID::exportBank, "Export Bank...", "Export the bank of the Morvane to a file", file, ctrl, 'e', true,
      idle, nullptr, run<&MVEEditorBankTransfers::exportBank>, true },
    { MVECommandID::resetBank, "Reset Bank", "Reset the entire bank of the Morvane", file, none, 0, false, idle,
      nullptr, run<&MVEEditorBankTransfers::resetBank>, true },
    { MVECommandID::importPatch, "Import Patch...",
      "Import a patch from a file and load it into the Morvane, replacing the current patch", file, ctrl, 'o', false,
      idle, nullptr, run<&MVEEditorFiles::importToCurrentPatch>, true },
    { MVECommandID::exportPatch, "Export Patch...", "Export the currently edited patch to a file", file, ctrl, 's',
      true, idle, nullptr, run<&MVEEditorFiles::exportCurrentPatch>, true },
    { MVECommandID::softwareRendering, "Software rendering", "Use software rendering (slower, but always supported)",
      view, none, 0, false, always, isOn<&MVEEditorViewSettings::usesSoftwareRenderer, &MVEEditorViewSettings::setUsesSoftwareRenderer>,
      turnOver<&MVEEditorViewSettings::usesSoftwareRenderer, &MVEEditorViewSettings::setUsesSoftwareRenderer>,
      true },
    { MVECommandID::freezeFeedbackWhenInactive, "Freeze feedback when inactive",
      "Lightens the load when the editor is not in use", view, none, 0, false, always,
      isOn<&MVEEditorViewSettings::feedbackFreezesWhenInactive, &MVEEditorViewSettings::setFeedbackFreezesWhenInactive>,
      turnOver<&MVEEditorViewSettings::feedbackFreezesWhenInactive, &MVEEditorViewSettings::setFeedbackFreezesWhenInactive>,
      true },
    { MVECommandID::showFeedback, "Show real-time feedback", "Show real-time feedback from the Morvane", view, none, 0,
      false, always, isChosen<&MVEEditorViewSettings::feedbackSpeed, &MVEEditorViewSettings::setFeedbackSpeed, MVEFeedbackSpeedNormal>,
      choose<&MVEEditorViewSettings::feedbackSpeed, &MVEEditorViewSettings::setFeedbackSpeed, MVEFeedbackSpeedNormal>,
      true },
    { MVECommandID::slowDownFeedback, "Slow down feedback", "Slow down real-time feedback from the Morvane", view, none,
      0, false, always, isChosen<&MVEEditorViewSettings::feedbackSpeed, &MVEEditorViewSettings::setFeedbackSpeed, MVEFeedbackSpeedSlow>,
      choose<&MVEEditorViewSettings::feedbackSpeed, &MVEEditorViewSettings::setFeedbackSpeed, MVEFeedbackSpeedSlow>,
      true },
    { MVECommandID::disableFeedback, "Disable feedback", "Disable real-time feedback from the Morvane", view, none, 0,
      false, always, isChosen<&MVEEditorViewSettings::feedbackSpeed, &MVEEditorViewSettings::setFeedbackSpeed, MVEFeedbackSpeedDisabled>,
      choose<&MVEEditorViewSettings::feedbackSpeed, &MVEEditorViewSettings::setFeedbackSpeed, MVEFeedbackSpeedDisabled>,
      true },
    // Listed only where the system has a colour scheme to follow (see listed()).
    { MVECommandID::appearanceAutomatic, "Automatic", "Change the appearance depending on operating system settings",
      appearance, none, 0, false, always, isChosen<&MVEEditorViewSettings::appearance, &MVEEditorViewSettings::setAppearance, MVEAppearanceAutomatic>,
      choose<&MVEEditorViewSettings::appearance, &MVEEditorViewSettings::setAppearance, MVEAppearanceAutomatic>,
      true },
    { MVECommandID::appearanceLight, "Light", "Use a dark-on-white appearance", appearance, none, 0, false, always,
      [](Editor& e) {
          // Automatic looks light where the system has no colour scheme.
          return e.viewSettings().appearance() == MVEAppearanceLight
              || (e.viewSettings().appearance() == MVEAppearanceAutomatic && !MVESupportsSystemColourSchemeMode());
      },
      choose<&MVEEditorViewSettings::appearance, &MVEEditorViewSettings::setAppearance, MVEAppearanceLight>,
      true },
    { MVECommandID::appearanceDark, "Dark", "Use a white-on-dark appearance", appearance, none, 0, false, always,
      isChosen<&MVEEditorViewSettings::appearance, &MVEEditorViewSettings::setAppearance, MVEAppearanceDark>,
      choose<&MVEEditorViewSettings::appearance, &MVEEditorViewSettings::setAppearance, MVEAppearanceDark>,
      true },
    { MVECommandID::nextPatch, "Next patch", "Select the next patch in the bank", view, Key::down, 0, false,
      [](Editor& e) { return e.isIdle() && e.bankCurrentPatchNumber() + 1 < Editor::bankSize; }, nullptr,
      [](Editor& e) {
          // Stays inside the bank because perform() asks the enabled rule first: at the last
          // place, bankSize - 1, the rule compares bankSize < bankSize and the command is refused.
          e.bankSelectPatch(e.bankCurrentPatchNumber() + 1);
          return true;
      },
      true },
    { MVECommandID::previousPatch, "Previous patch", "Select the previous patch in the bank", view, Key::up, 0, false,
      [](Editor& e) { return e.isIdle() && e.bankCurrentPatchNumber() > 0; }, nullptr,
      [](Editor& e) {
          // The enabled rule asks for a number above 0, so from place 1 this selects 0, and at 0
          // it is not reached and never asks for -1.
          e.bankSelectPatch(e.bankCurrentPatchNumber() - 1);
          return true;
      },
      true },
    { MVECommandID::undo, "Undo", "Undo the last change", edit, ctrl, 'z', false,
      [](Editor& e) { return e.isReady() && e.undoHistory().canUndo(); }, nullptr, run<&MVEEditorUndo::undo>, true },
    { MVECommandID::redo, "Redo", "Redo the last undo", edit, ctrl, 'z', true,
      [](Editor& e) { return e.isReady() && e.undoHistory().canRedo(); }, nullptr, run<&MVEEditorUndo::redo>, true },
    { MVECommandID::resetPatch, "Reset Patch", "Reset the patch to its initial state", edit, ctrl, 'r', true, ready,
      nullptr, run<&MVEEditorUtilities::resetCurrentPatch>, true },
    { MVECommandID::randomizePatch, "Randomize Patch", "Reset the patch to a random state", edit, ctrl, 'n', true, ready,
      nullptr, run<&MVEEditorUtilities::randomizeCurrentPatch>, true },
    { MVECommandID::compactifyPatch, "Compactify Patch", "Remove all holes in the effects, modulators, and mappings",
      edit, ctrl, 'y', true, ready, nullptr, run<&MVEEditorUtilities::compactCurrentPatch>, true },
    { MVECommandID::autofillMatrix, "Autofill Matrix", "Try to add missing matrix mappings", edit, ctrl, 'l', true,
      ready, nullptr, run<&MVEEditorUtilities::autofillMatrix>, true },
    { MVECommandID::unmapMatrix, "Unmap Matrix", "Remove all matrix mappings", edit, ctrl, 'u', true, ready, nullptr,
      run<&MVEEditorUtilities::unmapMatrix>, true },
    { MVECommandID::variations, "Variations...", "Breed, audition and morph variations of the patch", edit, ctrl,
      'h', true, ready, nullptr, run<&MVEEditorVariations::show>, true },
    { MVECommandID::remoteDisplay, "Remote display", "Show the display of the Morvane", view, ctrl, 'm', true, ready,
      isOn<&MVEEditorViewSettings::showsRemoteDisplay, &MVEEditorViewSettings::setShowsRemoteDisplay>,
      turnOver<&MVEEditorViewSettings::showsRemoteDisplay, &MVEEditorViewSettings::setShowsRemoteDisplay>,
      true },
    { MVECommandID::showLibrary, "Library", "Show the patch library in place of the bank list", view, ctrl, 'l', false,
      always, [](Editor& e) { return e.libraryHost().showsLibrary(); }, run<&MVEEditorLibraryHost::toggleLibrary>, true },
    { MVECommandID::findInLibrary, "Find in Library", "Search the patch library", view, ctrl, 'f', false, always,
      nullptr, run<&MVEEditorLibraryHost::findInLibrary>, true },
    { MVECommandID::addFolderToLibrary, "Add folder to library...",
      "Add every patch and bank file below a folder to the patch library", file, none, 0, false,
      [](Editor& e) { return e.libraryHost().canAddFolderToLibrary(); }, nullptr,
      run<&MVEEditorLibraryHost::addFolderToLibrary>, true },
    { MVECommandID::compareBankWithLibrary, "Compare with the Morvane",
      "List the places whose patches differ from the last bank export", file, none, 0, false,
      [](Editor& e) { return e.isIdle() && e.libraryHost().libraryForReading() != nullptr; }, nullptr,
      run<&MVEEditorLibraryHost::compareBankWithBackup>, true },
    // Not registered: its key would be Unmap Matrix's.
    { MVECommandID::remoteFollowsFocus, "Morvane follows focus",
      "Whether the Morvane follows the focused module (when it is viewing modules)", view, ctrl, 'u', true, ready,
      isOn<&MVEEditorEditing::remoteFollowsFocus, &MVEEditorEditing::setRemoteFollowsFocus>,
      turnOver<&MVEEditorEditing::remoteFollowsFocus, &MVEEditorEditing::setRemoteFollowsFocus>,
      false },
};

// Looks through all rows, also those that are not listed, so that a command which was never
// registered can still be described and performed by its id. The pointer leads into the constant
// table and stays valid.
const Command* findCommand(juce::CommandID id)
{
    for (const auto& command : commandTable)
        if (command.id == id)
            return &command;
    // An unknown id is no error: both callers test for null and then do nothing.
    return nullptr;
}

// Decides only whether getAllCommands names the command. It has no say in whether the command can
// be performed.
bool listed(const Command& command)
{
    // Whether the system has a colour scheme is known only when the program runs, so the constant
    // table cannot hold it; for this one id the answer overrides the row's own field.
    if (command.id == MVECommandID::appearanceAutomatic)
        return MVESupportsSystemColourSchemeMode();
    return command.listed;
}

// Turns the key columns into a key press: 'c' without shift becomes Ctrl+C, 'c' with shift
// Ctrl+Shift+C, and Key::down the down arrow with Ctrl.
juce::KeyPress defaultKey(const Command& command)
{
    // commandModifier is Ctrl on Windows and Linux and the Command key on macOS, so the rows need
    // no variant for each platform.
    const auto modifiers = juce::ModifierKeys::commandModifier | (command.shift ? juce::ModifierKeys::shiftModifier : 0);
    switch (command.key) {
    case Key::character:
        return juce::KeyPress(command.character, modifiers, 0);
    case Key::up:
        return juce::KeyPress(juce::KeyPress::upKey, modifiers, 0);
    case Key::down:
        return juce::KeyPress(juce::KeyPress::downKey, modifiers, 0);
    case Key::none:
        break;
    }
    // A default KeyPress is not a valid key. getCommandInfo tests for Key::none beforehand, so
    // this one is not added to a command.
    return {};
}

} // namespace

juce::ApplicationCommandTarget* MVEEditorCommands::getNextCommandTarget()
{
    // Ends the chain of targets: a command that this object does not handle is passed to nobody
    // else from here.
    return nullptr;
}

// Called when the editor registers its commands; the order of the table becomes the order of the
// list. A row left out here also gets no default key, because the keys are taken over at
// registration.
void MVEEditorCommands::getAllCommands(juce::Array<juce::CommandID>& commands)
{
    for (const auto& command : commandTable)
        if (listed(command))
            commands.add(command.id);
}

// Called at registration and again whenever a menu or button wants the present state, so texts,
// enabling and ticks are worked out afresh each time and nothing is cached.
void MVEEditorCommands::getCommandInfo(juce::CommandID commandID, juce::ApplicationCommandInfo& result)
{
    const auto* command = findCommand(commandID);
    if (command == nullptr)
        return;
    // Has to come first: it sets the names and overwrites the flags with 0. The special texts and
    // the calls to setActive and setTicked below would be lost if they ran before it.
    result.setInfo(command->shortName, command->description, command->category, 0);
    // The renderer's line says why when the display has no graphics driver.
    if (commandID == MVECommandID::softwareRendering)
        result.shortName = MVESoftwareRenderingMenuText(MVEOpenGLKindIfKnown());
    // Undo and Redo name the step they take back or do again.
    if (commandID == MVECommandID::undo || commandID == MVECommandID::redo)
        result.shortName = editor.undoHistory().commandText(commandID == MVECommandID::redo);
    // The key code and modifiers are passed on separately because addDefaultKeypress takes them so
    // and builds its own key press.
    if (command->key != Key::none)
        result.addDefaultKeypress(defaultKey(*command).getKeyCode(), defaultKey(*command).getModifiers());
    result.setActive(command->enabled(editor));
    // The test for null comes before the call, since commands that are never ticked have no rule.
    result.setTicked(command->ticked != nullptr && command->ticked(editor));
}

bool MVEEditorCommands::perform(const InvocationInfo& info)
{
    const auto* command = findCommand(info.commandID);
    // Refusing here protects the performing functions, which do not check again themselves: Next
    // patch, for example, would otherwise step past the end of the bank.
    if (command == nullptr || !command->enabled(editor))
        return false;
    // The row's own answer: true from the templates, but Paste hands on what pasteToModule says.
    return command->perform(editor);
}
