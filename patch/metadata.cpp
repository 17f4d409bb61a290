#include "patch/patch.h"

#include "patch/strings.h"
#include "schema/access.h"

#include <cstring>

synth_patch_metadata_t synth_patch_metadata(const synth_patch_t& patch)
{
    synth_patch_metadata_t metadata;
    std::memset(&metadata, 0, sizeof metadata);
    str_copy(patch.name, metadata.name, synth_patch_name_capacity);
    const synth_metapatch_access_general_general_t general_module =
        synth_metapatch_access_t{const_cast<unsigned char*>(patch.modules)}.general().general();
    metadata.color = general_module.color();
    return metadata;
}

synth_patch_metadata_t synth_patch_metadata_default()
{
    synth_patch_metadata_t metadata;
    std::memset(&metadata, 0, sizeof metadata);
    str_copy("(empty)", metadata.name, synth_patch_name_capacity);
    return metadata;
}
