// The editor's answers to the user's actions: timed messages in the status bar's help line and
// the notice of the offline link.
#include "editor/editor_parts.h"


namespace {

const char* const offlineNotice = "Offline: the bank is kept on this computer";

} // namespace

void MVEEditorComponent::showMessage(const juce::String& text)
{
    parts->statusBar.showMessage(text);
}

juce::String MVEEditorComponent::linkNotice() const
{
    return linkOpen && parts->linkWork.isOfflineLink() ? juce::String(offlineNotice) : juce::String();
}
