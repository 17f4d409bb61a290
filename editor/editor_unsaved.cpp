// The edited patch's unsaved changes: the modified mark shown in the window title and the bank
// list, and the modified patches left behind, kept so that switching away loses no edit.
#include "editor/editor_component.h"

#include "views/patchname.h"

juce::String MVEEditorComponent::windowTitle(const juce::String& programName) const
{
    if (!linkOpen || !bankReceived)
        return programName;
    auto title = programName + " - " + MVEPatchNameToString(bankEntries[static_cast<size_t>(patchNumber)].name);
    if (modified)
        title << " (modified)";
    // The offline synthesizer's patches are not the hardware's: the title says so.
    if (isOfflineLink())
        title << " (Offline)";
    return title;
}

void MVEEditorComponent::updateModifiedMark()
{
    const auto title = windowTitle({});
    if (title == shownTitle)
        return;
    shownTitle = title;
    bankList.repaint();
    if (onTitleChange)
        onTitleChange();
}

void MVEEditorComponent::keepLeftPatch()
{
    // Edits not yet announced count as well: they are in the patch already.
    if (modified || !pendingUpdate.empty())
        leftBehind->keep(patch, static_cast<uint8_t>(patchNumber), juce::Time::currentTimeMillis());
}

bool MVEEditorComponent::recoverLeftPatch(uint32_t serial)
{
    const auto* entry = leftBehind->find(serial);
    if (entry == nullptr || !beginLocalChange("Recover patch"))
        return false;
    // Loaded as an edit, not saved: the patch, its name and colour go to the synthesizer, and the
    // place stays modified until the user saves.
    patch = entry->patch;
    patchDidChangeWhole();
    return true;
}
