// Cost functions of the module types whose processing load depends on their parameters.
// Each reads the order-form parameter bytes of one slot; values the value types do not
// produce fall back to the cheapest row (the first column or the "other" entry).

#include "schema/cpu_load_costs.h"

#include "schema/access.h"
#include "schema/convert.h"

namespace {

using voice_costs_t = float[3];

// Column of a voice count 1..3; any other count costs as one voice.
unsigned voice_column(unsigned char voices)
{
    // Subtracting only for 2 or 3 keeps the index within 0..2 for any byte: 3 gives column 2,
    // while 0 and 200 both give column 0.
    return (voices == 2 || voices == 3) ? voices - 1u : 0u;
}

// Cost by oversampling factor 1x / 2x / 4x (orders 0 / 1 / 2); other values as 1x.
float by_oversampling(const unsigned char* slot, uint8_t param, float x1, float x2, float x4)
{
    // The byte is the order, not the factor: 2 selects the 4x cost, and a byte of 4 lands in the
    // default branch and costs x1.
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
// The differences from the oscillator table range from 0 to 2 units, so neither table can be
// derived from the other by a fixed offset.
constexpr float fx_modal_costs[5][3] = {
    {14, 19, 24}, {16, 24, 32}, {19, 30, 41}, {22, 36, 50}, {28, 48, 68},
};

// `View` supplies the parameter positions of one module type, so both sections share this lookup.
// Taking the table by reference to a 5 by 3 array lets the compiler reject a table of another
// shape.
template <typename View>
float modal_cost(const unsigned char* slot, const float (&costs)[5][3])
{
    const unsigned char quality = slot[View::quality_index];
    // Keeps the row inside the table. Quality 4 with two voices reads row 4, column 1, which is 47
    // for the oscillator; quality 5 falls back to row 0.
    const unsigned row = quality < 5 ? quality : 0u;
    return costs[row][voice_column(slot[View::voices_index])];
}

// Only a structure byte of exactly 0 selects the second table. For the oscillator with two voices,
// structure 0 costs 28 and structure 1 costs 29.
template <typename View>
float string_cost(const unsigned char* slot, const voice_costs_t& costs, const voice_costs_t& costs_without_structure)
{
    const unsigned column = voice_column(slot[View::voices_index]);
    return slot[View::structure_index] == 0 ? costs_without_structure[column] : costs[column];
}

} // namespace

// The record argument is left unnamed here and below because the slot bytes are enough; it stays
// in the signature so that every cost function has the same type.
float synth_metapatch_section_mappings_module_mapping_cpu_load(const unsigned char* slot, const synth_metapatch_module_t*)
{
    // Only assigned mappings cost anything: twelve of them add about 5 units, and all the
    // sidechain or destination bytes are ignored.
    return slot[synth_metapatch_access_mappings_mapping_t::source_index] != 0 ? 0.4167f : 0.0f;
}

float synth_metapatch_section_general_module_reverb_cpu_load(const unsigned char* slot, const synth_metapatch_module_t*)
{
    // Only a bypass byte of exactly 1 makes the reverb free; any other value is charged in full.
    return slot[synth_metapatch_access_general_reverb_t::bypass_index] == 1 ? 0.0f : 13.0f;
}

float synth_metapatch_section_osc_module_mirel_x3_cpu_load(const unsigned char* slot, const synth_metapatch_module_t*)
{
    // Waveform 0 and any byte above 4 take the default branch, which is the highest cost of the
    // three.
    switch (slot[synth_metapatch_access_osc_mirel_x3_t::waveform_index]) {
    case 1: // saw
    case 2: // triangle
    case 3: // sine
        return 6.5f;
    case 4: // ring
        return 4.0f;
    default: // square
        return 8.34f;
    }
}

float synth_metapatch_section_osc_module_melodica_cpu_load(const unsigned char* slot, const synth_metapatch_module_t*)
{
    // Here the byte is compared with 1 alone, so a value of 2 costs 5.67, like 0.
    return slot[synth_metapatch_access_osc_melodica_t::oversampling_index] == 1 ? 17.34f : 5.67f;
}

float synth_metapatch_section_osc_module_modal_resonator_cpu_load(const unsigned char* slot, const synth_metapatch_module_t*)
{
    return modal_cost<synth_metapatch_access_osc_modal_resonator_t>(slot, osc_modal_costs);
}

float synth_metapatch_section_fx_module_modal_resonator_cpu_load(const unsigned char* slot, const synth_metapatch_module_t*)
{
    return modal_cost<synth_metapatch_access_fx_modal_resonator_t>(slot, fx_modal_costs);
}

float synth_metapatch_section_osc_module_string_resonator_cpu_load(const unsigned char* slot, const synth_metapatch_module_t*)
{
    // The braced lists become temporary arrays that live until the call returns, so `string_cost`
    // may read them by reference but must not keep them.
    return string_cost<synth_metapatch_access_osc_string_resonator_t>(slot, {18, 29, 40}, {17, 28, 39});
}

float synth_metapatch_section_fx_module_string_resonator_cpu_load(const unsigned char* slot, const synth_metapatch_module_t*)
{
    return string_cost<synth_metapatch_access_fx_string_resonator_t>(slot, {19, 30, 41}, {18, 29, 39});
}

float synth_metapatch_section_fx_module_granular_processor_cpu_load(const unsigned char* slot, const synth_metapatch_module_t*)
{
    // Scales the density byte to 0..1, with 127 giving exactly 1.0.
    const float d = u7tof01e(slot[synth_metapatch_access_fx_granular_processor_t::density_index]);
    // Density bytes up to 25 (25/128 = 0.195) cost 13, and bytes 26 to 51 cost 15.
    if (d <= 0.2f)
        return 13.0f;
    if (d <= 0.4f)
        return 15.0f;
    // Above 0.4 the cost follows a rising parabola: byte 52 (0.406) gives about 15.8, byte 64
    // (0.5) about 18.6 and byte 127 (1.0) about 48.2.
    return (14.2867f - 16.7902f * d) + 50.6993f * d * d;
}

float synth_metapatch_section_fx_module_fm_operator_cpu_load(const unsigned char* slot, const synth_metapatch_module_t*)
{
    return by_oversampling(slot, synth_metapatch_access_fx_fm_operator_t::oversampling_index, 10.8f, 34.5f, 52.0f);
}

float synth_metapatch_section_fx_module_crossfolder_cpu_load(const unsigned char* slot, const synth_metapatch_module_t*)
{
    // The quotient is a float division, about 29.67; with integer operands it would be cut to 29.
    return by_oversampling(slot, synth_metapatch_access_fx_crossfolder_t::oversampling_index, 5.8f, 89.0f / 3.0f, 36.5f);
}

float synth_metapatch_section_fx_module_ringmod_cpu_load(const unsigned char* slot, const synth_metapatch_module_t*)
{
    return by_oversampling(slot, synth_metapatch_access_fx_ringmod_t::oversampling_index, 7.2f, 32.5f, 42.0f);
}

float synth_metapatch_section_fx_module_xormod_cpu_load(const unsigned char* slot, const synth_metapatch_module_t*)
{
    return by_oversampling(slot, synth_metapatch_access_fx_xormod_t::oversampling_index, 6.2f, 30.5f, 38.0f);
}

float synth_metapatch_section_fx_module_cmpmod_cpu_load(const unsigned char* slot, const synth_metapatch_module_t*)
{
    return by_oversampling(slot, synth_metapatch_access_fx_cmpmod_t::oversampling_index, 6.2f, 32.0f, 38.0f);
}

float synth_metapatch_section_fx_module_crossfader_drive_cpu_load(const unsigned char* slot, const synth_metapatch_module_t*)
{
    return by_oversampling(slot, synth_metapatch_access_fx_crossfader_drive_t::oversampling_index, 5.6f, 88.0f / 3.0f, 36.5f);
}

float synth_metapatch_section_fx_module_saturating_amplifier_cpu_load(const unsigned char* slot, const synth_metapatch_module_t*)
{
    return by_oversampling(slot, synth_metapatch_access_fx_saturating_amplifier_t::oversampling_index, 3.2f, 18.0f, 20.5f);
}

float synth_metapatch_section_fx_module_drive_cpu_load(const unsigned char* slot, const synth_metapatch_module_t*)
{
    return by_oversampling(slot, synth_metapatch_access_fx_drive_t::oversampling_index, 2.0f, 16.0f, 17.0f);
}

float synth_metapatch_section_fx_module_compressor_cpu_load(const unsigned char* slot, const synth_metapatch_module_t*)
{
    // Any nonzero lookahead byte adds 2.2 units, and the noise gate below pays the same surcharge.
    return slot[synth_metapatch_access_fx_compressor_t::lookahead_index] == 0 ? 6.0f : 8.2f;
}

float synth_metapatch_section_fx_module_noise_gate_cpu_load(const unsigned char* slot, const synth_metapatch_module_t*)
{
    return slot[synth_metapatch_access_fx_noise_gate_t::lookahead_index] == 0 ? 5.4f : 7.6f;
}
