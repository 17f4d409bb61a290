// The editor's answers to the user's actions: timed messages in the status bar's help line, the
// names of the undo steps in the Edit menu, and the notice of the offline link.
#include "editor/editor_component.h"

#include "patch/step_label.h"

namespace {

const char* const offlineNotice = "Offline: the bank is kept on this computer";

} // namespace

void MVEEditorComponent::showMessage(const juce::String& text)
{
    statusBar.showMessage(text);
}

juce::String MVEEditorComponent::undoCommandText(bool redo) const
{
    char text[8 + synth_undo_history<synth_patch_t, undoPlaces>::label_size];
    synth_undo_command_text(redo, redo ? history->redo_label() : history->undo_label(), text, sizeof text);
    return juce::String::fromUTF8(text);
}

juce::String MVEEditorComponent::linkNotice() const
{
    return linkOpen && isOfflineLink() ? juce::String(offlineNotice) : juce::String();
}
