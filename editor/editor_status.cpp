// The editor's bank list, status bar and meters: the bank list's questions, the help line, the
// patch load and the levels of the performance inputs.
#include "editor/editor_component.h"

#include "link/core/snapshot.h"

// Bank list ----------------------------------------------------------------------------------

void MVEEditorComponent::repaintBankList()
{
    bankList.update();
    updateModifiedMark();
}

// Help line ----------------------------------------------------------------------------------

void MVEEditorComponent::showHelp(const juce::String& title, const juce::String& text)
{
    statusBar.showHelp(title, text);
}

void MVEEditorComponent::hideHelp()
{
    statusBar.hideHelp();
}

// Load and meters ----------------------------------------------------------------------------

void MVEEditorComponent::updateCPULoad()
{
    statusBar.showLoad(editingWork.load(), liveFeedback.snapshot().load);
}
