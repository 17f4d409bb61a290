#pragma once
// The editor's side of the Variations window: the window beside the editor, auditions that
// leave the edited patch and its undo history alone, keeping a variation as one undo step, the
// locks kept in the settings, and the patches a morph may use. Owned by the editor, which it
// calls back for the link's state, the edited patch and the library.
#include "link/core/remote_protocol.h"
#include "patch/hill_climb.h"
#include "patch/locks.h"
#include "patch/patch.h"
#include "views/variations_host.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

class MVEEditorComponent;
class MVEVariationsComponent;

class MVEEditorVariations final : public MVEVariationsHost {
public:
    explicit MVEEditorVariations(MVEEditorComponent& editor);
    ~MVEEditorVariations() override;

    // Opens the Variations window beside the editor, or brings it to the front.
    void show();
    // Closes it: the synthesizer gets the edited patch back unless a variation was kept.
    void close();
    // Closes it without a word to the synthesizer: the link is closing.
    void dropWindow() { variationsWindow.reset(); }
    // The window's contents and the window itself; null while it is closed.
    MVEVariationsComponent* view() const;
    juce::DocumentWindow* window() const { return variationsWindow.get(); }

    bool isAuditioning() const { return audition.active(); }
    // The whole patch on its way is an audition: the read-back check leaves it alone.
    bool auditionOnWire() const { return onWire; }
    // The editor's own patch goes out, or another place plays its own: no audition is left.
    void forgetAudition();

    // The locks as stored in the settings, the defaults when none or unreadable.
    void loadLocks();
    bool isLocked(synth_metapatch_param_coords_t coords) const;
    void setLocked(synth_metapatch_param_coords_t coords, bool locked);
    bool isModuleLocked(synth_metapatch_module_coords_t coords) const;
    void setModuleLocked(synth_metapatch_module_coords_t coords, bool locked);

    // Another patch was loaded: no variation plays any more, and the window follows the patch.
    void followLoadedPatch();
    // The Library panel's selection changed: the morph's ends offer what it selects now.
    void followLibrarySelection();

    // MVEVariationsHost.
    const synth_patch_t& variationsEditedPatch() const override;
    bool variationsCanAudition() const override;
    void auditionVariation(const synth_patch_t& candidate) override;
    void endVariationAudition() override;
    bool keepVariation(const synth_patch_t& kept, const synth_patch_t* parents, size_t parentCount,
                       const synth_patch_lineage_t& lineage) override;
    const synth_patch_locks_t& variationLocks() const override { return locks; }
    void setVariationSectionLocked(uint8_t section, bool locked) override;
    void setVariationTypesLocked(bool locked) override;
    std::vector<MorphSource> variationMorphSources() const override;

private:
    static constexpr size_t places = synth_remote_bank_count;

    // The kept variation and how it was made, stored in the library with its lineage.
    void variationKept(const synth_patch_t& kept, const synth_patch_t* parents, size_t parentCount,
                       const synth_patch_lineage_t& lineage);
    // Stores the locks in the settings and shows them.
    void locksDidChange();

    MVEEditorComponent& editor;
    synth_patch_locks_t locks {};
    synth_audition audition;
    bool onWire = false;
    std::unique_ptr<juce::DocumentWindow> variationsWindow;
    // The patch each place held when the editor last loaded it, for the morph's ends.
    std::unique_ptr<std::array<synth_patch_t, places>> placesSeen = std::make_unique<std::array<synth_patch_t, places>>();
    std::array<bool, places> placeSeen {};
};
