// Cost functions of the module types whose processing load depends on their parameters.
// Each reads the order-form parameter bytes of one slot; values the value types do not
// produce fall back to the cheapest row (the first column or the "other" entry).

#include "patch/cpu_load.h"

namespace {

// Parameter indices (byte offsets in the slot) of the parameters the costs depend on.
enum : unsigned {
    reverb_bypass = 0,
    mapping_source = 0,
    osc_mirel_x3_waveform = 6,
    osc_melodica_oversampling = 6,
    // The resonator offsets hold for the oscillator and effect forms alike; only the quality byte
    // differs, at 9 and 12.
    resonator_structure = 4,
    resonator_voices = 8,
    osc_modal_quality = 9,
    fx_modal_quality = 12,
    fx_granular_density = 6,
    fx_fm_operator_oversampling = 11,
    fx_crossfolder_oversampling = 6,
    fx_ringmod_oversampling = 7,
    fx_xormod_oversampling = 6,
    fx_cmpmod_oversampling = 6,
    fx_crossfader_drive_oversampling = 6,
    fx_saturating_amplifier_oversampling = 4,
    fx_drive_oversampling = 4,
    fx_compressor_lookahead = 10,
    fx_noise_gate_lookahead = 11,
};

using voice_costs_t = float[3];

// Column of a voice count 1..3; any other count costs as one voice.
unsigned voice_column(unsigned char voices)
{
    // 2 gives column 1 and 3 gives column 2; 0, 1 and anything above 3 give column 0, which keeps
    // the index inside the row.
    return (voices == 2 || voices == 3) ? voices - 1u : 0u;
}

// Cost by oversampling factor 1x / 2x / 4x (orders 0 / 1 / 2); other values as 1x.
float by_oversampling(const unsigned char* slot, unsigned param, float x1, float x2, float x4)
{
    switch (slot[param]) {
    case 1: return x2;
    case 2: return x4;
    default: return x1;
    }
}

// Rows by `modal_resonator_quality` order (lowest .. highest), columns by voice count.
constexpr float osc_modal_costs[5][3] = {
    {12, 18, 23}, {15, 24, 32}, {18, 29, 41}, {21, 35, 49}, {27, 47, 67},
};
constexpr float fx_modal_costs[5][3] = {
    {14, 19, 24}, {16, 24, 32}, {19, 30, 41}, {22, 36, 50}, {28, 48, 68},
};

// Looks up the cost by quality row and voice column. Both indices are bounded first, so a damaged
// byte cannot read past the table: an oscillator with quality 4 and 3 voices costs 67, and with
// quality 9 and 3 voices it costs 23, from row 0.
float modal_cost(const unsigned char* slot, unsigned quality_param, const float (&costs)[5][3])
{
    const unsigned char quality = slot[quality_param];
    const unsigned row = quality < 5 ? quality : 0u;
    return costs[row][voice_column(slot[resonator_voices])];
}

// Picks between two cost rows by the structure byte: only order 0 takes the second row. For the
// oscillator with 3 voices that is 39 units against 40.
float string_cost(const unsigned char* slot, const voice_costs_t& costs, const voice_costs_t& costs_without_structure)
{
    const unsigned column = voice_column(slot[resonator_voices]);
    return slot[resonator_structure] == 0 ? costs_without_structure[column] : costs[column];
}

} // namespace

// The cost functions here do not use the second argument, but the call through load_function
// passes the type record, so the signature must keep it.
float synth_metapatch_section_mappings_module_mapping_cpu_load(const unsigned char* slot, const synth_metapatch_module_t*)
{
    // Four mappings in use cost 1.667 units, about 1.8 % of the processor.
    return slot[mapping_source] != 0 ? 0.4167f : 0.0f;
}

float synth_metapatch_section_general_module_reverb_cpu_load(const unsigned char* slot, const synth_metapatch_module_t*)
{
    // Only order 1 makes the reverb free; any other byte counts as running.
    return slot[reverb_bypass] == 1 ? 0.0f : 13.0f;
}

float synth_metapatch_section_osc_module_mirel_x3_cpu_load(const unsigned char* slot, const synth_metapatch_module_t*)
{
    switch (slot[osc_mirel_x3_waveform]) {
    case 1: // saw
    case 2: // triangle
    case 3: // sine
        return 6.5f;
    case 4: // ring
        return 4.0f;
    // Takes order 0 and the orders above 4 alike.
    default: // square
        return 8.34f;
    }
}

float synth_metapatch_section_osc_module_melodica_cpu_load(const unsigned char* slot, const synth_metapatch_module_t*)
{
    // Only order 1 is dear; order 2 has no cost of its own here, unlike in by_oversampling.
    return slot[osc_melodica_oversampling] == 1 ? 17.34f : 5.67f;
}

float synth_metapatch_section_osc_module_modal_resonator_cpu_load(const unsigned char* slot, const synth_metapatch_module_t*)
{
    return modal_cost(slot, osc_modal_quality, osc_modal_costs);
}

float synth_metapatch_section_fx_module_modal_resonator_cpu_load(const unsigned char* slot, const synth_metapatch_module_t*)
{
    return modal_cost(slot, fx_modal_quality, fx_modal_costs);
}

float synth_metapatch_section_osc_module_string_resonator_cpu_load(const unsigned char* slot, const synth_metapatch_module_t*)
{
    return string_cost(slot, {18, 29, 40}, {17, 28, 39});
}

float synth_metapatch_section_fx_module_string_resonator_cpu_load(const unsigned char* slot, const synth_metapatch_module_t*)
{
    return string_cost(slot, {19, 30, 41}, {18, 29, 39});
}

float synth_metapatch_section_fx_module_granular_processor_cpu_load(const unsigned char* slot, const synth_metapatch_module_t*)
{
    const unsigned char density = slot[fx_granular_density];
    // 127 counts as exactly 1 rather than 127/128, as do the bytes above it.
    const float d = density >= 127 ? 1.0f : static_cast<float>(density) / 128.0f;
    if (d <= 0.2f)
        return 13.0f;
    if (d <= 0.4f)
        return 15.0f;
    return (14.2867f - 16.7902f * d) + 50.6993f * d * d;
}

float synth_metapatch_section_fx_module_fm_operator_cpu_load(const unsigned char* slot, const synth_metapatch_module_t*)
{
    // At order 2 this is 52 units, about 55 %, so two such effects alone pass the 85 % of
    // synth_metapatch_load_limit.
    return by_oversampling(slot, fx_fm_operator_oversampling, 10.8f, 34.5f, 52.0f);
}

float synth_metapatch_section_fx_module_crossfolder_cpu_load(const unsigned char* slot, const synth_metapatch_module_t*)
{
    return by_oversampling(slot, fx_crossfolder_oversampling, 5.8f, 89.0f / 3.0f, 36.5f);
}

float synth_metapatch_section_fx_module_ringmod_cpu_load(const unsigned char* slot, const synth_metapatch_module_t*)
{
    return by_oversampling(slot, fx_ringmod_oversampling, 7.2f, 32.5f, 42.0f);
}

float synth_metapatch_section_fx_module_xormod_cpu_load(const unsigned char* slot, const synth_metapatch_module_t*)
{
    return by_oversampling(slot, fx_xormod_oversampling, 6.2f, 30.5f, 38.0f);
}

float synth_metapatch_section_fx_module_cmpmod_cpu_load(const unsigned char* slot, const synth_metapatch_module_t*)
{
    return by_oversampling(slot, fx_cmpmod_oversampling, 6.2f, 32.0f, 38.0f);
}

float synth_metapatch_section_fx_module_crossfader_drive_cpu_load(const unsigned char* slot, const synth_metapatch_module_t*)
{
    return by_oversampling(slot, fx_crossfader_drive_oversampling, 5.6f, 88.0f / 3.0f, 36.5f);
}

float synth_metapatch_section_fx_module_saturating_amplifier_cpu_load(const unsigned char* slot, const synth_metapatch_module_t*)
{
    return by_oversampling(slot, fx_saturating_amplifier_oversampling, 3.2f, 18.0f, 20.5f);
}

float synth_metapatch_section_fx_module_drive_cpu_load(const unsigned char* slot, const synth_metapatch_module_t*)
{
    // The jump lies between orders 0 and 1 (2 to 16 units); order 2 adds only one more.
    return by_oversampling(slot, fx_drive_oversampling, 2.0f, 16.0f, 17.0f);
}

float synth_metapatch_section_fx_module_compressor_cpu_load(const unsigned char* slot, const synth_metapatch_module_t*)
{
    // Any non-zero order counts as lookahead in use and adds 2.2 units, the same step as for the
    // noise gate.
    return slot[fx_compressor_lookahead] == 0 ? 6.0f : 8.2f;
}

float synth_metapatch_section_fx_module_noise_gate_cpu_load(const unsigned char* slot, const synth_metapatch_module_t*)
{
    return slot[fx_noise_gate_lookahead] == 0 ? 5.4f : 7.6f;
}
