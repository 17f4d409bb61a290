// The built-in patches and the test for an untouched default patch.

#include "patch/init.h"
#include "patch/name_rules.h"
#include "patch/patch.h"
#include "patch/slots.h"
#include "patch/strings.h"

#include <cstring>

namespace {

constexpr const char* default_name = synth_patch_name_empty;

synth_patch_t blank_patch(const char* name)
{
    synth_patch_t patch;
    std::memset(&patch, 0, sizeof patch);
    str_copy(name, patch.name, synth_patch_name_capacity);
    return patch;
}

unsigned char slot_type(const synth_patch_t& patch, uint8_t section, uint8_t slot)
{
    return synth_patch_slot(patch.modules, section, slot)[0];
}

unsigned char mapping_source(const synth_patch_t& patch, uint8_t slot)
{
    return synth_patch_slot(patch.modules, mappings, slot)[synth_patch_mapping_source];
}

} // namespace

synth_patch_t synth_patch_default()
{
    // Built once: it comes from the schema's fixed tables, and the simulator's bank reset and
    // empty-place tests ask for it hundreds of times in a row.
    static const synth_patch_t patch = [] {
        synth_patch_t built = blank_patch(default_name);
        synth_metapatch_init_sensible(built.modules);
        return built;
    }();
    return patch;
}

synth_patch_t synth_patch_test()
{
    synth_patch_t patch = blank_patch("(test)");
    synth_metapatch_init_sensible(patch.modules);
    return patch;
}

synth_patch_t synth_patch_bypass()
{
    synth_patch_t patch = blank_patch("");
    synth_metapatch_init(patch.modules);
    synth_metapatch_access_t{patch.modules}.general().general().volume(0);
    return patch;
}

// The name, the colour and the slots that the starting patch sets and a user edit is most likely
// to change (slots counted from 0 here).
bool synth_patch_is_empty(const synth_patch_t& patch)
{
    const synth_metapatch_access_general_general_t general_module =
        synth_metapatch_access_t{const_cast<unsigned char*>(patch.modules)}.general().general();
    const unsigned char mod1 = slot_type(patch, mod, 0);
    const unsigned char source2 = mapping_source(patch, 1);
    return str_compare(patch.name, default_name, synth_patch_name_capacity) && general_module.color() == 0 &&
           slot_type(patch, osc, 0) == synth_metapatch_module_osc_sine &&
           slot_type(patch, osc, 1) == synth_metapatch_module_osc_none &&
           slot_type(patch, fx, 0) == synth_metapatch_module_fx_none &&
           (mod1 == synth_metapatch_module_mod_none || mod1 == synth_metapatch_module_mod_lfo_simple) &&
           slot_type(patch, mod, 1) == synth_metapatch_module_mod_none &&
           (source2 == synth_patch_source_none || source2 == synth_patch_source_ctrl1 ||
            source2 == synth_patch_source_ctrl2) &&
           mapping_source(patch, 3) == synth_patch_source_none;
}
