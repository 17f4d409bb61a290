/*
 * Checks how the audio routing is read from patch bytes. One test derives the bus of an effect
 * slot from its type and bus parameter, the other converts between the numbers of the mixer sends
 * and their byte offsets in the patch. Input that has no answer must give a defined result: bus 0
 * for the effect, the send count for an offset.
 */
#include "patch/signal_flow.h"
#include "patch_model_fixture.h"

#include <gtest/gtest.h>

namespace {

// The same byte means different things by role: 1 is aux for a plain bus parameter but main where
// both buses can be chosen, since 0 is then both, reported as 255.
TEST(PatchSignalFlow, EffectBusFromTheBusParameterByItsRole)
{
    const struct {
        const char* what;
        uint8_t type;
        uint8_t byte;  // of the bus parameter
        uint8_t bus;
    } cases[] = {
        {"none", synth_metapatch_module_fx_none, 0, 0},
        {"a bus: main", synth_metapatch_module_fx_drive, 0, 0},
        {"a bus: aux", synth_metapatch_module_fx_drive, 1, 1},
        {"both buses: both", synth_metapatch_module_fx_rotary_speaker_stereo, 0, 255},
        {"both buses: main", synth_metapatch_module_fx_rotary_speaker_stereo, 1, 0},
        {"both buses: aux", synth_metapatch_module_fx_rotary_speaker_stereo, 2, 1},
        {"no bus parameter", synth_metapatch_module_fx_pingpong_delay, 100, 0},
    };
    for (const auto& c : cases) {
        patch_model_fixture f;
        f.put(fx, 3, c.type);
        // Set after put(), which writes the type's defaults into the slot.
        f.byte(fx, 3, synth_patch_effect_bus_param) = c.byte;
        EXPECT_EQ(synth_patch_effect_bus(f.p, 3), c.bus) << c.what;
    }
    patch_model_fixture f;
    f.byte(fx, 0, 0) = 250;  // a type byte naming no type
    EXPECT_EQ(synth_patch_effect_bus(f.p, 0), 0);
    EXPECT_EQ(synth_patch_effect_bus(f.p, synth_metapatch_fx_slot_count), 0);
}

TEST(PatchSignalFlow, MixerSendsAreTheOscillatorLevelsOfBothMixers)
{
    // Each send's byte is the oscillator's level parameter in its bus's mixer, and back.
    const struct {
        uint8_t mixer;
        uint8_t param;
    } sends[synth_patch_mixer_send_count] = {
        {synth_metapatch_module_general_mix_main, synth_metapatch_access_general_mix_main_t::osc1_index},
        {synth_metapatch_module_general_mix_main, synth_metapatch_access_general_mix_main_t::osc2_index},
        {synth_metapatch_module_general_mix_main, synth_metapatch_access_general_mix_main_t::osc3_index},
        {synth_metapatch_module_general_mix_aux, synth_metapatch_access_general_mix_aux_t::osc1_index},
        {synth_metapatch_module_general_mix_aux, synth_metapatch_access_general_mix_aux_t::osc2_index},
        {synth_metapatch_module_general_mix_aux, synth_metapatch_access_general_mix_aux_t::osc3_index},
    };
    patch_model_fixture f;
    for (size_t send = 0; send < synth_patch_mixer_send_count; ++send) {
        const unsigned char* byte = &f.byte(general, sends[send].mixer, sends[send].param);
        // The reference points into the patch array itself, so the pointer difference is the
        // byte's offset.
        const size_t offset = size_t(byte - f.p);
        EXPECT_EQ(synth_patch_mixer_send_offset(send), offset) << send;
        EXPECT_EQ(synth_patch_mixer_send_at(offset), send) << send;
    }
    // The mixers' other parameters, and bytes elsewhere, are no send.
    const size_t audio_in = size_t(&f.byte(general, synth_metapatch_module_general_mix_main, 3) - f.p);
    const size_t aux_level = size_t(&f.byte(general, synth_metapatch_module_general_mix_aux, 4) - f.p);
    // Send 0 is a real send, so no match is reported as the count instead.
    for (const size_t offset : {size_t(0), audio_in, aux_level, synth_metapatch_module_bytes - 1, size_t(65535)})
        EXPECT_EQ(synth_patch_mixer_send_at(offset), synth_patch_mixer_send_count) << offset;
}

} // namespace
