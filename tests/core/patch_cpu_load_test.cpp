/*
 * Checks the CPU load worked out for a patch, first for whole patches and then for single modules
 * and mappings. Most tests start from a bare patch that costs only its `general` module, 7.6
 * units, add something and compare the difference. The load comes back in percent, so units()
 * converts it into the unit in which the section tables state a module's load. That makes the
 * expected numbers comparable with those tables.
 */
#include "patch/cpu_load.h"
#include "patch_model_fixture.h"

#include <gtest/gtest.h>

namespace {

// One unit is 1.0638298 percent, so 94 units make 100 percent.
constexpr float percent_per_unit = 1.0638298f;

float units(const patch_model_fixture& f) { return synth_metapatch_cpu_load(f.p) / percent_per_unit; }

// An empty patch whose reverb is bypassed: only the `general` module costs.
struct bare_patch : patch_model_fixture {
    // Runs after the fixture's own constructor has set up the record. Without the bypass the
    // reverb's cost would be part of every difference measured against 7.6 units.
    bare_patch() { byte(general, synth_metapatch_module_general_reverb, synth_metapatch_access_general_reverb_t::bypass_index) = 1; }
};

TEST(PatchCpuLoad, ExamplesOfWholePatches)
{
    patch_model_fixture sensible;
    synth_metapatch_init_sensible(sensible.p);
    EXPECT_NEAR(synth_metapatch_cpu_load(sensible.p), 26.35f, 0.005f);

    bare_patch bare;
    // 7.6 units * 1.0638298 = 8.085 percent.
    EXPECT_NEAR(synth_metapatch_cpu_load(bare.p), 8.085f, 0.001f);
    // A null record counts as full load, not as no load.
    EXPECT_EQ(synth_metapatch_cpu_load(nullptr), 100.0f);

    bare_patch replicated;
    replicated.put(osc, 0, synth_metapatch_module_osc_ventora);
    replicated.put(osc, 1, synth_metapatch_module_osc_replicant);
    replicated.put(osc, 2, synth_metapatch_module_osc_replicant);
    // 159.57 percent is 150 units, 50 for each of the three slots: both replicants cost as much as
    // the oscillator they follow. The total is above 100 percent, so the load is not capped.
    EXPECT_NEAR(synth_metapatch_cpu_load(replicated.p) - synth_metapatch_cpu_load(bare.p), 159.57f, 0.01f);
}

TEST(PatchCpuLoad, AReplicantCostsWhatTheSlotBeforeItCost)
{
    struct row { const char* what; int osc1, osc2, osc3; float replicants; };
    // 200 is used as a type byte that names no oscillator.
    constexpr int invalid = 200, replicant = synth_metapatch_module_osc_replicant;
    const row rows[] = {
        {"first slot: its own load", replicant, synth_metapatch_module_osc_none, synth_metapatch_module_osc_none, 0.0f},
        {"after an empty slot", invalid, replicant, synth_metapatch_module_osc_none, 0.0f},
        {"after a skipped slot", synth_metapatch_module_osc_brass, invalid, replicant, 0.0f},
        {"chain", synth_metapatch_module_osc_brass, replicant, replicant, 98.0f},
    };
    // A replicant looks only at the slot directly before it. With brass, invalid, replicant it
    // adds 0, as it does not reach back to the brass; with brass, replicant, replicant the second
    // one takes over the cost of the first, so the two add 49 + 49 = 98.
    for (const row& r : rows) {
        bare_patch f;
        const int types[3] = {r.osc1, r.osc2, r.osc3};
        float own = 0;
        for (uint8_t s = 0; s < 3; ++s) {
            if (types[s] == invalid)
                f.byte(osc, s, 0) = invalid;
            else
                f.put(osc, s, static_cast<uint8_t>(types[s]));
            // Sums the table loads of the ordinary oscillators only, so that what is left after
            // subtracting it and the 7.6 units is the replicants' share.
            if (types[s] != invalid && types[s] != replicant)
                own += synth_patch_section(osc).modules[types[s]].load;
        }
        EXPECT_NEAR(units(f) - 7.6f - own, r.replicants, 0.001f) << r.what;
    }
}

TEST(PatchCpuLoad, CostFunctionsReadTheirParameters)
{
    // The cost is that of the whole module with the one parameter set, not the parameter's share:
    // the noise gate costs 5.4 with lookahead 0 and 7.6 with lookahead 2, so the lookahead
    // accounts for 2.2.
    struct row { const char* what; uint8_t section, type, param, value; float cost; };
    const row rows[] = {
        {"granular density 127", fx, synth_metapatch_module_fx_granular_processor, synth_metapatch_access_fx_granular_processor_t::density_index, 127, 48.1958f},
        {"granular density 40", fx, synth_metapatch_module_fx_granular_processor, synth_metapatch_access_fx_granular_processor_t::density_index, 40, 15.0f},
        {"noise gate 10ms", fx, synth_metapatch_module_fx_noise_gate, synth_metapatch_access_fx_noise_gate_t::lookahead_index, 2, 7.6f},
        {"noise gate none", fx, synth_metapatch_module_fx_noise_gate, synth_metapatch_access_fx_noise_gate_t::lookahead_index, 0, 5.4f},
        {"compressor 1ms", fx, synth_metapatch_module_fx_compressor, synth_metapatch_access_fx_compressor_t::lookahead_index, 1, 8.2f},
        {"fm operator 4x", fx, synth_metapatch_module_fx_fm_operator, synth_metapatch_access_fx_fm_operator_t::oversampling_index, 2, 52.0f},
        {"crossfolder 2x", fx, synth_metapatch_module_fx_crossfolder, synth_metapatch_access_fx_crossfolder_t::oversampling_index, 1, 29.66667f},
        {"drive other factor", fx, synth_metapatch_module_fx_drive, synth_metapatch_access_fx_drive_t::oversampling_index, 9, 2.0f},
        {"modal highest, 1 voice", fx, synth_metapatch_module_fx_modal_resonator, synth_metapatch_access_fx_modal_resonator_t::quality_index, 4, 28.0f},
        {"string without structure", fx, synth_metapatch_module_fx_string_resonator, synth_metapatch_access_fx_string_resonator_t::structure_index, 0, 18.0f},
        {"mirel x3 ring", osc, synth_metapatch_module_osc_mirel_x3, synth_metapatch_access_osc_mirel_x3_t::waveform_index, 4, 4.0f},
        {"mirel x3 square", osc, synth_metapatch_module_osc_mirel_x3, synth_metapatch_access_osc_mirel_x3_t::waveform_index, 0, 8.34f},
        {"melodica oversampled", osc, synth_metapatch_module_osc_melodica, synth_metapatch_access_osc_melodica_t::oversampling_index, 1, 17.34f},
        {"modal osc 3 voices", osc, synth_metapatch_module_osc_modal_resonator, synth_metapatch_access_osc_modal_resonator_t::voices_index, 3, 23.0f},
        {"string osc 2 voices", osc, synth_metapatch_module_osc_string_resonator, synth_metapatch_access_osc_string_resonator_t::voices_index, 2, 28.0f},
    };
    for (const row& r : rows) {
        bare_patch f;
        // The type goes in first, as the parameter index only has a meaning for the module that
        // fills the slot.
        f.put(r.section, 0, r.type);
        f.byte(r.section, 0, r.param) = r.value;
        EXPECT_NEAR(units(f) - 7.6f, r.cost, 0.0005f) << r.what;
    }

    // Two mappings are written but only the one with a source costs anything; the one from
    // synth_patch_source_none must add nothing to the 0.4167 units.
    bare_patch mapped;
    mapped.map(7, synth_patch_source_ctrl1, 0, 1);
    mapped.map(8, synth_patch_source_none, 0, 1);
    EXPECT_NEAR(units(mapped) - 7.6f, 0.4167f, 0.00001f);
}

} // namespace
