/*
 * Reads from raw patch bytes which bus an effect slot feeds, and converts between a send number
 * and the place of its level byte. Both conversions rest on mixer_offset, so they stay inverse to
 * each other for sends 0 to 5.
 */
#include "patch/signal_flow.h"

namespace {

constexpr uint8_t mixer_of_bus[2] = {synth_metapatch_module_general_mix_main, synth_metapatch_module_general_mix_aux};
constexpr uint8_t oscillator_count = 3;
// In both mixers parameters 0, 1 and 2 are the levels of oscillators 1, 2 and 3.
static_assert(synth_metapatch_access_general_mix_main_t::osc1_index == 0
              && synth_metapatch_access_general_mix_main_t::osc3_index == 2
              && synth_metapatch_access_general_mix_aux_t::osc1_index == 0
              && synth_metapatch_access_general_mix_aux_t::osc3_index == 2);

// Section start plus whole slots, counted from the first module byte. `bus` must be 0 or 1, as the
// table lookup does not check it.
size_t mixer_offset(uint8_t bus)
{
    return synth_metapatch_access_section_index[general] + size_t(mixer_of_bus[bus]) * synth_patch_section(general).slot_size;
}

} // namespace

uint8_t synth_patch_effect_bus(const unsigned char* patch, uint8_t slot)
{
    if (!synth_patch_slot_exists(fx, slot))
        return 0;
    const synth_metapatch_module_t* module = synth_patch_slot_module(patch, {fx, slot});
    if (module == nullptr || module->param_count <= synth_patch_effect_bus_param)
        return 0;
    const synth_metapatch_type_t* type = module->param[synth_patch_effect_bus_param].type;
    if (type == nullptr)
        return 0;
    const uint8_t byte = synth_patch_slot(patch, fx, slot)[synth_patch_effect_bus_param];
    if (type->role == synth_metapatch_role_bus)
        return byte;
    // Byte 1 becomes 0 and 2 becomes 1, while 0 wraps to 255, which the caller reads as both
    // buses.
    if (type->role == synth_metapatch_role_both_buses)
        return uint8_t(byte - 1);
    return 0;
}

size_t synth_patch_mixer_send_offset(size_t send)
{
    // Send 4 gives bus 1 and parameter 1: oscillator 2 into aux.
    return mixer_offset(uint8_t(send / oscillator_count)) + send % oscillator_count;
}

size_t synth_patch_mixer_send_at(size_t offset)
{
    for (uint8_t bus = 0; bus < 2; ++bus) {
        const size_t start = mixer_offset(bus);
        if (offset >= start && offset < start + oscillator_count)
            return bus * oscillator_count + (offset - start);
    }
    return synth_patch_mixer_send_count;
}
