// The editor's bank list, status bar and meters: the bank list's questions, the help line, the
// patch load and the levels of the performance inputs.
#include "editor/editor_parts.h"

#include "link/core/snapshot.h"

// Bank list ----------------------------------------------------------------------------------

void MVEEditorComponent::repaintBankList()
{
    parts->bankList.update();
    updateModifiedMark();
}

// Help line ----------------------------------------------------------------------------------

void MVEEditorComponent::showHelp(const juce::String& title, const juce::String& text)
{
    parts->statusBar.showHelp(title, text);
}

void MVEEditorComponent::hideHelp()
{
    parts->statusBar.hideHelp();
}

// Load and meters ----------------------------------------------------------------------------

void MVEEditorComponent::updateCPULoad()
{
    parts->statusBar.showLoad(parts->editingWork.load(), parts->liveFeedback.snapshot().load);
}
