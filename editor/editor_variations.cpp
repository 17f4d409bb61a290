// The editor's side of the Variations window (editor_variations.h).
#include "editor/editor_variations.h"

#include "editor/editor_parts.h"
#include "editor/editor_library.h"
#include "library/identity.h"

#include "editor/settings.h"
#include "editor/shared.h"
#include "link/core/remote_protocol.h"
#include "look/colour_ids.h"
#include "patch/locks_text.h"
#include "views/layout.h"
#include "views/patchname.h"
#include "views/variations_component.h"

#include <algorithm>

namespace {

constexpr int windowGap = 8; // between the editor's window and the Variations window

// A window of its own, closed by its close button; the editor owns it.
class VariationsWindow final : public juce::DocumentWindow {
public:
    VariationsWindow(MVEEditorVariations& v, std::unique_ptr<MVEVariationsComponent> content)
        : juce::DocumentWindow("Variations", content->findColour(backgroundColourId), juce::DocumentWindow::closeButton),
          variations(v)
    {
        setUsingNativeTitleBar(true);
        setResizable(false, false);
        setContentOwned(content.release(), true);
    }

    void closeButtonPressed() override { variations.close(); }

private:
    MVEEditorVariations& variations;
};

} // namespace

MVEEditorVariations::MVEEditorVariations(MVEEditorComponent& editorToUse) : editor(editorToUse) {}

MVEEditorVariations::~MVEEditorVariations() = default;

void MVEEditorVariations::show()
{
    if (variationsWindow == nullptr) {
        variationsWindow = std::make_unique<VariationsWindow>(*this, std::make_unique<MVEVariationsComponent>(*this));
        const auto* top = editor.getTopLevelComponent();
        const auto editorBounds = top != nullptr ? top->getScreenBounds() : editor.getScreenBounds();
        // To the right of the editor's window, or to its left where the display has no room on the
        // right; over its edge where it has room on neither side.
        auto bounds = variationsWindow->getBounds().withPosition(editorBounds.getRight() + windowGap, editorBounds.getY());
        if (const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect(editorBounds)) {
            const auto room = display->userArea;
            if (bounds.getRight() > room.getRight() && editorBounds.getX() - windowGap - bounds.getWidth() >= room.getX())
                bounds.setX(editorBounds.getX() - windowGap - bounds.getWidth());
            bounds = bounds.constrainedWithin(room);
        }
        variationsWindow->setBounds(bounds);
        // The editor's keys work in the window too (Ctrl+Z, Ctrl+S...), after the pads' own.
        variationsWindow->addKeyListener(editor.shared.applicationCommandManager().getKeyMappings());
        variationsWindow->setVisible(true);
    }
    variationsWindow->toFront(true);
}

void MVEEditorVariations::close()
{
    endVariationAudition();
    variationsWindow.reset();
}

MVEVariationsComponent* MVEEditorVariations::view() const
{
    return variationsWindow != nullptr ? dynamic_cast<MVEVariationsComponent*>(variationsWindow->getContentComponent())
                                       : nullptr;
}

// Auditions ----------------------------------------------------------------------------------

const synth_patch_t& MVEEditorVariations::variationsEditedPatch() const
{
    return editor.patch;
}

bool MVEEditorVariations::variationsCanAudition() const
{
    return editor.isReady();
}

void MVEEditorVariations::auditionVariation(const synth_patch_t& candidate)
{
    if (!editor.isReady())
        return;
    // Edits made so far leave first, so that the edited patch on the synthesizer is complete
    // when it comes back.
    editor.editing().flush();
    audition.audition();
    // A check under way would compare the candidate with the edited patch and send that again.
    editor.parts->readBackCheck.cancel();
    // Set before the first piece leaves: a transfer can end within the call, and its end must
    // know the patch was an audition.
    const bool wasOnWire = onWire;
    onWire = true;
    if (!editor.parts->sending.sendOtherWholePatch(candidate))
        onWire = wasOnWire;
}

void MVEEditorVariations::endVariationAudition()
{
    if (audition.leave() == synth_audition_send::edited_patch && editor.isReady())
        editor.parts->sending.sendWholePatch(!editor.modified);
}

void MVEEditorVariations::forgetAudition()
{
    audition.forget();
    onWire = false;
}

bool MVEEditorVariations::keepVariation(const synth_patch_t& kept, const synth_patch_t* parents, size_t parentCount,
                                        const synth_patch_lineage_t& lineage)
{
    if (!editor.editing().beginLocalChange("Keep Variation"))
        return false;
    audition.kept();
    editor.patch = kept;
    // Sent as the edited patch, with its name.
    editor.editing().patchDidChangeWhole();
    variationKept(editor.patch, parents, parentCount, lineage);
    return true;
}

void MVEEditorVariations::variationKept(const synth_patch_t& kept, const synth_patch_t* parents, size_t parentCount,
                                        const synth_patch_lineage_t& lineage)
{
    // The library keeps the patch as a variation of the parents its lineage names (at most two),
    // with the operation, amount and seed that made it.
    morvane_library::sound_hash_t hashes[2] {};
    int count = 0;
    for (const uint8_t parent : { lineage.parent_a, lineage.parent_b })
        if (parent < parentCount && count < 2)
            hashes[count++] = morvane_library::sound_hash(parents[parent]);
    editor.parts->patchLibrary->addVariation(kept, hashes, count, lineage);
}

void MVEEditorVariations::followLoadedPatch()
{
    const auto place = static_cast<size_t>(editor.patchNumber);
    (*placesSeen)[place] = editor.patch;
    placeSeen[place] = true;
    if (auto* v = view())
        v->editedPatchDidChange();
}

std::vector<MVEVariationsHost::MorphSource> MVEEditorVariations::variationMorphSources() const
{
    const auto& patch = editor.patch;
    std::vector<MorphSource> sources;
    sources.push_back({ "Edited patch: " + MVEPatchNameToString(patch.name), patch });
    for (int place = 0; place < static_cast<int>(places); ++place) {
        const auto& held = (*placesSeen)[static_cast<size_t>(place)];
        if (placeSeen[static_cast<size_t>(place)])
            sources.push_back({ "Place " + juce::String(place + 1) + ": " + MVEPatchNameToString(held.name) + " (as loaded)",
                                held });
    }
    for (size_t i = 0; const auto* entry = editor.leftBehind->at(i); ++i)
        sources.push_back({ "Left unsaved: " + MVEPatchNameToString(entry->patch.name) + ", place "
                                + juce::String(entry->place + 1),
                            entry->patch });
    // The sounds selected in the Library panel, a few at most: selecting two there gives a morph
    // between them.
    constexpr size_t librarySources = 8;
    const auto selected = editor.parts->libraryHosting.panel().selectedPatches();
    for (size_t i = 0; i < selected.size() && i < librarySources; ++i)
        sources.push_back({ "Library: " + MVEPatchNameToString(selected[i].name), selected[i] });
    return sources;
}

void MVEEditorVariations::followLibrarySelection()
{
    if (auto* v = view())
        v->morphSourcesDidChange();
}

// Locks --------------------------------------------------------------------------------------

void MVEEditorVariations::loadLocks()
{
    locks = synth_patch_locks_default();
    if (auto* s = editor.settings())
        synth_patch_locks_from_text(s->getValue(MVESettingsKey::variationLocks).toRawUTF8(), locks);
}

void MVEEditorVariations::locksDidChange()
{
    char text[synth_patch_locks_text_size];
    synth_patch_locks_to_text(locks, text);
    if (auto* s = editor.settings())
        s->setValue(MVESettingsKey::variationLocks, juce::String(text));
    // The lock marks are drawn by the controls and title bars.
    editor.viewHosting().repaintViews();
    if (auto* v = view())
        v->locksDidChange();
}

bool MVEEditorVariations::isLocked(synth_metapatch_param_coords_t coords) const
{
    return synth_patch_locks_param(locks, coords);
}

void MVEEditorVariations::setLocked(synth_metapatch_param_coords_t coords, bool locked)
{
    synth_patch_locks_set_param(locks, coords, locked);
    locksDidChange();
}

bool MVEEditorVariations::isModuleLocked(synth_metapatch_module_coords_t coords) const
{
    return synth_patch_locks_all_in_slot(locks, coords);
}

void MVEEditorVariations::setModuleLocked(synth_metapatch_module_coords_t coords, bool locked)
{
    synth_patch_locks_set_module(locks, coords, locked);
    locksDidChange();
}

void MVEEditorVariations::setVariationSectionLocked(uint8_t section, bool locked)
{
    synth_patch_locks_set_section(locks, section, locked);
    locksDidChange();
}

void MVEEditorVariations::setVariationTypesLocked(bool locked)
{
    locks.types = locked;
    locksDidChange();
}
