/*
 * Builds the metadata shown for a patch, either from its name and module bytes or for the default
 * patch.
 */
#include "patch/patch.h"

#include "patch/color.h"
#include "patch/name_rules.h"
#include "patch/strings.h"

#include <cstring>

synth_patch_metadata_t synth_patch_metadata(const synth_patch_t& patch)
{
    synth_patch_metadata_t metadata;
    // Clears padding too, leaving no indeterminate bytes.
    std::memset(&metadata, 0, sizeof metadata);
    str_copy(patch.name, metadata.name, synth_patch_name_capacity);
    metadata.color = synth_patch_color(patch.modules);
    return metadata;
}

synth_patch_metadata_t synth_patch_metadata_default()
{
    synth_patch_metadata_t metadata;
    // Colour is not set below, so it stays 0.
    std::memset(&metadata, 0, sizeof metadata);
    str_copy(synth_patch_name_empty, metadata.name, synth_patch_name_capacity);
    return metadata;
}
