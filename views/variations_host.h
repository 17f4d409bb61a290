#pragma once
// What the Variations window asks of the editor: the edited patch, auditions that are neither
// saved nor undoable, keeping a variation as one undo step, the locks, and the patches a morph
// may start and end at.
#include "patch/breed.h"
#include "patch/locks.h"
#include "patch/patch.h"

#include <juce_core/juce_core.h>

#include <vector>

class MVEVariationsHost {
public:
    virtual ~MVEVariationsHost() = default;

    // The patch being edited.
    virtual const synth_patch_t& variationsEditedPatch() const = 0;
    // Whether auditions and keeps can reach the synthesizer now.
    virtual bool variationsCanAudition() const = 0;
    // Sends `patch` as the edited patch; the editor's own patch and undo history stay as they are.
    virtual void auditionVariation(const synth_patch_t& patch) = 0;
    // The synthesizer gets the edited patch back, when a variation plays instead.
    virtual void endVariationAudition() = 0;
    // Loads `patch` into the editor as one undo step; `parents` (best first) and `lineage` say
    // how it was made. False when the editor could not take it.
    virtual bool keepVariation(const synth_patch_t& patch, const synth_patch_t* parents, size_t parentCount,
                               const synth_patch_lineage_t& lineage) = 0;

    virtual const synth_patch_locks_t& variationLocks() const = 0;
    virtual void setVariationSectionLocked(uint8_t section, bool locked) = 0;
    // Whether typed slots keep their module types.
    virtual void setVariationTypesLocked(bool locked) = 0;

    // The patches the editor holds that a morph may start or end at, the edited one first.
    struct MorphSource {
        juce::String name;
        synth_patch_t patch;
    };
    virtual std::vector<MorphSource> variationMorphSources() const = 0;
};
