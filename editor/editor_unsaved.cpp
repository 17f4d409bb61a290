// The edited patch's unsaved changes: the modified mark shown in the window title and the bank
// list, and the modified patches left behind, kept as drafts in the library (and in memory) so
// that switching away loses no edit (editor_drafts.h).
#include "editor/editor_drafts.h"
#include "editor/editor_parts.h"

#include "views/patchname.h"

#include <algorithm>
#include <cstring>

juce::String MVEEditorComponent::windowTitle(const juce::String& programName) const
{
    if (!linkOpen || !bankReceived)
        return programName;
    auto title = programName + " - " + MVEPatchNameToString(bankEntries[static_cast<size_t>(patchNumber)].name);
    if (modified)
        title << " (modified)";
    // The offline synthesizer's patches are not the hardware's: the title says so.
    if (parts->linkWork.isOfflineLink())
        title << " (Offline)";
    return title;
}

void MVEEditorComponent::updateModifiedMark()
{
    const auto title = windowTitle({});
    if (title == shownTitle)
        return;
    shownTitle = title;
    parts->bankList.repaint();
    if (onTitleChange)
        onTitleChange();
}

void MVEEditorDrafts::keepEditedPatch()
{
    // Edits not yet announced count as well: they are in the patch already.
    if (!editor.modified && !editor.parts->editingWork.hasPending())
        return;
    // Kept in memory too: a library that cannot be opened or refuses the write loses nothing.
    editor.leftBehind->keep(editor.patch, static_cast<uint8_t>(editor.patchNumber), juce::Time::currentTimeMillis());
    editor.parts->patchLibrary->addDraft(editor.patch, editor.patchNumber);
}

std::vector<MVEEditorDrafts::Draft> MVEEditorDrafts::recoverable()
{
    // The library's drafts (even ids), and those kept in memory that it does not hold (odd ids):
    // a draft still on its way to the library, or refused by it, is listed all the same.
    std::vector<Draft> drafts;
    std::vector<morvane_library::draft_t> kept;
    if (auto* library = editor.parts->patchLibrary->reader(); library != nullptr && library->drafts(listed, kept))
        for (const auto& draft : kept)
            drafts.push_back({ draft.id * 2, draft.patch, draft.place, draft.time_ms });
    const size_t inLibrary = drafts.size();
    auto sameDraft = [](const Draft& a, const synth_left_patch_t& b) {
        return a.place == b.place && std::memcmp(a.patch.modules, b.patch.modules, sizeof a.patch.modules) == 0
            && std::strncmp(a.patch.name, b.patch.name, sizeof a.patch.name) == 0;
    };
    for (size_t i = 0; const auto* entry = editor.leftBehind->at(i); ++i)
        if (std::none_of(drafts.begin(), drafts.begin() + static_cast<std::ptrdiff_t>(inLibrary),
                         [&](const Draft& d) { return sameDraft(d, *entry); }))
            drafts.push_back({ int64_t(entry->serial) * 2 + 1, entry->patch, entry->place, entry->time_ms });
    std::stable_sort(drafts.begin(), drafts.end(), [](const Draft& a, const Draft& b) { return a.time_ms > b.time_ms; });
    if (drafts.size() > listed)
        drafts.resize(listed);
    return drafts;
}

bool MVEEditorDrafts::recover(int64_t id)
{
    const auto drafts = recoverable();
    const auto found = std::find_if(drafts.begin(), drafts.end(), [id](const Draft& d) { return d.id == id; });
    if (found == drafts.end() || !editor.editing().beginLocalChange("Recover patch"))
        return false;
    // Loaded as an edit, not saved: the patch, its name and colour go to the synthesizer, and the
    // place stays modified until the user saves.
    editor.patch = found->patch;
    editor.editing().patchDidChangeWhole();
    return true;
}

const synth_left_patches& MVEEditorDrafts::leftPatches() const
{
    return *editor.leftBehind;
}
