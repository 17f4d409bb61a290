/*
 * Checks a single entry of a change set, the general module's, to tell if the colour was touched.
 */
#include "patch/color.h"

#include "schema/metapatch.h"
#include "schema/types.h"

bool synth_patch_update_touches_color(const synth_patch_update_t& update)
{
    const auto& general_module = update[synth_metapatch_module_index(synth_patch_color_module)];
    return general_module.is_whole_module() || general_module.value == synth_patch_color_param;
}
